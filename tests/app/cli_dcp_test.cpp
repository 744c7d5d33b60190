// Runs the built cfg4k21-cli dcp commands: their usage and privilege messages anywhere, and the
// whole round on the p-net sample device on a veth pair of the test's own (root only).
#include <gtest/gtest.h>

#include <filesystem>

#include "../ordinary_user.h"
#include "../pnet_device.h"
#include "../run_command.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const Sample_Description = "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20230424.xml";  // vendor 0x0493, device 2

// Builds the shell line for the built program's dcp subcommand, with the binary path in single
// quotes so that a BIN_DIR with spaces stays one word. With with_errors set, stderr is merged into
// the captured output so that messages can be compared. Otherwise stderr is discarded, so that
// only the scan lines on stdout are compared exactly.
TCommand_Result dcp(const std::string& args, bool with_errors = true)
{
    return Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' dcp " + args + (with_errors ? " 2>&1" : " 2>/dev/null"));
}

// A configuration with the sample device's description and one device of it.
void Write_Project(const TempDir& project, const std::string& name, const std::string& address)
{
    // Each call rewrites the network file, so only the last name and address count.
    // overwrite_existing lets the test call this a second time on the same folder (for "dev-x")
    // without failing on the copy that is already there.
    fs::create_directories(project.path() / "GSDML");
    fs::copy_file(fs::path(SHARED_GSDML_DIR) / Sample_Description, project.path() / "GSDML" / Sample_Description,
                  fs::copy_options::overwrite_existing);
    project.Write("PROFINET_Master_Network.xml",
                  "<PROFINET_Master_Network><Network><Device GSDML_FileName='" + std::string(Sample_Description) +
                      "' NameOfStation='" + name + "' DeviceName='P-Net multi-module sample app' IPAddress='" +
                      address + "'/></Network></PROFINET_Master_Network>");
}

TEST(CliDcp, UsageAndPrivilege)
{
    // Each argument set is malformed in its own way: no subcommand, no interface, an unknown
    // subcommand, no name, a bad MAC, a timeout the command rejects, and a timeout with no value.
    // Every one must end with status 2 and print the usage text.
    for (const char* args : {"", "scan", "bogus eth0", "set-name eth0 02:00:00:00:77:02", "blink eth0 not-a-mac",
                             "scan eth0 --timeout 5", "scan eth0 --timeout"}) {
        const TCommand_Result run = dcp(args);
        EXPECT_EQ(run.exit_code, 2) << args << ": " << run.output;
        EXPECT_NE(run.output.find("usage: cfg4k21-cli dcp scan IFACE"), std::string::npos) << run.output;
    }
    // A well-formed command on an interface that does not exist is a runtime failure, so it gives
    // status 1 rather than the usage status 2. The whole output is compared, so nothing else may
    // be printed.
    const TCommand_Result missing = dcp("scan no-such-if0");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.output, "cfg4k21-cli dcp: No such network interface: no-such-if0\n");
}

