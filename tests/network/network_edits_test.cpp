/*
 * Tests the edits made to a network's device list: the room check for another device, adding a
 * device by copying its description file from a catalog folder into the project's GSDML folder,
 * the length and IP address checks on typed values, and the update and answer time choices.
 * Refusals are returned as a failure holding a text table index; Add_Device instead returns an
 * error text that is empty on success. Timing choices return both the failure and the resulting
 * answer time in milliseconds, and they can change the device even when refused.
 */
#include <functional>

#include <gtest/gtest.h>

#include "network/network_edits.h"
#include "network_test_support.h"

using namespace network_test;

namespace {

TCatalog_Choice Tiny_Choice(const std::filesystem::path& catalog)
{
    // Names the catalog folder, the description file and the device in it; the last field is left
    // empty.
    return {catalog, "tiny_device.xml", "Tiny Head", ""};
}

TEST(Network_Edits, Ten_Devices_At_Most)
{
    Project project;
    TDevice_List devices;
    for (int i = 0; i < 9; ++i) devices.push_back(project.Tiny());
    // Nine devices leave room for one more; at ten, adding another is refused with text 1129.
    EXPECT_FALSE(Check_Room_For_Device(devices));
    devices.push_back(project.Tiny());
    const auto refused = Check_Room_For_Device(devices);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Text_Index, 1129);
}

TEST(Network_Edits, Adding_Copies_The_Description_Into_The_Configuration)
{
    TempDir catalog, project;
    catalog.Write("tiny_device.xml", Read_File(Fixture_Dir() / "tiny_device.xml"));
    // The GSDML folder does not exist yet; Add_Device must create it.
    const auto gsdml = GSDML_Folder(project.path());  // not there yet
    TDevice_List devices;
    ASSERT_EQ(Add_Device(devices, gsdml, Tiny_Choice(catalog.path())), "");
    ASSERT_EQ(Add_Device(devices, gsdml, Tiny_Choice(catalog.path())), "");

    // One copy, two devices that read it; the copy, not the catalog's file, is what they use.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(Read_File(gsdml / "tiny_device.xml"), catalog.Read("tiny_device.xml"));
    // Adding the same description twice leaves a single file in the folder, and both devices read
    // that copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(gsdml), {}), 1);
    for (const TPROFINET_Device& device : devices) {
        // The stored path is the folder with a trailing separator, which appending "" to the path
        // produces.
        EXPECT_EQ(device.FGSDML->FGSDML_Path, (gsdml / "").string());
        // The default name of station comes from the device name "Tiny Head", lower-cased and with
        // a hyphen for the space.
        EXPECT_EQ(device.FNameOfStation, "tiny-head");  // the defaults of a new device
        EXPECT_EQ(device.FIPAddress, "");
        EXPECT_EQ(device.FUpdateTime, 0);
        EXPECT_EQ(device.FAnswerTime, 0);
    }
}

TEST(Network_Edits, Adding_Replaces_An_Older_Copy_Of_The_Same_Name)
{
    TempDir catalog;
    Project project;
    // The catalog file keeps the name of the project's modular description but holds the tiny
    // device; the two slots of the added device show that the project's copy was overwritten.
    catalog.Write("modular_device.xml", Read_File(Fixture_Dir() / "tiny_device.xml"));  // a newer edition, say
    TDevice_List devices;
    ASSERT_EQ(Add_Device(devices, project.Gsdml(), {catalog.path(), "modular_device.xml", "Tiny Head", ""}), "");
    EXPECT_EQ(Read_File(project.Gsdml() / "modular_device.xml"), catalog.Read("modular_device.xml"));
    EXPECT_EQ(devices.at(0).SlotList.size(), 2u);
}

TEST(Network_Edits, A_Copy_Or_Decode_Failure_Adds_Nothing_And_Names_The_File)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir& catalog, const TempDir& project)> arrange;
        const char* named;
    };
    // Each case breaks one step: a plain file where the folder goes, a folder where the copy goes,
    // a missing source, and a description that does not decode; each must name the file and add no
    // device.
    const Case cases[] = {
        {"the GSDML folder cannot be made",
         [](const TempDir&, const TempDir& project) { project.Write("GSDML", "a file in the way"); }, "GSDML"},
        {"the copy cannot be written",
         [](const TempDir&, const TempDir& project) {
             std::filesystem::create_directories(project.path() / "GSDML" / "tiny_device.xml");
         },
         "tiny_device.xml"},
        {"the catalog file has gone",
         [](const TempDir& catalog, const TempDir&) { std::filesystem::remove(catalog.path() / "tiny_device.xml"); },
         "tiny_device.xml"},
        {"the description does not decode",
         [](const TempDir& catalog, const TempDir&) { catalog.Write("tiny_device.xml", "<ISO15745Profile/>"); },
         "tiny_device.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir catalog, project;
        catalog.Write("tiny_device.xml", Read_File(Fixture_Dir() / "tiny_device.xml"));
        c.arrange(catalog, project);
        TDevice_List devices;
        const std::string error = Add_Device(devices, GSDML_Folder(project.path()), Tiny_Choice(catalog.path()));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_TRUE(devices.empty());
    }
}

