// Runs the built cfg4k21-cli check as a user would.
#include <gtest/gtest.h>

#include <filesystem>

#include "../run_command.h"
#include "../temp_dir.h"
#include "../two_real_devices.h"

namespace {

// Runs `check` on the folder with `options` after it. Stderr is merged into stdout, so `output`
// holds both streams in order. Paths are single-quoted for the shell.
TCommand_Result check(const std::filesystem::path& dir, const std::string& options = "")
{
    return Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' check '" + dir.string() + "' " + options + " 2>&1");
}

// One SNMP Read row with fixed community, bit, address and conversion values. Only type, position,
// description and `length` vary, and `length` goes into NumBits.
std::string Read_Row(const char* type, const char* position, const char* length, const char* description)
{
    return std::string("<row Enable='Y' Community_Name='Public' Type='") + type + "' On_Timer='N' Position='" +
           position + "' Bit='0' NumBits='" + length + "' Description='" + description +
           "' IP_Address='192.168.0.9' Conversion='None'/>";
}

// One enabled Int read row at Position 1 with 8 bits and an empty write table. It passes every
// check, but no device supplies its byte.
const char* Good_SNMP =
    "<SNMP_Trap><SNMP_Trap_Read><row Enable='Y' Community_Name='Public' Type='Int' On_Timer='N' Position='1' "
    "Bit='0' NumBits='8' Description='temp1' IP_Address='10.0.0.1' Conversion='None'/></SNMP_Trap_Read>"
    "<SNMP_Trap_Write/></SNMP_Trap>";

TEST(CliCheck, AStoredConfigurationThatPassesEveryCheck)
{
    TempDir dir;
    dir.Write("SNMP_Trap.xml", Good_SNMP);
    // The check prints one line per file in a fixed order: ParGen.xml,
    // PROFINET_Master_Network.xml, then SNMP_Trap.xml.
    const TCommand_Result result = check(dir.path());  // no ParGen.xml: the defaults, which pass
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // No device fills the row's byte yet: a warning, which fails nothing.
    EXPECT_EQ(result.output, "ParGen.xml: ok\nPROFINET_Master_Network.xml: ok\n"
                             "SNMP_Trap.xml: warning: SNMP Read row 1 (Position 1): not mapped\n");
}

TEST(CliCheck, EachFailureWithTheEditorsMessage)
{
    struct Case { const char* pargen; const char* snmp; const char* output; };
    // Each case holds the ParGen text (empty means the file is not written), the SNMP text, and
    // the exact expected output. The output is null where only a substring is checked because the
    // message holds the run's temporary path. The third case's description "temperature00002" has
    // 16 characters, one over the limit of 15.
    const Case cases[] = {
        {"<Par_Gen><PROFINET_Master_IP2>300</PROFINET_Master_IP2></Par_Gen>", Good_SNMP,
         "ParGen.xml: Error PROFINET Master!! IP Address 2 must be between 0 and 255\nPROFINET_Master_Network.xml: ok\n"
         "SNMP_Trap.xml: warning: SNMP Read row 1 (Position 1): not mapped\n"},
        {"", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write><row Community_Name='Pub lic'/></SNMP_Trap_Write></SNMP_Trap>",
         "ParGen.xml: ok\nPROFINET_Master_Network.xml: ok\nSNMP_Trap.xml: Error row 1!! [SNMP Write] Community Name is not correct (allowed characters "
         "are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")\n"},
        // A hand-edited name longer than the image's field: refused, not cut.
        {"", "<SNMP_Trap><SNMP_Trap_Read><row Community_Name='Public' Type='Int' Position='1' Bit='0' NumBits='8' "
             "Description='temp1' IP_Address='10.0.0.1'/><row Community_Name='Public' Type='Int' Position='1' Bit='0' "
             "NumBits='8' Description='temperature00002' IP_Address='10.0.0.1'/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         "ParGen.xml: ok\nPROFINET_Master_Network.xml: ok\nSNMP_Trap.xml: Error row 2!! [SNMP Read] Description is longer "
         "than 15 characters\nSNMP_Trap.xml: warning: SNMP Read row 1 (Position 1): not mapped\n"
         "SNMP_Trap.xml: warning: SNMP Read row 2 (Position 1): not mapped\n"},
        {"", "<SNMP_Trap><SNMP_Trap_Read>\x1b[2J</SNMP_Trap_Read>", nullptr},  // not well-formed: named, escaped
    };
    // Each case gets its own fresh folder, so no file carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snmp);
        TempDir dir;
        // Left out, ParGen.xml falls back to the defaults, which the first test shows to pass.
        if (*c.pargen) dir.Write("ParGen.xml", c.pargen);
        dir.Write("SNMP_Trap.xml", c.snmp);
        const TCommand_Result result = check(dir.path());
        EXPECT_EQ(result.exit_code, 1);
        if (c.output) {
            EXPECT_EQ(result.output, c.output);
        } else {
            // The malformed-file message names the full path, which differs on each run, so it is
            // built from dir.path().
            EXPECT_NE(result.output.find("SNMP_Trap.xml: The file " + (dir.path() / "SNMP_Trap.xml").string() +
                                         " is not well-formed XML"),
                      std::string::npos)
                << result.output;
        }
        // The third case feeds an escape byte in the file's text; for every case, no raw escape
        // byte may reach the output.
        EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
    }
}

