// The gsdml command of cfg4k21-cli, run as a process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../run_command.h"

namespace {
TCommand_Result run(const std::string& args)
{
    return Run_Command(std::string(BIN_DIR) + "/cfg4k21-cli gsdml " + args + " 2>&1");
}
}  // namespace

TEST(GsdmlCli, SummaryAndExitCode)
{
    if (!std::filesystem::exists(std::string(BIN_DIR) + "/cfg4k21-cli")) GTEST_SKIP() << "cfg4k21-cli not built";
    const std::string mini = std::string(FIXTURES_DIR) + "/gsdml/mini.xml";

    const TCommand_Result ok = run(mini);
    EXPECT_EQ(ok.exit_code, 0) << ok.output;
    for (const char* line : {
             "vendor \"Übel & Söhne\" VendorID 0x0123 DeviceID 0x0042 family \"I/O\" / \"Mini I/O\"",
             "access point DAP1 \"Mini I/O Kopf\" category \"CAT_HEAD\" ident 0x00000100 fixed slot 0 physical slots 0..4",
             "module MOD_AI ident 0x00000300 \"AI 1x Temperatur °C\"",
             "submodule SUB_AI ident 0x00000301 API 0 in 15 out 2",
             "pluggable port PLUG_PORT ident 0x00008002",
         })
        EXPECT_NE(ok.output.find(line), std::string::npos) << line << "\n" << ok.output;

    // One bad file among good ones: reported in one line, exit code 1.
    const TCommand_Result mixed = run(mini + " " + std::string(FIXTURES_DIR) + "/gsdml/no-such.xml " + mini);
    EXPECT_EQ(mixed.exit_code, 1);
    EXPECT_NE(mixed.output.find("no-such.xml: not decoded: no such file\n"), std::string::npos) << mixed.output;

    EXPECT_EQ(run("").exit_code, 2);
}
