// Loading a catalog folder of large descriptions on all cores against one core, building the
// catalog tree against decoding one average file, and the memory the loaded catalog holds against
// the files' size, in one run.
//   catalog_bench --corpus=DIR [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog_folder.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "bench_main.h"

namespace fs = std::filesystem;

namespace {

// Set once in main from the --corpus argument before any benchmark runs; every benchmark and
// report_memory read this folder.
std::string corpus_dir;
// Filled in main from the sizes of the files Catalog_File_Names lists; corpus_bytes feeds the
// bytes-processed figure of the load and the denominator of the memory ratio.
size_t corpus_files = 0, corpus_bytes = 0;
std::string average_file;  // the file whose size is nearest the mean

// Heap bytes in use from the allocator's statistics: the main arena, which is where a one-thread
// load allocates.
long long heap_in_use() { return static_cast<long long>(mallinfo2().uordblks); }

// Times a full Load_Catalog of the corpus with state.range(0) as the thread count; the
// registration runs it with 1 and with 0, and main divides the 0 figure by the 1 figure.
void BM_LoadCatalog(benchmark::State& state)
{
    const unsigned threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        auto catalog = std::make_unique<TPROFINET_Catalog>();
        // A load that returns zero marks the run as an error instead of reporting the time of an
        // empty catalog.
        if (Load_Catalog(corpus_dir, *catalog, {}, threads) == 0) state.SkipWithError("nothing loaded");
        state.PauseTiming();
        catalog.reset();  // the catalog lives for the whole run: its release is no part of loading
        state.ResumeTiming();
    }
    // With Iterations(1) each repetition reports corpus_bytes once, so the console shows the load
    // as a throughput over the whole folder.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus_bytes));
}

// The catalog is loaded once, untimed; each iteration only runs Show_Catalog on that same loaded
// catalog, so the figure is the cost of building its tree alone.
void BM_TreeBuild(benchmark::State& state)
{
    TPROFINET_Catalog catalog;
    Load_Catalog(corpus_dir, catalog);
    size_t leaves = 0;
    for (auto _ : state) {
        Show_Catalog(catalog);
        // Touching the tree's children keeps the compiler from dropping the build as unused.
        benchmark::DoNotOptimize(catalog.Tree.Children.data());
    }
    // Counted after the loop, so walking the lines adds nothing to the timing; a line whose text
    // ends in ".xml)" is taken as one device leaf.
    for (const auto& line : Catalog_Tree_Lines(catalog.Tree)) leaves += line.text.ends_with(".xml)");
    state.counters["device_leaves"] = static_cast<double>(leaves);
}

// The single file chosen in main as nearest the mean size; each decoded document is freed while
// timing is paused, matching the load benchmark, where release is excluded too.
void BM_DecodeAverageFile(benchmark::State& state)
{
    std::vector<std::unique_ptr<TGSDML>> kept;
    for (auto _ : state) {
        kept.push_back(std::make_unique<TGSDML>());
        if (!kept.back()->Decode_GSDML(Folder_With_Separator(corpus_dir), average_file)) state.SkipWithError("decode failed");
        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
    }
}

// Keeps the fastest repetition's wall time per iteration of every benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the full run name, including the argument and "/repeats" parts, so main trims the
    // names with base_name before looking them up.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // Aggregate rows such as mean or median and runs without iterations are skipped, so
            // only single repetitions compete for the minimum.
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            // Wall time rather than CPU time, matching UseRealTime on all three registrations,
            // since the thread comparison is about elapsed time.
            const double t = r.real_accumulated_time / static_cast<double>(r.iterations);
            // The first repetition inserts its time; later ones only lower it, e.g. 12.0, 11.4 and
            // 11.9 ms keep 11.4 ms.
            auto [it, fresh] = seconds.try_emplace(r.benchmark_name(), t);
            if (!fresh) it->second = std::min(it->second, t);
        }
        // The rows are passed on unchanged, so the normal console table still prints.
        ConsoleReporter::ReportRuns(runs);
    }
};

