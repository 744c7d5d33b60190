// Language files come from anywhere: any bytes must apply without a crash and keep the table whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "shell/language_file.h"

namespace {
const std::filesystem::path& scratch_file()
{
    // Never destroyed, so the clean-up at exit can still name it.
    static const auto* path = [] {
        auto* p = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("cfg_language_fuzz_" + std::to_string(::getpid()) + ".lng"));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove(scratch_file(), ec);
        });
        return p;
    }();
    return *path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(scratch_file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static const TTextTable english;
    TTextTable table;
    Apply_Language_File(table, scratch_file());
    // A replaced text comes from the file: at most three UTF-8 bytes for each input byte.
    for (int i = 0; i < TTextTable::Text_Count; ++i)
        if (table[i] != english[i] && table[i].size() > size * 3) std::abort();
    return 0;
}