TEST(Network_Edits, Name_Of_Station_Length)
{
    // The length is counted in UTF-16 units: 30 + "ü" is 31 units (32 bytes) and accepted, while
    // 30 + an emoji is 32 units and refused with text 1131.
    const std::pair<std::string, bool> cases[] = {
        {std::string(31, 'a'), true},
        {std::string(32, 'a'), false},
        {"", true},
        {std::string(30, 'a') + "\xC3\xBC", true},       // 31 characters, 32 bytes
        {std::string(30, 'a') + "\xF0\x9F\x98\x80", false},  // a character beyond U+FFFF takes two
    };
    for (const auto& [name, accepted] : cases) {
        const auto failure = Check_Name_Of_Station_Length(name);
        EXPECT_EQ(!failure, accepted) << name;
        if (failure) {
            EXPECT_EQ(failure->Text_Index, 1131);
        }
    }
}

TEST(Network_Edits, IP_Address)
{
    // Spaces around the four parts are accepted; three parts, a part of 256 and letters are
    // refused with text 1132.
    const std::pair<const char*, bool> cases[] = {
        {"192.168.1.112", true}, {" 10 . 0 . 0 . 1 ", true}, {"", false},
        {"192.168.1", false},    {"192.168.1.256", false},   {"a.b.c.d", false},
    };
    for (const auto& [text, accepted] : cases) {
        const auto failure = Check_IP_Address(text);
        EXPECT_EQ(!failure, accepted) << text;
        if (failure) {
            EXPECT_EQ(failure->Text_Index, 1132);
        }
    }
}

TEST(Network_Edits, Update_Time_Below_The_Minimum_Is_Refused_And_Changes_Nothing)
{
    Project project;
    // The indexes run through the clocks and, within each, the ratios, so index 0 is 8 x 1, index
    // 5 is 16 x 4 and index 8 is 32 x 4.
    TPROFINET_Device device = project.Modular();  // clocks 8 16 32 x ratios 1 2 4, minimum 32 (1 ms)
    ASSERT_TRUE(device.CheckUpdateTime(5));
    device.FUpdateTime = 5;
    // 8 x 1 is a quarter of the 1 ms minimum, so index 0 is refused; the failure carries the
    // minimum as its suffix and asks for the update list to take the focus.
    const TTiming_Choice refused = Choose_Update_Time(device, 0);  // 8 x 1 = 0.25 ms
    ASSERT_TRUE(refused.Failure);
    EXPECT_EQ(refused.Failure->Text_Index, 1133);
    EXPECT_EQ(refused.Failure->Suffix, "1");
    EXPECT_TRUE(refused.Focus_Update_List);
    EXPECT_EQ(device.FUpdateTime, 5);
    // The send clock and ratio stay those of the kept index, as the file must carry them.
    EXPECT_EQ(device.FSendClock, 16);
    EXPECT_EQ(device.FReductionRadio, 4);
    // Index 5 is 16 x 4 = 64, i.e. 2 ms when 32 is 1 ms; answer index 0 multiplies it by 3, giving
    // 6 ms.
    EXPECT_EQ(refused.Answer_Time_Ms, 6);  // 2 ms x 3

    // Index 8 is 32 x 4, i.e. 4 ms, times 3 gives 12 ms.
    const TTiming_Choice taken = Choose_Update_Time(device, 8);
    EXPECT_FALSE(taken.Failure);
    EXPECT_EQ(device.FUpdateTime, 8);
    EXPECT_EQ(device.FSendClock, 32);
    EXPECT_EQ(device.FReductionRadio, 4);
    EXPECT_EQ(taken.Answer_Time_Ms, 12);
    EXPECT_EQ(Answer_Time_Text(device), "12");
}

TEST(Network_Edits, Answer_Time_Up_To_1920_ms)
{
    Project project;
    TPROFINET_Device device = project.Tiny();  // update times 1 ms and 512 ms
    // 512 ms x 3 = 1536 ms is allowed; then the answer index already stored is checked: 512 x 4 is not.
    device.FAnswerTime = 1;
    const TTiming_Choice slow = Choose_Update_Time(device, 1);
    ASSERT_TRUE(slow.Failure);
    EXPECT_EQ(slow.Failure->Text_Index, 1134);
    EXPECT_TRUE(slow.Focus_Answer_List);
    // The update time is stored even though the existing answer index now goes over the limit;
    // only the answer list is given the focus.
    EXPECT_EQ(device.FUpdateTime, 1);  // stored all the same
    EXPECT_EQ(slow.Answer_Time_Ms, 2048);

    const TTiming_Choice too_long = Choose_Answer_Time(device, 2);
    ASSERT_TRUE(too_long.Failure);
    EXPECT_EQ(too_long.Failure->Text_Index, 1135);
    EXPECT_EQ(too_long.Answer_Time_Ms, 2560);
    // A refused answer index leaves the old one stored, unlike the refused update time above.
    EXPECT_EQ(device.FAnswerTime, 1);  // the old index stays

    const TTiming_Choice ok = Choose_Answer_Time(device, 0);
    EXPECT_FALSE(ok.Failure);
    EXPECT_EQ(device.FAnswerTime, 0);
    EXPECT_EQ(ok.Answer_Time_Ms, 1536);
}

}  // namespace