// Cuts the name at "/repeats", e.g. "BM_TreeBuild/real_time/repeats:3" becomes
// "BM_TreeBuild/real_time"; a name without that part comes back whole.
std::string base_name(const std::string& name)
{
    const size_t cut = name.find("/repeats");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

// One-thread load so its allocations land in the main arena that heap_in_use reads; the tree is
// built too, and the catalog stays alive until after the figure is taken.
void report_memory()
{
    const long long before = heap_in_use();
    auto catalog = std::make_unique<TPROFINET_Catalog>();
    Load_Catalog(corpus_dir, *catalog, {}, 1);
    Show_Catalog(*catalog);
    const long long held = heap_in_use() - before;
    std::printf("memory held by the loaded catalog (%zu documents, tree built): %.1f MB for %.1f MB of files "
                "(%.2f x file size; target at most 1.5)\n",
                catalog->Document_Count(), held / 1e6, corpus_bytes / 1e6, static_cast<double>(held) / corpus_bytes);
}

}  // namespace

// One iteration per repetition, since each iteration already loads the whole folder.
BENCHMARK(BM_LoadCatalog)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DecodeAverageFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    corpus_dir = Take_Corpus_Arg(argc, argv, rest);
    // Take_Corpus_Arg has already printed the usage line.
    if (corpus_dir.empty()) return 2;
    Fix_Heap_Thresholds();

    std::vector<std::pair<size_t, std::string>> sizes;
    for (const std::string& name : Catalog_File_Names(corpus_dir)) sizes.emplace_back(fs::file_size(fs::path(corpus_dir) / name), name);
    // Stopping here keeps the mean below from dividing by zero.
    if (sizes.empty()) {
        std::fprintf(stderr, "no description files in %s\n", corpus_dir.c_str());
        return 2;
    }
    for (const auto& [size, name] : sizes) corpus_bytes += size;
    corpus_files = sizes.size();
    const double mean = static_cast<double>(corpus_bytes) / corpus_files;
    // Nearest by absolute distance, e.g. sizes of 100, 300 and 800 kB give a mean of 400 kB and
    // pick the 300 kB file; on a tie min_element keeps the earlier file.
    average_file = std::min_element(sizes.begin(), sizes.end(), [&](const auto& a, const auto& b) {
                       return std::abs(a.first - mean) < std::abs(b.first - mean);
                   })->second;
    const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
    std::printf("corpus: %zu files, %.1f MB (%.0f kB to %.1f MB, average %.0f kB); %u hardware threads\n", corpus_files,
                corpus_bytes / 1e6, smallest->first / 1e3, largest->first / 1e6, mean / 1e3,
                std::max(1u, std::thread::hardware_concurrency()));

    // Three repetitions in random interleaving, unless the command line already sets a repetition
    // count.
    Default_Repetitions(rest, 3);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::map<std::string, double> t;
    for (const auto& [name, s] : reporter.seconds) t[base_name(name)] = s;
    // A pair is printed only when both benchmarks ran and the denominator is positive, so a
    // benchmark left out by a filter silently drops its line.
    const auto ratio = [&](const char* a, const char* b, const char* target) {
        if (t.count(a) && t.count(b) && t[b] > 0)
            std::printf("%-34s / %-34s = %.2f (wall time, fastest repetition; %s)\n", a, b, t[a] / t[b], target);
    };
    ratio("BM_LoadCatalog/threads:0/iterations:1/real_time", "BM_LoadCatalog/threads:1/iterations:1/real_time",
          "target at most 0.6 on two cores");
    ratio("BM_TreeBuild/real_time", "BM_DecodeAverageFile/real_time", "target below 1");
    // Runs after all benchmarks, so its allocations touch none of the timed runs.
    report_memory();
    benchmark::Shutdown();
    return 0;
}
