// Loading the catalog folder: which files are taken, files that do not decode, the order of
// filing whatever the number of threads, progress and the end step.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../temp_dir.h"
#include "catalog/catalog_folder.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "catalog_test_support.h"

namespace fs = std::filesystem;
using catalog_test::Description;
using catalog_test::Xml;

namespace {

// Unlike the filter test's helper, this one builds the tree itself, so the catalog is non-const.
// Each call rebuilds the tree from what is filed.
std::string Tree_Text(TPROFINET_Catalog& catalog)
{
    Show_Catalog(catalog);
    std::string text;
    for (const TCatalog_Tree_Line& line : Catalog_Tree_Lines(catalog.Tree))
        text += std::string(2 * line.depth, ' ') + line.text + "\n";
    return text;
}

// A description with the default families and one access point, whose shown name is name, with no
// category or order number.
std::string Named(const std::string& name)
{
    Description d;
    d.access_points = {{name, "", "", ""}};
    return Xml(d);
}

}  // namespace

// A name is taken when it starts with "GSDML" and ends exactly in ".xml", with case ignored.
// Anything after ".xml", such as ".bak" or ".tmp", rejects it, as does text before "GSDML".
TEST(CatalogFolder, NamePattern)
{
    const std::pair<const char*, bool> cases[] = {
        {"GSDML-V2.4-Acme-Blocks-20240101.xml", true},
        {"gsdml-v2.4-acme.XML", true},  // case does not matter
        {"GSDML.xml", true},
        {"GSDML-x.xml.bak", false},
        {"device.xml", false},
        {"my-GSDML-x.xml", false},
        {"GSDML-x.xm", false},
        {"GSDML-x.xml.tmp", false},  // what an interrupted copy leaves
    };
    for (const auto& [name, taken] : cases) EXPECT_EQ(Is_Catalog_File_Name(name), taken) << name;
}

