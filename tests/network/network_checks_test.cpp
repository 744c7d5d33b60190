/*
 * Tests the network checks: Name_Of_Station_Problem judges one name (an empty answer means valid),
 * and Check_Network returns, for each device in list order, the texts marking its problems against
 * the other devices and the controller's address and mask. The marks are built from the shared
 * text table, so a changed translation changes them. Network_File_Problems reads the saved network
 * file of a project folder and splits what it finds into file problems and device marks.
 */
#include <gtest/gtest.h>

#include "common/text_table.h"
#include "network/network_checks.h"
#include "network_test_support.h"

using namespace network_test;

namespace {

TEST(Network_Checks, Name_Of_Station_Rule)
{
    // The cases show the rules: lower-case letters, digits, hyphens and dots; no empty label and
    // no label starting or ending with a hyphen; 63 characters accepted and 64 refused; a first
    // label of the form "port-" plus three digits refused; exactly four dotted numbers refused;
    // non-ASCII bytes refused.
    const std::pair<std::string, bool> cases[] = {
        {"io-device-1", true},
        {"plc.line-2.hall3", true},
        {"port-1", true},           // not three digits
        {"port-12a", true},
        {"x.port-001", true},       // only the first label is a port name
        {"1.2.3", true},            // three labels are no address
        {"1.2.3.4.5", true},
        {std::string(63, 'a'), true},
        {std::string(64, 'a'), false},
        {"", false},
        {"IO-device", false},       // upper case
        {"io_device", false},
        {"io device", false},
        {"-io", false},
        {"io-", false},
        {"a.-b", false},
        {"a..b", false},
        {".a", false},
        {"a.", false},
        {"port-001", false},
        {"port-001-00002", false},
        {"port-001.plc", false},
        {"192.168.0.1", false},
        {"1.2.3.4", false},
        {"caf\xC3\xA9", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(Name_Of_Station_Problem(name).empty(), valid) << name;
}

TEST(Network_Checks, Duplicates_And_Subnet_Are_Marked_With_Their_Reason)
{
    Project project;
    TParGen_Data controller;  // 192.168.0.10 / 255.255.255.0
    TDevice_List devices;
    const auto add = [&](const char* name, const char* address) {
        devices.push_back(project.Tiny());
        devices.back().FNameOfStation = name;
        devices.back().FIPAddress = address;
    };
    add("a", "192.168.0.20");
    add("b", "192.168.0.21");
    // Spaces and the leading zeros of "000" are ignored when addresses are compared, so this one
    // equals device 0's address.
    add("b", " 192.168.000.20 ");  // the same address as a, written otherwise
    add("d", "192.168.1.20");
    add("e", "192.168.0.10");
    add("f", "");
    add("G", "192.168.0.30");

    const auto marks = Check_Network(devices, controller);
    ASSERT_EQ(marks.size(), devices.size());
    const auto has = [&](size_t device, const std::string& part) {
        for (const std::string& mark : marks[device])
            if (mark.find(part) != std::string::npos) return true;
        return false;
    };
    // A duplicate is marked on both devices, each naming the other by list index; device 2 shares
    // its name with device 1 and its address with device 0, so it carries both marks.
    EXPECT_TRUE(has(0, "Device 2 has the same IP address"));
    EXPECT_EQ(marks[0].size(), 1u);
    EXPECT_TRUE(has(1, "Device 2 has the same name of station"));
    EXPECT_EQ(marks[1].size(), 1u);
    EXPECT_TRUE(has(2, "Device 1 has the same name of station"));
    EXPECT_TRUE(has(2, "Device 0 has the same IP address"));
    EXPECT_TRUE(has(3, "outside the controller's subnet"));
    EXPECT_TRUE(has(4, "The controller itself"));
    EXPECT_TRUE(has(5, "no valid IP address"));
    EXPECT_TRUE(has(6, "lower-case"));
    EXPECT_EQ(marks[6].size(), 1u);

    // A wider mask takes device 3 in.
    controller.FPROFINET_Master_SM = {"255", "255", "0", "0"};
    EXPECT_TRUE(Check_Network(devices, controller)[3].empty());
}

TEST(Network_Checks, A_Stored_Pair_Other_Than_The_Shown_Time_And_A_Slot_Without_Submodule_Are_Marked)
{
    Project project;
    TParGen_Data controller;
    // Four devices built from one template, renamed and readdressed below so that only the
    // deliberate faults produce marks.
    TDevice_List devices(4, project.Tiny());  // update times 1 ms (32 x 1) and 512 ms (32 x 512)
    for (size_t i = 0; i < devices.size(); ++i) {
        devices[i].FNameOfStation = "io" + std::to_string(i);
        devices[i].FIPAddress = "192.168.0." + std::to_string(20 + i);
    }
    // Update time index 0 stands for send clock 32, ratio 1, so a stored ratio of 2 (2 ms)
    // disagrees with the shown time.
    devices[1].FReductionRadio = 2;  // index 0 beside 32 x 2
    devices[2].FUpdateTime = 2;      // no such update time
    for (const auto& subslot : devices[3].SlotList[0]->SubSlotList) subslot->Select_Submodule(nullptr);

    const auto marks = Check_Network(devices, controller);
    EXPECT_TRUE(marks[0].empty()) << marks[0].front();
    EXPECT_EQ(marks[1], std::vector<std::string>{"Update time 0 (1 ms) stands for send clock 32, reduction ratio 1, but "
                                                 "the device stores send clock 32, reduction ratio 2 (2 ms), which the "
                                                 "converter uses"});
    EXPECT_EQ(marks[2], std::vector<std::string>{"Update time 2 is none of the description's; the device stores send "
                                                 "clock 32, reduction ratio 1 (1 ms), which the converter uses"});
    EXPECT_EQ(marks[3], std::vector<std::string>{"Slot 0 has a module but no submodule: the device refuses such a slot"});

    // The marks come from the text table, values put in where the translation has them.
    Texts().Set(1516, "%7 ms (%5 x %6) statt %2 ms (%3 x %4) bei Index %1");
    EXPECT_EQ(Check_Network(devices, controller)[1], std::vector<std::string>{"2 ms (32 x 2) statt 1 ms (32 x 1) bei Index 0"});
    // Restores the English texts, as the text table is shared and later tests expect the English
    // marks.
    Texts().Build_English_Texts();
}

TEST(Network_Checks, Problems_Of_A_Configuration_For_The_Command_Line)
{
    Project project;
    // A project folder with no network file gives no problems and no marks.
    const auto none = Network_File_Problems(project.path());  // no file: nothing to tell
    EXPECT_TRUE(none.Problems.empty() && none.Marks.empty());

    project.Write("PROFINET_Master_Network.xml",
                  "<R><Network><Device GSDML_FileName='tiny_device.xml' DeviceName='Tiny Head' NameOfStation='Io' "
                  "IPAddress='192.168.0.20'/><Device GSDML_FileName='../x.xml'/></Network></R>");
    const auto found = Network_File_Problems(project.path());
    // The "../x.xml" file name is reported as a file problem, while the device with an upper-case
    // name gets a mark prefixed with its list index.
    ASSERT_EQ(found.Problems.size(), 1u);
    EXPECT_NE(found.Problems[0].find("../x.xml"), std::string::npos);
    ASSERT_EQ(found.Marks.size(), 1u);
    // rfind with position 0 tests whether the mark starts with this text.
    EXPECT_EQ(found.Marks[0].rfind("Device 0: The name of station may hold only lower-case", 0), 0u);

    project.Write("PROFINET_Master_Network.xml", "<R><Network>");
    // An XML document cut short gives one "not well-formed" problem and no device marks.
    const auto malformed = Network_File_Problems(project.path());
    ASSERT_EQ(malformed.Problems.size(), 1u);
    EXPECT_TRUE(malformed.Marks.empty());
    EXPECT_NE(malformed.Problems[0].find("not well-formed"), std::string::npos);
}

}  // namespace
