#include "catalog/catalog_loader.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/catalog_folder.h"

namespace {

// Decoded documents waiting to be filed in folder order. Workers take the next file by index;
// the filing side waits for each slot in turn.
class Decode_Queue {
public:
    Decode_Queue(std::string folder, std::vector<std::string> names, const std::atomic<bool>* stop)
        : folder_(std::move(folder)), names_(std::move(names)), slots_(names_.size()), stop_(stop)
    {
    }

    size_t Size() const { return names_.size(); }

    // Decodes files until none is left.
    void Work()
    {
        for (size_t i = next_++; i < names_.size(); i = next_++) {
            std::unique_ptr<TGSDML> doc;
            if (!Stopped()) doc = Decode(names_[i]);
            {
                const std::lock_guard lock(mutex_);
                slots_[i].document = std::move(doc);
                slots_[i].done = true;
            }
            ready_.notify_all();
        }
    }

    // The document of file `i` once decoded; null when it did not decode.
    std::unique_ptr<TGSDML> Take(size_t i)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return slots_[i].done; });
        return std::move(slots_[i].document);
    }

    bool Stopped() const { return stop_ && stop_->load(); }

private:
    std::unique_ptr<TGSDML> Decode(const std::string& name) const
    {
        try {
            auto doc = std::make_unique<TGSDML>();
            if (doc->Decode_GSDML(folder_, name)) return doc;
        } catch (...) {
            // One file that cannot be decoded (out of memory, say) must not end the loading.
        }
        return nullptr;
    }

    struct Slot {
        bool done = false;
        std::unique_ptr<TGSDML> document;
    };
    const std::string folder_;
    const std::vector<std::string> names_;
    std::vector<Slot> slots_;
    const std::atomic<bool>* stop_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
};

}  // namespace

size_t Load_Catalog(const std::filesystem::path& folder, TPROFINET_Catalog& catalog,
                    const TCatalog_Progress& progress, unsigned threads, const std::atomic<bool>* stop)
{
    Decode_Queue queue(Folder_With_Separator(folder), Catalog_File_Names(folder), stop);
    const size_t total = queue.Size();
    if (total == 0) return 0;

    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    if (threads > total) threads = static_cast<unsigned>(total);
    std::vector<std::jthread> workers;
    try {
        for (unsigned k = 0; k < threads; ++k) workers.emplace_back([&queue] { queue.Work(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the ones started share the work.
    }
    if (workers.empty()) queue.Work();

    size_t filed = 0;
    for (size_t i = 0; i < total; ++i) {
        std::unique_ptr<TGSDML> doc = queue.Take(i);
        if (doc && !queue.Stopped()) {
            try {
                filed += catalog.Insert_in_Catalog(std::move(doc)) ? 1 : 0;
            } catch (...) {
                // The document is dropped; the others are still filed.
            }
        }
        if (progress) progress(i + 1, total);
    }
    return filed;
}

TPROFINETCatLoad::TPROFINETCatLoad(std::filesystem::path folder, TPROFINET_Catalog& catalog, Steps steps)
    : folder_(std::move(folder)), catalog_(catalog), steps_(std::move(steps))
{
    thread_ = std::thread([this] { Execute(); });
}

TPROFINETCatLoad::~TPROFINETCatLoad()
{
    stop_ = true;
    Wait();
}

void TPROFINETCatLoad::Wait()
{
    if (thread_.joinable()) thread_.join();
}

void TPROFINETCatLoad::Execute()
{
    // The end step hides the loading indicator, and the network editor stays closed until it runs:
    // it must run whatever the loading met.
    try {
        if (steps_.Start_Step) steps_.Start_Step();
        Load_Catalog(folder_, catalog_, steps_.Progress, 0, &stop_);
    } catch (...) {
    }
    try {
        if (steps_.End_Step) steps_.End_Step();
    } catch (...) {
    }
}