// The folder holds three matching regular files plus decoys: a non-matching name, a directory with
// a matching name, a match inside a sub-folder, a symlink and a named pipe. Only the three files
// return. They come back in case-blind name order (a, B, c); byte order would put "gsdml-B.xml"
// last.
TEST(CatalogFolder, TakesOnlyRegularFilesOfThePatternInNameOrder)
{
    TempDir dir;
    for (const char* name : {"GSDML-c.xml", "gsdml-B.xml", "GSDML-a.xml", "device.xml"}) dir.Write(name, Named(name));
    fs::create_directory(dir.path() / "GSDML-dir.xml");
    fs::create_directory(dir.path() / "sub");
    dir.Write("sub/GSDML-deep.xml", Named("deep"));  // sub-folders are not searched
    fs::create_symlink(dir.path() / "GSDML-a.xml", dir.path() / "GSDML-link.xml");
    // mkfifo returns 0 on success. Opening a FIFO for reading waits for a writer, so the listing
    // has to leave it out rather than open it.
    ASSERT_EQ(::mkfifo((dir.path() / "GSDML-pipe.xml").c_str(), 0644), 0);  // would block a reader

    EXPECT_EQ(Catalog_File_Names(dir.path()), (std::vector<std::string>{"GSDML-a.xml", "gsdml-B.xml", "GSDML-c.xml"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(Catalog_File_Names(dir.path() / "missing").empty());
}

// Five files, of which three do not decode: cut-off XML, well-formed XML with no access point
// list, and an empty file. The return value counts only the two filed documents, and they keep
// file order (One, then Five).
TEST(CatalogLoader, SkipsFilesThatDoNotDecodeAndLoadsTheRest)
{
    TempDir dir;
    dir.Write("GSDML-1.xml", Named("One"));
    dir.Write("GSDML-2.xml", catalog_test::Not_Well_Formed);
    dir.Write("GSDML-3.xml", catalog_test::Not_A_Description);
    dir.Write("GSDML-4.xml", "");
    dir.Write("GSDML-5.xml", Named("Five"));
    std::vector<std::pair<size_t, size_t>> progress;
    TPROFINET_Catalog catalog;
    // The callback receives (files done, total files) after each file.
    EXPECT_EQ(Load_Catalog(dir.path(), catalog, [&](size_t done, size_t total) { progress.emplace_back(done, total); }), 2u);
    EXPECT_EQ(Tree_Text(catalog), "I/O\n  Acme\n    Blocks\n      One (GSDML-1.xml)\n      Five (GSDML-5.xml)\n");
    // Every file counts, in order, whether it was filed or not.
    EXPECT_EQ(progress, (std::vector<std::pair<size_t, size_t>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

TEST(CatalogLoader, MissingFolderLeavesTheCatalogEmpty)
{
    TempDir dir;
    TPROFINET_Catalog catalog;
    EXPECT_EQ(Load_Catalog(dir.path() / "missing", catalog), 0u);
    EXPECT_TRUE(catalog.MainFamily_list.empty());
}

// Forty files are named from 40 down to 1, so name order is the reverse of the order they were
// generated. Each has (i*7)%30 + 1 access points, from 1 to 30, so parse times differ. The
// one-thread tree is the reference, and 2, 4 and 0 threads must give the same text. Filing
// therefore follows file name order, not the order workers finish.
TEST(CatalogLoader, ParallelLoadFilesAsTheSequentialOne)
{
    // Enough files of different sizes that workers finish out of order; real files among them.
    TempDir dir;
    for (int i = 0; i < 40; ++i) {
        Description d;
        d.vendor = "Vendor " + std::to_string(i % 3);
        d.product_family = "Family " + std::to_string(i % 2);
        for (int k = 0; k <= (i * 7) % 30; ++k)
            d.access_points.push_back({"Device " + std::to_string(i) + "." + std::to_string(k), k % 3 ? "C" : "", "", ""});
        char name[32];
        // Two-digit names ("GSDML-01.xml" to "GSDML-40.xml") make name order match numeric order.
        std::snprintf(name, sizeof name, "GSDML-%02d.xml", 40 - i);
        dir.Write(name, Xml(d));
    }
    // Adds nothing when the shared folder is absent. The directory iterator is built with an error
    // code, so a missing folder just yields no entries.
    catalog_test::Copy_Real_Descriptions(dir.path());

    TPROFINET_Catalog sequential;
    Load_Catalog(dir.path(), sequential, {}, 1);
    const std::string expected = Tree_Text(sequential);
    for (unsigned threads : {2u, 4u, 0u}) {
        TPROFINET_Catalog parallel;
        Load_Catalog(dir.path(), parallel, {}, threads);
        EXPECT_EQ(Tree_Text(parallel), expected) << threads << " threads";
    }
}

TEST(CatalogLoader, StopFilesNothingMore)
{
    TempDir dir;
    for (const char* name : {"GSDML-1.xml", "GSDML-2.xml"}) dir.Write(name, Named(name));
    // The stop flag is set before loading starts, so the load returns 0 and files nothing.
    const std::atomic<bool> stop{true};
    TPROFINET_Catalog catalog;
    EXPECT_EQ(Load_Catalog(dir.path(), catalog, {}, 0, &stop), 0u);
    EXPECT_TRUE(catalog.MainFamily_list.empty());
}

// In every case the start step comes first and the end step last, even when a hook throws. When
// start throws, nothing is filed. When progress throws on the first file, exactly one document is
// filed, so that file is filed before its progress call.
TEST(CatalogLoadThread, EndStepRunsLastWhateverHappens)
{
    TempDir dir;
    for (const char* name : {"GSDML-1.xml", "GSDML-2.xml", "GSDML-3.xml"}) dir.Write(name, Named(name));
    struct Case {
        const char* what;
        bool start_throws, progress_throws;
        size_t filed;
    };
    const Case cases[] = {
        {"plain", false, false, 3},
        {"start step throws", true, false, 0},
        {"progress throws on the first file", false, true, 1},
    };
    for (const Case& c : cases) {
        TPROFINET_Catalog catalog;
        std::vector<std::string> steps;
        TPROFINETCatLoad::Steps hooks;
        hooks.Start_Step = [&] {
            steps.push_back("start");
            if (c.start_throws) throw std::runtime_error("start");
        };
        hooks.Progress = [&](size_t done, size_t total) {
            steps.push_back(std::to_string(done) + "/" + std::to_string(total));
            if (c.progress_throws) throw std::runtime_error("progress");
        };
        hooks.End_Step = [&] { steps.push_back("end"); };
        {
            // The inner scope destroys the loader right after Wait, before the steps are checked.
            TPROFINETCatLoad loader(dir.path(), catalog, hooks);
            loader.Wait();
        }
        ASSERT_FALSE(steps.empty()) << c.what;
        EXPECT_EQ(steps.front(), "start") << c.what;
        EXPECT_EQ(steps.back(), "end") << c.what;
        EXPECT_EQ(catalog.Document_Count(), c.filed) << c.what;
    }
}

// Destroyed without Wait: the end step must still run exactly once. Any number of files up to 50
// may have been filed, since the stop can land at any point.
TEST(CatalogLoadThread, DestroyedWhileLoadingStopsAndWaits)
{
    TempDir dir;
    for (int i = 0; i < 50; ++i) dir.Write("GSDML-" + std::to_string(i) + ".xml", Named(std::to_string(i)));
    std::atomic<int> ends{0};
    TPROFINET_Catalog catalog;
    {
        TPROFINETCatLoad loader(dir.path(), catalog, {{}, {}, [&] { ++ends; }});
    }  // no wait: the destructor stops the loading and joins
    EXPECT_EQ(ends, 1);
    EXPECT_LE(catalog.Document_Count(), 50u);
}
