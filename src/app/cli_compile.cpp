// cfg4k21-cli compile PROJECT_DIR: the same compile as the "Update Device UDP" step, writing
// bin/bank1.bin and bin/bank2.bin in the configuration folder.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "image/image_compiler.h"

namespace {

int run_compile(const std::vector<std::string>& args)
{
    // Exactly one argument, the configuration folder, is accepted; anything else is wrong usage
    // with status 2.
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: cfg4k21-cli compile PROJECT_DIR\n");
        return 2;
    }
    const std::filesystem::path project_dir = args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(project_dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli compile: %s is not a configuration folder\n",
                     Printable(project_dir.string()).c_str());
        return 1;
    }
    // Write_Image_Files is reached only when the compile succeeds, so a failed compile writes no
    // bank file.
    const TImage_Result result = Compile_Image(project_dir);
    if (!result.Ok()) {
        std::fprintf(stderr, "cfg4k21-cli compile: %s\n", Printable(result.Error).c_str());
        return 1;
    }
    // Warnings go to standard error and neither stop the write nor change the status.
    for (const std::string& warning : result.Warnings)
        std::fprintf(stderr, "cfg4k21-cli compile: warning: %s\n", Printable(warning).c_str());
    // A non-empty string from the writer is its error message, and an empty one means the banks
    // were written.
    if (const std::string error = Write_Image_Files(project_dir, result.Banks); !error.empty()) {
        std::fprintf(stderr, "cfg4k21-cli compile: %s\n", Printable(error).c_str());
        return 1;
    }
    // The sizes are those of the compiled banks in memory, printed under the paths Bank1_File and
    // Bank2_File give for the folder.
    std::printf("%s: %zu bytes\n%s: %zu bytes\n", Printable(Bank1_File(project_dir).string()).c_str(),
                result.Banks.Bank1.size(), Printable(Bank2_File(project_dir).string()).c_str(), result.Banks.Bank2.size());
    return 0;
}

const CliRegistration registration({"compile", "PROJECT_DIR", "compile bin/bank1.bin and bin/bank2.bin", run_compile});

}  // namespace