TEST(CliDcp, WithoutThePrivilegeSaysHowToAllowIt)
{
    RUN_AS_ORDINARY_USER();
    // As the ordinary user, a scan on lo must fail with status 1. The message must name both the
    // refusal and the setcap command that grants the privilege.
    const TCommand_Result run = dcp("scan lo");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("not allowed to send raw Ethernet frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("setcap cap_net_raw+ep"), std::string::npos) << run.output;
}

TEST(CliDcp, ScanNameAddressCompareAndReset)
{
    SKIP_WITHOUT_PNET_DEVICE();
    // The scan's catalog match and the compare both need the shared sample description, so the
    // test is skipped without it.
    if (!fs::exists(fs::path(SHARED_GSDML_DIR) / Sample_Description)) GTEST_SKIP() << "no " << Sample_Description;
    Pnet_Device device("cli");
    const std::string wire = device.Interface();
    TempDir catalog;
    // The catalog folder handed to scan, from which it names the device's type and description
    // file in the scan line.
    fs::copy_file(fs::path(SHARED_GSDML_DIR) / Sample_Description, catalog.path() / Sample_Description);
    // Writable as an installed catalog is: the catalog skips read-only descriptions.
    fs::permissions(catalog.path() / Sample_Description, fs::perms::owner_write, fs::perm_options::add);

    TCommand_Result scan;
    // Scans up to 10 times and stops once the sample device's MAC appears, since a device that has
    // just started may not answer the first scan. If all 10 scans miss it, the comparisons below
    // fail with the last output.
    for (int attempt = 0; attempt < 10 && scan.output.find("02:00:00:00:77:02") == std::string::npos; ++attempt)
        scan = dcp("scan " + wire + " --timeout 500 --catalog '" + catalog.path().string() + "'", false);
    EXPECT_EQ(scan.exit_code, 0);
    EXPECT_EQ(scan.output,
              "02:00:00:00:77:02 name \"rt-labs-dev\" ip 0.0.0.0 mask 0.0.0.0 gateway 0.0.0.0 (not set) vendor 0x0493 "
              "device 0x0002 role \"IO device\" type \"P-Net Sample Application\" catalog \"" +
                  std::string(Sample_Description) + "\"\n");

    // The command refuses this name with status 1. Only the message's prefix is checked, since the
    // reason follows it.
    const TCommand_Result refused = dcp("set-name " + wire + " 02:00:00:00:77:02 Dev_A!");
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.output.find("cfg4k21-cli dcp set-name: The name of station is refused: "), std::string::npos)
        << refused.output;
    // The order matters: set-name and set-ip give the device exactly the name and address that the
    // project written below expects, so that compare reports it "as configured".
    for (const std::string& args : {"set-name " + wire + " 02:00:00:00:77:02 dev-a",
                                    "set-ip " + wire + " 02:00:00:00:77:02 169.254.77.2 255.255.255.0 0.0.0.0",
                                    "blink " + wire + " 02:00:00:00:77:02"}) {
        const TCommand_Result run = dcp(args);
        EXPECT_EQ(run.exit_code, 0) << args << ": " << run.output;
        EXPECT_EQ(run.output, "02:00:00:00:77:02: Done\n") << args;
    }
    // A mask with a gap is sent to the device, which refuses it. The command passes the device's
    // answer through with status 1.
    const TCommand_Result bad_mask = dcp("set-ip " + wire + " 02:00:00:00:77:02 169.254.77.2 255.0.255.0 0.0.0.0");
    EXPECT_EQ(bad_mask.exit_code, 1);
    EXPECT_EQ(bad_mask.output, "cfg4k21-cli dcp set-ip: The device refused: suboption not set\n");

    TempDir project;
    Write_Project(project, "dev-a", "169.254.77.2");
    const TCommand_Result same = dcp("compare " + wire + " '" + project.path().string() + "' --timeout 500");
    EXPECT_EQ(same.exit_code, 0) << same.output;
    EXPECT_EQ(same.output, "device 0 \"dev-a\": found, as configured (02:00:00:00:77:02)\n");

    // With only the configured name changed, configured device 0 is not found, and the device on
    // the wire is listed as found but not configured. Both lines come in this order, with status
    // 1.
    Write_Project(project, "dev-x", "169.254.77.2");
    const TCommand_Result other = dcp("compare " + wire + " '" + project.path().string() + "' --timeout 500");
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_EQ(other.output, "device 0 \"dev-x\": not found\n"
                            "found \"dev-a\": found, name not configured (02:00:00:00:77:02)\n");

    // After the reset, the next scan shows an empty name and an address of 0.0.0.0. Only that
    // prefix is checked, with stderr dropped.
    const TCommand_Result reset = dcp("reset " + wire + " 02:00:00:00:77:02");
    EXPECT_EQ(reset.exit_code, 0) << reset.output;
    const TCommand_Result after = dcp("scan " + wire + " --timeout 500", false);
    EXPECT_NE(after.output.find("02:00:00:00:77:02 name \"\" ip 0.0.0.0"), std::string::npos) << after.output;
}

}  // namespace
