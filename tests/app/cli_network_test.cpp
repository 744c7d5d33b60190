// Runs the built cfg4k21-cli network command on configurations of our own.
#include <gtest/gtest.h>

#include <filesystem>

#include "../run_command.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test copies its device description from this folder into a fresh configuration.
const fs::path Fixtures = fs::path(FIXTURES_DIR) / "network";

// Runs the network command through the shell. The program path is quoted but `args` is not, so
// callers quote paths themselves, as Dir does. 2>&1 folds error messages into the output that the
// tests search.
TCommand_Result cli(const std::string& args)
{
    return Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' network " + args + " 2>&1");
}

// A configuration with the modular device's copy and a network file written by hand: the file's
// own attribute layout, not ours, so --resave shows it rewritten the way the editor writes it.
class CliNetwork : public testing::Test {
protected:
    // An ASSERT here ends the test before its body runs. The copy puts the description in the
    // configuration's GSDML folder, where each device's GSDML_FileName is looked up.
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(BIN_DIR) / "cfg4k21-cli")) << "build cfg4k21-cli first";
        fs::create_directories(project.path() / "GSDML");
        fs::copy_file(Fixtures / "modular_device.xml", project.path() / "GSDML" / "modular_device.xml");
    }
    std::string Dir() const { return "'" + project.path().string() + "'"; }
    TempDir project;
};

TEST_F(CliNetwork, Prints_Devices_Slots_And_Marks_And_Resaves_Byte_Identical)
{
    // Both devices share one IP address, and "Pump_1" breaks the lower-case rule, so two marks are
    // expected. &#27; puts a control character into the second name.
    project.Write("PROFINET_Master_Network.xml",
                  "<PROFINET_Master_Network><Network>"
                  "<Device GSDML_FileName='modular_device.xml' NameOfStation='Pump_1' DeviceName='Modular Head' "
                  "DeviceCategoryRef='CAT_HEAD' IPAddress='192.168.0.30' UpdateTime='8' SendClock='32' "
                  "ReductionRadio='4' AnswerTime='1'/>"
                  "<Device GSDML_FileName='modular_device.xml' NameOfStation='pump-2&#27;[2J' DeviceName='Modular Head' "
                  "DeviceCategoryRef='CAT_HEAD' IPAddress='192.168.0.30' UpdateTime='2' SendClock='32' ReductionRadio='2'/>"
                  "</Network></PROFINET_Master_Network>");
    const TCommand_Result printed = cli(Dir());
    ASSERT_EQ(printed.exit_code, 0) << printed.output;
    // Each piece only has to appear somewhere in the output, in any order. For example, answer
    // factor 4 times the 4 ms update time gives the 16 ms shown. Index 2 means 1 ms, but the
    // stored pair 32 and 2 gives 2 ms, hence the mark.
    for (const char* part : {
             "device 0: \"modular_device.xml\"",
             "name of station \"Pump_1\", IP address \"192.168.0.30\"",
             "update time index 8 (4 ms, send clock 32, reduction ratio 4), answer index 1 (factor 4, 16 ms)",
             "mark: The name of station may hold only lower-case letters",
             "mark: Device 1 has the same IP address",
             // A time beside a pair that is not its own comes with the mark that says so.
             "update time index 2 (1 ms, send clock 32, reduction ratio 2)",
             "mark: Update time 2 (1 ms) stands for send clock 8, reduction ratio 4, but the device stores send clock 32, "
             "reduction ratio 2 (2 ms)",
             "slot 2: \"Module AB\" (M_AB)",
             "subslot 1 \"Inputs\": \"Input 6 bytes\" (SM_IN) in 6 out 0",
             "record \"Settings\" index 100 length 2",
             "\"Mode\" = \"\" default \"1\"",
             "pump-2\\x1B[2J",  // a control character from the file is not sent to the terminal
         })
        EXPECT_NE(printed.output.find(part), std::string::npos) << part << "\n" << printed.output;
    // Beyond the escaped form above, no raw escape byte may appear anywhere in the output.
    EXPECT_EQ(printed.output.find('\x1B'), std::string::npos);

    // The first resave rewrites the hand-made file and adds <Slots>. The second must leave those
    // bytes unchanged, so the rewrite is stable.
    ASSERT_EQ(cli(Dir() + " --resave").exit_code, 0);
    const std::string once = project.Read("PROFINET_Master_Network.xml");
    EXPECT_NE(once.find("<Slots>"), std::string::npos);
    ASSERT_EQ(cli(Dir() + " --resave").exit_code, 0);
    EXPECT_EQ(project.Read("PROFINET_Master_Network.xml"), once);
}

TEST_F(CliNetwork, Failures)
{
    // One command run: `what` labels the trace, exit_code is the expected 0, 1 or 2, and `says` is
    // a piece the output must hold.
    struct Case {
        const char* what;
        const char* file;  // null: none
        const char* args;
        int exit_code;
        const char* says;
    };
    // A missing file and a device named by a path still exit 0. A broken file exits 1, even with
    // --resave. Resaving while a description is gone also exits 1, rather than dropping the
    // device. An unknown option exits 2 with the usage.
    const Case cases[] = {
        {"no network file", nullptr, "", 0, "no device"},
        {"not well-formed", "<PROFINET_Master_Network><Network>", "", 1, "not well-formed"},
        {"not well-formed, resave", "<PROFINET_Master_Network><Network>", " --resave", 1, "not well-formed"},
        {"a device left out", "<R><Network><Device GSDML_FileName='../x.xml'/></Network></R>", "", 0, "not a plain file name"},
        {"a device left out is not resaved away", "<R><Network><Device GSDML_FileName='gone.xml'/></Network></R>",
         " --resave", 1, "left out"},
        {"a wrong option", "<R/>", " --save", 2, "Usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed before each case so that one case's file never leaks into the next;
        // removing a file that is not there raises no error.
        fs::remove(project.path() / "PROFINET_Master_Network.xml");
        if (c.file) project.Write("PROFINET_Master_Network.xml", c.file);
        const TCommand_Result result = cli(Dir() + c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
        // Every case with a file, failing ones too, must leave it byte for byte as written.
        if (c.file) {
            EXPECT_EQ(project.Read("PROFINET_Master_Network.xml"), c.file);
        }
    }
    // A folder that does not exist is a failure, unlike an existing folder with no network file.
    EXPECT_EQ(Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' network /no/such/folder 2>&1").exit_code, 1);
}

}  // namespace