TEST(CliCheck, NetworkFileProblemsOneLineEach)
{
    TempDir dir;
    dir.Write("SNMP_Trap.xml", Good_SNMP);
    dir.Write("PROFINET_Master_Network.xml",
              "<PROFINET_Master_Network><Network><Device GSDML_FileName='../x.xml' Name_Of_Station='a'/>"
              "</Network></PROFINET_Master_Network>");
    const TCommand_Result result = check(dir.path());
    EXPECT_EQ(result.exit_code, 1);
    // The leading and trailing newlines pin the message to a whole line of its own. Devices are
    // counted from 0, so the only device is element 0.
    EXPECT_NE(result.output.find("\nPROFINET_Master_Network.xml: Device element 0 (../x.xml): its description file "
                                 "name \"../x.xml\" is not a plain file name\n"),
              std::string::npos)
        << result.output;

    // The file breaks off in the middle of a tag, so it is not well-formed.
    dir.Write("PROFINET_Master_Network.xml", "<Network><Device");
    const TCommand_Result malformed = check(dir.path());
    EXPECT_EQ(malformed.exit_code, 1);
    EXPECT_NE(malformed.output.find("PROFINET_Master_Network.xml: The file " +
                                    (dir.path() / "PROFINET_Master_Network.xml").string() + " is not well-formed XML"),
              std::string::npos)
        << malformed.output;
}

// The compile's warnings, with the network file's, as "warning:" lines that leave the exit status alone.
TEST(CliCheck, CompileWarningsDoNotFailTheCheck)
{
    TempDir dir;
    dir.Write("SNMP_Trap.xml", Good_SNMP);
    std::filesystem::create_directories(dir.path() / "GSDML");
    std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "gsdml" / "mini.xml", dir.path() / "GSDML" / "mini.xml");
    // Writes a network file with one device from the mini fixture. Its single parameter, Level, is
    // Unsigned8 and takes the value given here.
    const auto network = [&](const std::string& level) {
        dir.Write("PROFINET_Master_Network.xml",
                  "<PROFINET_Master_Network><Network><Device GSDML_FileName='mini.xml' NameOfStation='io-a' "
                  "DeviceName='Mini I/O Kopf' IPAddress='192.168.0.20' SendClock='32' ReductionRadio='1'><Slots>"
                  "<Slot Module_ID='DAP1' SlotNumber='0'><Subslots><Subslot SubslotNumber='1' Submodule_ID='DAP1_SUB'/>"
                  "</Subslots></Slot><Slot Module_ID='MOD_DI' SlotNumber='1'><Subslots><Subslot SubslotNumber='1' "
                  "Submodule_ID='SUB_DI' Submodule_LenIN='1'><Parameters><ParamGroup Index='100' Length='2'>"
                  "<Param Name='Level' DataType='Unsigned8' ByteOffset='1' Value='" + level + "'/></ParamGroup>"
                  "</Parameters></Subslot></Subslots></Slot></Slots></Device></Network></PROFINET_Master_Network>");
    };
    network("30");
    const TCommand_Result clean = check(dir.path());
    // 30 fits in Unsigned8, so no warning names the parameter.
    EXPECT_EQ(clean.output.find("parameter \"Level\""), std::string::npos) << clean.output;

    network("300");
    const TCommand_Result warned = check(dir.path());
    // 300 exceeds 255 and draws a warning, yet the exit status matches the clean run's.
    EXPECT_EQ(warned.exit_code, clean.exit_code);
    EXPECT_NE(warned.output.find("\nPROFINET_Master_Network.xml: warning: Device 0 \"io-a\", subslot 1.1, record 100, parameter \"Level\": the value "
                                 "\"300\" does not fit Unsigned8; only its low bits are written.\n"),
              std::string::npos)
        << warned.output;
}

