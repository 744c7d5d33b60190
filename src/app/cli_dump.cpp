// cfg4k21-cli dump FILE...: shows a bank1.bin or bank2.bin field by field.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "image/image_dump.h"
#include "image/image_layout.h"

namespace {

// Reads at most one byte more than a bank can hold, so a huge file is refused without
// reading it whole.
bool read_image(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    bytes.resize(image_layout::Bank_Capacity + 1);
    // Reading one byte past capacity tells a too-large file apart from one that exactly fills a
    // bank.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets eof and fail but not bad, so only bad counts as an
    // error.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    // gcount is the number of bytes actually read. A file of capacity+5 bytes stops at capacity+1
    // and is refused below, while an empty file keeps 0 bytes and goes on to Dump_Image.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > image_layout::Bank_Capacity) {
        error = "larger than a bank (" + std::to_string(image_layout::Bank_Capacity) + " bytes)";
        return false;
    }
    return true;
}

int run_dump(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "Usage: cfg4k21-cli dump FILE...\n");
        return 2;
    }
    // Every file is tried even after one fails, and the status is 1 when any did.
    int status = 0;
    for (const std::string& path : args) {
        if (args.size() > 1) std::printf("# %s\n", Printable(path).c_str());
        std::vector<uint8_t> bytes;
        std::string error;
        if (read_image(path, bytes, error)) {
            const TImage_Dump dump = Dump_Image(bytes);
            std::fputs(dump.Text.c_str(), stdout);
            // The dump's own error replaces the empty one, after whatever text it produced has
            // been printed.
            error = dump.Error;
        }
        if (!error.empty()) {
            // Flushing first keeps the dumped text ahead of the error when both go to one
            // terminal.
            std::fflush(stdout);
            std::fprintf(stderr, "cfg4k21-cli dump: %s: %s\n", Printable(path).c_str(), Printable(error).c_str());
            status = 1;
        }
    }
    return status;
}

const CliRegistration registration({"dump", "FILE...", "show a bank1.bin or bank2.bin field by field", run_dump});

}  // namespace
