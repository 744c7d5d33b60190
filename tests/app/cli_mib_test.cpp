// Runs the built cfg4k21-cli mib as a user would.
#include <gtest/gtest.h>

#include "../run_command.h"
#include "../temp_dir.h"
#include "snmp/mib_generator.h"

namespace {

TCommand_Result mib(const std::string& args)
{
    // stderr is merged, so refusals are found in the captured output.
    return Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' mib " + args + " 2>&1");
}

std::string q(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

TEST(CliMib, WritesTheSameModuleAsTheStepInEitherVariant)
{
    TempDir dir;
    dir.Write("SNMP_Trap.xml",
              "<SNMP_Trap><SNMP_Trap_Read><row Enable='Y' Community_Name='Public' Type='Int' Description='temp1'/>"
              "</SNMP_Trap_Read><SNMP_Trap_Write><row Enable='Y' Community_Name='Public' Description='out1'/>"
              "</SNMP_Trap_Write></SNMP_Trap>");
    // The expected objects are collected in the test itself. Each variant's file must equal
    // MIB_Text for that variant byte for byte.
    const TMIB_Objects objects = Collect_MIB_Objects(dir.path() / "SNMP_Trap.xml");
    // No option gives the Plain variant, and --strict gives Strict.
    const std::pair<const char*, TMIB_Variant> cases[] = {{"", TMIB_Variant::Plain}, {" --strict", TMIB_Variant::Strict}};
    for (const auto& [option, variant] : cases) {
        const TCommand_Result run = mib(q(dir.path()) + " " + q(dir.path() / "out.mib") + option);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        // The summary counts the one enabled row on each side.
        EXPECT_EQ(run.output, (dir.path() / "out.mib").string() + ": 1 read objects, 1 write objects\n");
        EXPECT_EQ(dir.Read("out.mib"), MIB_Text(objects, variant)) << option;
    }
}

TEST(CliMib, RefusalsSayWhyAndWriteNothing)
{
    TempDir dir;
    // The trap file lacks its closing root and holds a terminal escape sequence. The third case
    // expects a refusal that names this file.
    dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>\x1b[2J</SNMP_Trap_Read>");
    struct Case { std::string args; int status; std::string output_has; };
    // A missing output argument is a usage error with status 2. A folder that does not exist, or a
    // trap file that cannot be read, gives status 1. No output may hold a raw escape character.
    const Case cases[] = {
        {q(dir.path()), 2, "Usage: cfg4k21-cli mib PROJECT_DIR OUT.mib [--strict]"},
        {q(dir.path() / "none") + " " + q(dir.path() / "out.mib"), 1, "is not a configuration folder"},
        {q(dir.path()) + " " + q(dir.path() / "out.mib"), 1, (dir.path() / "SNMP_Trap.xml").string()},
    };
    for (const Case& c : cases) {
        const TCommand_Result run = mib(c.args);
        EXPECT_EQ(run.exit_code, c.status) << run.output;
        EXPECT_NE(run.output.find(c.output_has), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "control characters are escaped";
    }
    // None of the refused runs may leave out.mib behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.mib"));
}

TEST(CliMib, SaysWhichDescriptionsCannotBeNames)
{
    TempDir dir;
    // The character reference puts a line break inside the description. Such a description cannot
    // be a MIB name, so the object falls back to a generated name, and the message prints the
    // break as \x0A. The run still ends with status 0.
    dir.Write("SNMP_Trap.xml",
              "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write><row Enable='Y' Description='Set&#10;point'/>"
              "</SNMP_Trap_Write></SNMP_Trap>");
    const TCommand_Result run = mib(q(dir.path()) + " " + q(dir.path() / "out.mib"));
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("the description \"Set\\x0Apoint\" cannot be a MIB name; the object is named bufferoutval1"),
              std::string::npos)
        << run.output;
}