TEST(CliCheck, RowsPastTheTableSizeAndTheirChecksAreBothReported)
{
    TempDir dir;
    std::string text = "<SNMP_Trap><SNMP_Trap_Read>";
    // 257 rows. The check is expected to report a count of one SNMP Read row past the size, and
    // still report row 1's own missing Type.
    for (int i = 0; i < 257; ++i) text += "<row Community_Name='Public'/>";
    dir.Write("SNMP_Trap.xml", text + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    const TCommand_Result result = check(dir.path());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("1 row of SNMP Read"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("SNMP_Trap.xml: Error row 1!! [SNMP Read] Type must be selected"), std::string::npos)
        << result.output;
}

// Two devices from real descriptions, and rows that miss their data: warnings, and a note for the
// device whose data no row uses, leave the exit status alone; --strict fails on warnings. The
// network checks' marks are warnings as well.
TEST(CliCheck, RowsAgainstTheDevicesData)
{
    // The real descriptions come from outside the repository, so the test is skipped where they
    // are absent.
    if (!real_devices::Available()) GTEST_SKIP() << "no shared descriptions";
    TempDir dir;
    // Write_Two_Devices returns an empty string on success and a message otherwise.
    ASSERT_EQ(real_devices::Write_Two_Devices(dir.path()), "");
    // Row 1 reads data, row 2 lands on a status byte, row 3's Position 900 reaches no device, and
    // row 4's String runs past the end of its data.
    dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + Read_Row("Int", "3", "64", "echo") +
                                   Read_Row("Int", "11", "8", "status") + Read_Row("Int", "900", "8", "nowhere") +
                                   Read_Row("String", "9", "4", "past") + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    const std::string echo = " \xC2\xB7 Device 0 sample-app, 1.1 Setpoint interface module";
    const std::string expected =
        "ParGen.xml: ok\nPROFINET_Master_Network.xml: ok\n"
        "SNMP_Trap.xml: warning: SNMP Read row 2 (Position 11): status byte (IOPS/IOCS)" + echo + "\n"
        "SNMP_Trap.xml: warning: SNMP Read row 3 (Position 900): not mapped\n"
        "SNMP_Trap.xml: warning: SNMP Read row 4 (Position 9): data bytes 7..8 of 8, runs past its data" + echo + "\n"
        "SNMP_Trap.xml: note: Device 0 sample-app: no SNMP Write row uses its output data\n"
        "SNMP_Trap.xml: note: Device 1 counter: no SNMP row uses its input or its output data\n";
    const TCommand_Result result = check(dir.path());
    // Warnings and notes leave the normal exit at 0. --strict turns warnings into exit 1 but
    // prints the same lines.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, expected);
    const TCommand_Result strict = check(dir.path(), "--strict");
    EXPECT_EQ(strict.exit_code, 1);
    EXPECT_EQ(strict.output, expected);

    // Only a note left: --strict passes.
    dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + Read_Row("Int", "3", "64", "echo") +
                                   "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    // Only the echo row is left, so its data is used and only notes remain, which --strict does
    // not count.
    EXPECT_EQ(check(dir.path(), "--strict").exit_code, 0);

    // Two devices with one name: the network checks' mark.
    const std::string network = Read_File(dir.path() / "PROFINET_Master_Network.xml");
    std::string renamed = network;
    // The 9 characters replaced are "counter" with its quotes, so both devices now carry one name.
    // If the quoted name is absent, find returns npos and replace throws.
    renamed.replace(renamed.find("\"counter\""), 9, "\"sample-app\"");
    dir.Write("PROFINET_Master_Network.xml", renamed);
    const TCommand_Result marked = check(dir.path());
    EXPECT_EQ(marked.exit_code, 0) << marked.output;
    // The duplicate name shows as a warning that replaces the file's "ok" line. It exits 0
    // normally and 1 under --strict.
    EXPECT_NE(marked.output.find("PROFINET_Master_Network.xml: warning: Device 1: "), std::string::npos) << marked.output;
    EXPECT_EQ(marked.output.find("PROFINET_Master_Network.xml: ok"), std::string::npos) << marked.output;
    EXPECT_EQ(check(dir.path(), "--strict").exit_code, 1);
}

TEST(CliCheck, NotAConfigurationFolder)
{
    TempDir dir;
    // A path that does not exist is not a configuration folder and exits with 1.
    EXPECT_EQ(check(dir.path() / "missing").exit_code, 1);
}

}  // namespace
