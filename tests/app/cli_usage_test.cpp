// How both programs answer --help, --version and wrong arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../run_command.h"
#include "../temp_dir.h"
#include "common/product.h"

namespace fs = std::filesystem;

namespace {

// Exit status and the two output streams of one run, kept apart.
struct TOutputs {
    int exit_code;
    std::string out, err;
};

// Runs `command`, keeping what it writes to standard output and to standard error apart.
TOutputs Run_Split(const std::string& command)
{
    // Standard error goes to a file in a temporary folder and is read back, so the run's output
    // holds standard output alone.
    const TempDir temp;
    const fs::path err = temp.path() / "stderr";
    const TCommand_Result run = Run_Command(command + " 2>'" + err.string() + "'");
    return {run.exit_code, run.output, Read_File(err)};
}

TEST(CommandLine, UsageHelpAndVersionGoWhereTheyBelong)
{
    const fs::path cli = fs::path(BIN_DIR) / "cfg4k21-cli";
    if (!fs::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    struct Case {
        const char* args;
        int exit_code;
        bool usage_on_stdout;
    } cases[] = {
        {"", 2, false}, {"frobnicate", 2, false}, {"--frobnicate", 2, false}, {"--help", 0, true}, {"-h", 0, true},
    };
    for (const Case& c : cases) {
        const TOutputs run = Run_Split(cli.string() + " " + c.args);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args;
        const std::string& usage = c.usage_on_stdout ? run.out : run.err;
        const std::string& other = c.usage_on_stdout ? run.err : run.out;
        EXPECT_NE(usage.find("Usage: cfg4k21-cli COMMAND"), std::string::npos) << c.args << ": " << usage;
        EXPECT_NE(usage.find("Exit status:"), std::string::npos) << c.args;
        EXPECT_NE(usage.find("  compile "), std::string::npos) << "the registered commands are listed";
        // Whichever stream does not carry the usage must stay empty.
        EXPECT_EQ(other, "") << c.args;
    }
    // An unknown command is also named in the error text.
    EXPECT_NE(Run_Split(cli.string() + " frobnicate").err.find("unknown command 'frobnicate'"), std::string::npos);
}

TEST(CommandLine, VersionNamesTheProgramItsVersionAndTheWorkspace)
{
    for (const char* program : {"cfg4k21-cli", "cfg4k21"}) {
        const fs::path path = fs::path(BIN_DIR) / program;
        if (!fs::exists(path)) continue;  // the configurator is not built in a core-only build
        const TempDir work;
        // No display: --version is answered before the window system is needed.
        const TOutputs run = Run_Split("env -u DISPLAY -u QT_QPA_PLATFORM CFG4K21_WORKSPACE='" + work.path().string() +
                                 "' " + path.string() + " --version");
        EXPECT_EQ(run.exit_code, 0) << program << run.err;
        // rfind at position 0 tests that the output starts with the program name and its version.
        EXPECT_EQ(run.out.rfind(std::string(program) + " " + TProduct::Software_Version, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("\nWorkspace: " + work.path().string() + " (named by CFG4K21_WORKSPACE)\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, "");
        // The workspace named by the variable stays empty, so answering --version creates nothing
        // in it.
        EXPECT_TRUE(Names_In(work.path()).empty()) << "--version makes no workspace";
    }
}

TEST(CommandLine, TheConfiguratorRefusesArgumentsItDoesNotKnow)
{
    const fs::path gui = fs::path(BIN_DIR) / "cfg4k21";
    if (!fs::exists(gui)) GTEST_SKIP() << "cfg4k21 not built";
    const TempDir work;
    // -platform offscreen lets the configurator start without a display; the unknown argument must
    // still exit 2 with the usage on standard error.
    const TOutputs run = Run_Split("CFG4K21_WORKSPACE='" + work.path().string() + "' " + gui.string() +
                             " -platform offscreen --frobnicate");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("unknown argument '--frobnicate'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: cfg4k21 "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // --help, by contrast, prints the usage on standard output.
    EXPECT_EQ(Run_Split(gui.string() + " --help").out.rfind("Usage: cfg4k21 ", 0), 0u);
}

}  // namespace
