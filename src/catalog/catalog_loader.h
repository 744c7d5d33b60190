#pragma once
// Loading the catalog folder: every description decoded (on all cores) and filed in the folder's
// order, so the catalog is the same whatever the number of threads.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <thread>

#include "catalog/catalog.h"

// Called after each file is filed or skipped: `done` of `total` files.
using TCatalog_Progress = std::function<void(size_t done, size_t total)>;

// Decodes every description of `folder` (Catalog_File_Names) and files it with Insert_in_Catalog.
// A file that does not decode, or whose decoding or filing throws, is skipped without a message.
// `threads` 0 uses every core. Once `stop` becomes true no further file is decoded or filed.
// Returns the number of documents filed.
size_t Load_Catalog(const std::filesystem::path& folder, TPROFINET_Catalog& catalog,
                    const TCatalog_Progress& progress = {}, unsigned threads = 0,
                    const std::atomic<bool>* stop = nullptr);

// The background loader of a run: created running, it calls Start_Step, loads the folder reporting
// Progress, and always calls End_Step last, whatever happened while loading. The steps are called on
// the loading thread; the caller hands them on to its user-interface thread.
class TPROFINETCatLoad {
public:
    struct Steps {
        std::function<void()> Start_Step;
        TCatalog_Progress Progress;
        std::function<void()> End_Step;
    };

    TPROFINETCatLoad(std::filesystem::path folder, TPROFINET_Catalog& catalog, Steps steps);
    // Stops after the files being decoded and waits for the thread, so the catalog is never filled
    // while it is destroyed.
    ~TPROFINETCatLoad();
    TPROFINETCatLoad(const TPROFINETCatLoad&) = delete;
    TPROFINETCatLoad& operator=(const TPROFINETCatLoad&) = delete;

    // Waits until the loading has ended (its end step called).
    void Wait();

private:
    void Execute();

    std::filesystem::path folder_;
    TPROFINET_Catalog& catalog_;
    Steps steps_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
