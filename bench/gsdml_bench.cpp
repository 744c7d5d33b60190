// Decoding a corpus of large descriptions against only parsing the same bytes with the XML
// parser, in one run; and the memory the decoded documents hold against the files' size.
//   gsdml_bench --corpus=DIR [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gsdml/document.h"
#include "bench_main.h"

// ---- heap bytes in use, from the allocator's own statistics (no hook slows any allocation) -----

namespace {
long long heap_in_use() { return static_cast<long long>(mallinfo2().uordblks); }
}  // namespace

// ---- the corpus ---------------------------------------------------------------------------------

namespace {
struct CorpusFile {
    std::string folder;  // with separator
    std::string name;
    std::string bytes;
};
std::vector<CorpusFile> corpus;
size_t corpus_bytes = 0;

void load_corpus(const std::string& dir)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".xml") paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        corpus_bytes += bytes.size();
        corpus.push_back({p.parent_path().string() + "/", p.filename().string(), std::move(bytes)});
    }
}

// The catalog keeps every decoded document for the whole run, so a document's destruction is no
// part of decoding: both sides keep their documents and free them outside the timing.
template <class Doc, class Load>
void load_corpus_kept(benchmark::State& state, Load load)
{
    std::vector<std::unique_ptr<Doc>> kept;
    kept.reserve(corpus.size());
    for (auto _ : state) {
        for (const CorpusFile& f : corpus) {
            kept.push_back(std::make_unique<Doc>());
            if (!load(*kept.back(), f)) state.SkipWithError("load failed");
        }
        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus_bytes));
}

void BM_Decode(benchmark::State& state)
{
    load_corpus_kept<TGSDML>(state, [](TGSDML& doc, const CorpusFile& f) {
        return doc.Decode_GSDML_Buffer(f.bytes.data(), f.bytes.size());
    });
}

void BM_ParseOnly(benchmark::State& state)
{
    load_corpus_kept<pugi::xml_document>(state, [](pugi::xml_document& doc, const CorpusFile& f) {
        return static_cast<bool>(doc.load_buffer(f.bytes.data(), f.bytes.size()));
    });
}

// The floor of any reader on this parser: parse, then visit every element and attribute once
// through the parser's accessors (which are library calls) without building anything.
size_t visit(pugi::xml_node node)
{
    size_t sum = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        sum += static_cast<unsigned char>(c.name()[0]);
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
            sum += static_cast<unsigned char>(a.name()[0]) + static_cast<unsigned char>(a.value()[0]);
        sum += visit(c);
    }
    return sum;
}

void BM_ParseAndVisit(benchmark::State& state)
{
    load_corpus_kept<pugi::xml_document>(state, [](pugi::xml_document& doc, const CorpusFile& f) {
        const bool ok = doc.load_buffer(f.bytes.data(), f.bytes.size());
        benchmark::DoNotOptimize(visit(doc));
        return ok;
    });
}

void BM_DecodeFile(benchmark::State& state)
{
    load_corpus_kept<TGSDML>(state, [](TGSDML& doc, const CorpusFile& f) { return doc.Decode_GSDML(f.folder, f.name); });
}

void BM_ParseFileOnly(benchmark::State& state)
{
    load_corpus_kept<pugi::xml_document>(state, [](pugi::xml_document& doc, const CorpusFile& f) {
        return static_cast<bool>(doc.load_file((f.folder + f.name).c_str()));
    });
}

// Keeps the fastest repetition of every benchmark (CPU time per iteration), the figure least
// disturbed by other work on the machine, so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            const double t = r.cpu_accumulated_time / static_cast<double>(r.iterations);
            auto [it, fresh] = seconds.try_emplace(r.run_name.function_name, t);
            if (!fresh) it->second = std::min(it->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void report_memory()
{
    const long long before = heap_in_use();
    std::vector<std::unique_ptr<TGSDML>> docs;
    for (const CorpusFile& f : corpus) {
        auto doc = std::make_unique<TGSDML>();
        doc->Decode_GSDML_Buffer(f.bytes.data(), f.bytes.size());
        docs.push_back(std::move(doc));
    }
    const long long held = heap_in_use() - before;
    std::printf("memory held by %zu decoded documents: %.1f MB for %.1f MB of files (%.2f x file size)\n",
                docs.size(), held / 1e6, corpus_bytes / 1e6, static_cast<double>(held) / corpus_bytes);
}
}  // namespace

BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFileOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    const std::string dir = Take_Corpus_Arg(argc, argv, rest);
    if (dir.empty()) return 2;
    Fix_Heap_Thresholds();
    load_corpus(dir);
    if (corpus.empty()) {
        std::fprintf(stderr, "no .xml files in %s\n", dir.c_str());
        return 2;
    }
    std::printf("corpus: %zu files, %.1f MB\n", corpus.size(), corpus_bytes / 1e6);
    Default_Repetitions(rest, 5);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        if (reporter.seconds.count(a) && reporter.seconds.count(b) && reporter.seconds[b] > 0)
            std::printf("%-16s / %-16s = %.2f (CPU time, fastest repetition)\n", a, b,
                        reporter.seconds[a] / reporter.seconds[b]);
    };
    ratio("BM_Decode", "BM_ParseOnly");
    ratio("BM_ParseAndVisit", "BM_ParseOnly");
    ratio("BM_DecodeFile", "BM_ParseFileOnly");
    std::printf("(target for decode / parse-only: at most 1.3; parse-and-visit is the floor of a reader)\n");
    report_memory();
    benchmark::Shutdown();
    return 0;
}
