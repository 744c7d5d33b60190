#pragma once
// What every benchmark program does before running: take its corpus folder from the command line
// and fix the heap's thresholds.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Takes "--corpus=DIR" out of the arguments; `rest` keeps the others for Google Benchmark. Empty
// (with the usage printed) when no corpus is named.
inline std::string Take_Corpus_Arg(int argc, char** argv, std::vector<char*>& rest)
{
    std::string dir;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0) dir = argv[i] + 9;
        else rest.push_back(argv[i]);
    }
    if (dir.empty()) std::fprintf(stderr, "usage: %s --corpus=DIR [benchmark options]\n", argv[0]);
    return dir;
}

// Fixed heap thresholds: multi-MB buffers come from the heap and freed pages stay with the
// process, so no timing depends on the allocator's adaptive history (which made the kernel's page
// zeroing swing the parse-only figure by a factor of three).
inline void Fix_Heap_Thresholds()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// Unless the command line sets its own, `count` repetitions in random interleaving, so a burst of
// other load hits every benchmark alike. The added arguments are static: Google Benchmark keeps
// pointers to them.
inline void Default_Repetitions(std::vector<char*>& args, int count)
{
    static std::string repetitions, interleave = "--benchmark_enable_random_interleaving=true";
    for (char* a : args)
        if (std::strncmp(a, "--benchmark_repetitions", 23) == 0) return;
    repetitions = "--benchmark_repetitions=" + std::to_string(count);
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
}
