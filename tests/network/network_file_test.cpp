/*
 * Checks how PROFINET_Network_Text writes a network and how the loaders read it back. The tests
 * cover the exact order of elements and attributes, a save, load and save that gives the same
 * bytes, and how devices, slots, submodules and parameters are restored or left out. Most tests
 * build devices from the fixture descriptions through Project, turn them into text, edit that text
 * with Replace or substring cuts, and load it with Project::Load_Text, which finds descriptions in
 * the project's GSDML folder. Each result is judged by Devices, by Dropped (devices left out, with
 * position and reason) and by Not_Restored (choices that could not be applied).
 */
#include <gtest/gtest.h>

#include "network/network_file.h"
#include "network_test_support.h"

using namespace network_test;
using device_test::Selected_Id;
using device_test::Slot;
using device_test::Subslot;

namespace {

// The tiny device with every kind of user value set.
TPROFINET_Device Tiny_With_Values(const Project& project)
{
    TPROFINET_Device device = project.Tiny();
    device.FNameOfStation = "io-1";
    device.FIPAddress = "192.168.0.20";
    device.FNewSessionSPI = true;
    // Index 1 is stored only after CheckUpdateTime accepts it for this device, and the EXPECT
    // fails the calling test if the tiny description refuses it.
    EXPECT_TRUE(device.CheckUpdateTime(1));
    device.FUpdateTime = 1;
    // The first subslot of slot 0 is the head subslot, which the expected text shows with
    // Status="Y", Mnemonic="level" and one Param with Value="1" and Mnemonic="mode".
    TPROFINET_Subslot& head = *device.SlotList[0]->SubSlotList[0];
    head.FStatus = true;
    head.FMnemonic = "level";
    // The indices assume the tiny description gives this subslot at least one record holding at
    // least one parameter; the expected text shows exactly one ParamGroup with one Param.
    head.ParametersList[0].Parameters_List[0].FValue = "1";
    head.ParametersList[0].Parameters_List[0].FMnemonic = "mode";
    return device;
}

// The whole expected string fixes the order of elements and attributes, so a writer that reorders
// or reformats anything fails here even if the content is the same.
TEST(Network_File, Writes_Elements_And_Attributes_In_Order_With_Unsigned_Idents)
{
    Project project;
    TDevice_List devices;
    devices.push_back(Tiny_With_Values(project));
    // Slot 1 offers a module but has none chosen: written empty, without subslots.
    const std::string expected =
        "<PROFINET_Master_Network><Network>"
        "<Device GSDML_FileName=\"tiny_device.xml\" NameOfStation=\"io-1\" DeviceName=\"Tiny Head\" "
        "DeviceCategoryRef=\"\" IPAddress=\"192.168.0.20\" NewSessionSPI=\"1\" UpdateTime=\"1\" SendClock=\"32\" "
        "ReductionRadio=\"512\" AnswerTime=\"0\"><Slots>"
        "<Slot Module_ID=\"DAP\" ModuleIdentNumber=\"0\" SlotNumber=\"0\"><Subslots>"
        "<Subslot SubslotNumber=\"1\" Submodule_ID=\"VSM\" Submodule_IdentNumber=\"2147483649\" Submodule_LenIN=\"1\" "
        "Submodule_LenOUT=\"0\" API=\"2147483648\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" "
        "QuantityIn=\"0\" StartAddOut=\"0\" QuantityOut=\"0\" Status=\"Y\" Word_Pos=\"N\" Mnemonic=\"level\">"
        "<Parameters><ParamGroup GroupName=\"Setup\" Index=\"1\" DataConst=\"\" DataByteOffset=\"0\" Length=\"1\">"
        "<Param Value=\"1\" Mnemonic=\"mode\" ByteOffset=\"0\" BitOffset=\"0\" BitLength=\"0\" Name=\"Mode\" "
        "Length=\"0\" DataType=\"Unsigned8\" DefaultValue=\"0\"/></ParamGroup></Parameters></Subslot>"
        "<Subslot SubslotNumber=\"32768\" Submodule_ID=\"IF\" Submodule_IdentNumber=\"32768\" Submodule_LenIN=\"0\" "
        "Submodule_LenOUT=\"0\" API=\"2147483648\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" "
        "QuantityIn=\"0\" StartAddOut=\"0\" QuantityOut=\"0\" Status=\"N\" Word_Pos=\"N\" Mnemonic=\"\"/>"
        "</Subslots></Slot>"
        "<Slot Module_ID=\"\" ModuleIdentNumber=\"0\" SlotNumber=\"1\"/>"
        "</Slots></Device></Network></PROFINET_Master_Network><!--SW_VERSION = 1.001-->";
    // The comparison covers the whole string, including the trailing comment after the root
    // element.
    EXPECT_EQ(PROFINET_Network_Text(devices), expected);

    // Ident numbers above 2^31 come back whole.
    devices[0].SlotList[1]->Select_Module(devices[0].SlotList[1]->ModulesList[0]);
    // Choosing the first module offered in slot 1 gives that slot a module id and an ident number,
    // which it lacked while empty.
    const std::string text = PROFINET_Network_Text(devices);
    // The written 4294967280 is the same value as the 0xFFFFFFF0 checked after loading, so an
    // ident above 2^31 has to survive as unsigned both in the text and in the loaded field.
    EXPECT_NE(text.find("<Slot Module_ID=\"M_BIG\" ModuleIdentNumber=\"4294967280\" SlotNumber=\"1\"/>"), std::string::npos);
    // Load_Text finds tiny_device.xml in this project's GSDML folder, which is the same
    // description the device was built from.
    const TNetwork_Load_Result loaded = project.Load_Text(text);
    ASSERT_EQ(loaded.Devices.size(), 1u);
    EXPECT_EQ(loaded.Devices[0].SlotList[1]->Selected_Module->FModuleIdentNumber, 0xFFFFFFF0u);
}

// Only the interface submodule of the fixture is marked in its description; each subslot says
// its own submodule's mark.
TEST(Network_File, Each_Subslot_Carries_Its_Own_Submodules_Parameterization_Mark)
{
    Project project;
    // The modular device keeps the description's default choices, and its subslots include the
    // interface submodule IF among ordinary ones.
    TDevice_List devices{project.Modular()};
    const std::string text = PROFINET_Network_Text(devices);
    size_t subslots = 0;
    // Visits each "<Subslot " start tag; searching again from at + 1 moves past the current match.
    for (size_t at = text.find("<Subslot "); at != std::string::npos; at = text.find("<Subslot ", at + 1)) {
        // element is the tag text up to the first '>', so only this subslot's own attributes are
        // checked and never those of nested elements.
        const std::string element = text.substr(at, text.find('>', at) - at);
        const bool interface = element.find("Submodule_ID=\"IF\"") != std::string::npos;
        // IF must carry true and every other submodule false; the element is printed on failure so
        // the faulty subslot can be seen.
        EXPECT_NE(element.find(interface ? "ParameterizationDisallowed=\"true\"" : "ParameterizationDisallowed=\"false\""),
                  std::string::npos)
            << element;
        ++subslots;
    }
    // More than three subslots stops the loop from passing vacuously if the writer emits few
    // subslots or none.
    EXPECT_GT(subslots, 3u);
    // Proves that the interface branch of the check was actually reached.
    EXPECT_NE(text.find("Submodule_ID=\"IF\""), std::string::npos);
}

TEST(Network_File, No_Device_Gives_An_Empty_Network)
{
    // Even an empty list writes the root and an empty Network element, followed by the same
    // trailing comment as a non-empty file.
    EXPECT_EQ(PROFINET_Network_Text({}), "<PROFINET_Master_Network><Network/></PROFINET_Master_Network><!--SW_VERSION = 1.001-->");
}

TEST(Network_File, Save_Load_Save_Gives_The_Same_Bytes)
{
    Project project;
    TDevice_List devices;
    devices.push_back(Tiny_With_Values(project));
    TPROFINET_Device modular = project.Modular();
    // Slot 1: another module; slot 2: another submodule in subslot 2, options and a mnemonic.
    modular.SlotList[1]->Select_Module(modular.SlotList[1]->ModulesList[1]);
    TPROFINET_Subslot& second = *modular.SlotList[2]->SubSlotList[1];
    second.Select_Submodule(second.SubmodulesList[1]);
    second.FWord_Pos = true;
    // Quote, angle brackets, ampersand and a non-ASCII letter pass only if the writer escapes them
    // inside the attribute and the loader turns them back.
    second.FMnemonic = "valve \"A\" <1> & ü";
    second.FStartAddIn = 12;
    devices.push_back(std::move(modular));
    // A third device with no user changes shows that default choices survive as well.
    devices.push_back(project.Modular());  // untouched defaults

    // An empty string means the save succeeded; on failure it holds the error text, as the link
    // test shows.
    ASSERT_EQ(Save_PROFINET_Netword_Project(project.Network_File(), devices), "");
    const std::string first = project.Read("PROFINET_Master_Network.xml");
    // Reads the file just written, finding its descriptions in the project's GSDML folder.
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml());
    ASSERT_EQ(loaded.Status, TNetwork_Load_Status::Ok);
    // Every device and every choice the save wrote must come back: nothing dropped and nothing
    // reported as not restored.
    EXPECT_TRUE(loaded.Dropped.empty());
    EXPECT_TRUE(loaded.Not_Restored.empty());
    ASSERT_EQ(loaded.Devices.size(), 3u);
    // Writing the loaded devices again and comparing bytes with the first save shows the loader
    // keeps everything the writer emits.
    ASSERT_EQ(Save_PROFINET_Netword_Project(project.Network_File(), loaded.Devices), "");
    EXPECT_EQ(project.Read("PROFINET_Master_Network.xml"), first);

    // Device 1 is the edited modular device; SubSlotList[1] of slot index 2 is the subslot given
    // SM_OUT and the options above.
    const TPROFINET_Subslot& restored = *loaded.Devices[1].SlotList[2]->SubSlotList[1];
    EXPECT_EQ(Selected_Id(restored), "SM_OUT");
    EXPECT_EQ(restored.FMnemonic, "valve \"A\" <1> & ü");
    EXPECT_TRUE(restored.FWord_Pos);
    EXPECT_EQ(restored.FStartAddIn, 12);
    device_test::Expect_References_Owned(loaded.Devices[1]);
}

TEST(Network_File, Every_Access_Point_Of_The_Real_Descriptions_Round_Trips)
{
    // SHARED_GSDML_DIR is fixed at build time; without that folder the test is skipped rather than
    // failed.
    const std::filesystem::path shared = SHARED_GSDML_DIR;
    if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no shared descriptions";
    TempDir project;
    const auto gsdml = GSDML_Folder(project.path());
    std::filesystem::create_directories(gsdml);
    TDevice_List devices;
    // Each shared description is copied into the temporary GSDML folder and decoded from there, so
    // the loader can find it by file name alone.
    for (const auto& entry : std::filesystem::directory_iterator(shared)) {
        const std::string name = entry.path().filename().string();
        std::filesystem::copy_file(entry.path(), gsdml / name);
        auto doc = device_test::Decode_File(gsdml, name);
        // One device per access point, named from the external text list through the access
        // point's name and category references.
        for (const auto& ap : doc->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
            TPROFINET_Device device = device_test::Build(doc, doc->GetString_ExternalTextList(ap.ModuleInfo.FName),
                                                         doc->GetString_ExternalTextList(ap.ModuleInfo.FCategoryRef));
            // Each device gets a distinct name of station, numbered by its place in the list.
            device.FNameOfStation = "dev-" + std::to_string(devices.size());
            devices.push_back(std::move(device));
        }
    }
    // At least seven devices are required, so an almost empty folder cannot pass the round trip.
    ASSERT_GE(devices.size(), 7u);
    const std::string first = PROFINET_Network_Text(devices);
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Text(first, gsdml, "real.xml");
    EXPECT_TRUE(loaded.Dropped.empty());
    EXPECT_TRUE(loaded.Not_Restored.empty()) << loaded.Not_Restored.front();
    // Equal text after loading shows that every access point's device restores every choice it
    // wrote.
    EXPECT_EQ(PROFINET_Network_Text(loaded.Devices), first);
}

TEST(Network_File, Restores_Names_Timing_And_Choices_From_The_Attributes)
{
    Project project;
    // The root here is not PROFINET_Master_Network and the attributes use single quotes; the
    // loader has to accept both.
    const std::string text =
        "<Anything><Network>"
        "<Device GSDML_FileName='modular_device.xml' NameOfStation='x-1' DeviceName='Modular Head' "
        "DeviceCategoryRef='CAT_HEAD' IPAddress=' 10.0.0.1' NewSessionSPI='Y' UpdateTime='0x5' SendClock='16' "
        "ReductionRadio='4' AnswerTime='7'/>"
        "<Device GSDML_FileName='modular_device.xml' DeviceName='Modular Head' DeviceCategoryRef='CAT_HEAD' NewSessionSPI='1'/>"
        "<Device GSDML_FileName='modular_device.xml' DeviceName='Modular Head' DeviceCategoryRef='CAT_HEAD' "
        "UpdateTime='0' SendClock='32' ReductionRadio='2'/>"
        "</Network></Anything>";
    const TNetwork_Load_Result loaded = project.Load_Text(text);
    ASSERT_EQ(loaded.Devices.size(), 3u);
    const TPROFINET_Device& a = loaded.Devices[0];
    EXPECT_EQ(a.FNameOfStation, "x-1");
    EXPECT_EQ(a.FIPAddress, " 10.0.0.1");  // as typed
    EXPECT_FALSE(a.FNewSessionSPI);        // only "1" is set
    // UpdateTime='0x5' loads as 5, so numeric attributes accept a hexadecimal 0x prefix.
    EXPECT_EQ(a.FUpdateTime, 5);
    EXPECT_EQ(a.FSendClock, 16);
    EXPECT_EQ(a.FReductionRadio, 4);
    EXPECT_EQ(a.FAnswerTime, 7);
    // Without a Slots element the description's choices stand.
    EXPECT_EQ(a.SlotList[2]->Selected_Module->FID, "M_AB");
    // Missing attributes keep the description's values.
    const TPROFINET_Device& b = loaded.Devices[1];
    // With no NameOfStation attribute, the name is the one a freshly built modular device has.
    EXPECT_EQ(b.FNameOfStation, "modular-head");
    EXPECT_TRUE(b.FNewSessionSPI);
    EXPECT_EQ(b.FUpdateTime, 7);  // 2 ms, the pair's own index
    EXPECT_EQ(b.FSendClock, 32);
    EXPECT_EQ(b.FReductionRadio, 2);
    // A pair that is not its index's stays: the image runs at it (the network checks mark it).
    const TPROFINET_Device& c = loaded.Devices[2];
    // Index 0 stays even though 32 x 2 is the pair of index 7; the loader does not realign the
    // three values.
    EXPECT_EQ(c.FUpdateTime, 0);
    EXPECT_EQ(c.FSendClock, 32);
    EXPECT_EQ(c.FReductionRadio, 2);
}

// The modular device, saved with choices that differ from the description's in every level.
// Slots 3 and 5 hold the fixed module, whose first subslot (2) has a record of two parameters.
std::string Modular_With_Choices(const Project& project)
{
    TPROFINET_Device device = project.Modular();
    device.FNameOfStation = "kept-name";
    device.FIPAddress = "10.1.1.1";
    // Slot 2 normally holds M_AB, so choosing no module there differs from the description.
    device.SlotList[2]->Select_Module(nullptr);  // slot 2: empty
    device.SlotList[3]->SubSlotList[0]->FMnemonic = "first";
    // SlotList[4] is the slot numbered 5, and its first subslot is subslot 2, which carries the
    // two-parameter record.
    TPROFINET_Subslot& second = *device.SlotList[4]->SubSlotList[0];
    second.FMnemonic = "second";
    // The count tests look for "<Param Value=\"9\"" to tell whether this value was restored.
    second.ParametersList.at(0).Parameters_List.at(1).FValue = "9";
    TDevice_List list;
    list.push_back(std::move(device));
    return PROFINET_Network_Text(list);
}

// `text` without the Parameters element around position `inside`.
std::string Without_Parameters(const std::string& text, size_t inside)
{
    // The caller must pass a position inside a Parameters element: rfind finds the opening tag
    // before it and find finds the closing tag after it.
    const size_t start = text.rfind("<Parameters>", inside);
    // end is one past the closing tag, so the cut removes the element whole.
    const size_t end = text.find("</Parameters>", inside) + std::string("</Parameters>").size();
    return text.substr(0, start) + text.substr(end);
}

TEST(Network_File, A_Part_Whose_Count_Does_Not_Match_Is_Ignored_As_A_Whole)
{
    Project project;
    const std::string saved = Modular_With_Choices(project);
    // Slot 1 has no module and is written as a self-closing element, so removing or doubling this
    // exact string changes the Slot count by one without touching any other slot.
    const std::string slot_1 = "<Slot Module_ID=\"\" ModuleIdentNumber=\"0\" SlotNumber=\"1\"/>";
    const std::string param_9 = "<Param Value=\"9\"";
    // The Subslots element of the slot numbered 5, searched for after that slot's SlotNumber
    // attribute.
    const size_t slot_5_subslots = saved.find("<Subslots>", saved.find("SlotNumber=\"5\""));
    // The first ParamGroup after it is the two-parameter record of slot 5's first subslot.
    const size_t record = saved.find("<ParamGroup", slot_5_subslots);
    struct Case {
        const char* what;
        std::string text;
        // Expected outcomes: whether slot 2 stays empty, whether each mnemonic and the value 9
        // come back, and whether Not_Restored names anything.
        bool slot_2_empty, first_mnemonic, second_mnemonic, value_9, noted;
    };
    // A wrong Slot count drops the whole Slots part, so slot 2's emptiness and both mnemonics
    // revert. Cutting from just past "<Subslots>" (10 characters) to slot 5's second Subslot
    // removes its first subslot, which loses only that slot's choices. A wrong ParamGroup or Param
    // count loses only the values. A missing Parameters element also leaves the value at the
    // description's, but it is not reported.
    const Case cases[] = {
        {"as saved", saved, true, true, true, true, false},
        {"one Slot fewer", Replace(saved, slot_1, ""), false, false, false, false, true},
        {"one Slot more", Replace(saved, slot_1, slot_1 + slot_1), false, false, false, false, true},
        {"one Subslot fewer in slot 5",
         saved.substr(0, slot_5_subslots + 10) + saved.substr(saved.find("<Subslot ", slot_5_subslots + 20)),
         true, true, false, false, true},
        {"one ParamGroup more", saved.substr(0, record) + "<ParamGroup/>" + saved.substr(record), true, true, true, false, true},
        {"one Param more in the record", Replace(saved, param_9, "<Param/>" + param_9), true, true, true, false, true},
        {"no Parameters element", Without_Parameters(saved, record), true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TNetwork_Load_Result loaded = project.Load_Text(c.text);
        ASSERT_EQ(loaded.Devices.size(), 1u);
        const TPROFINET_Device& device = loaded.Devices[0];
        // The device attributes are restored in every case; only the part whose count does not
        // match falls back.
        EXPECT_EQ(device.FNameOfStation, "kept-name");
        EXPECT_EQ(device.FIPAddress, "10.1.1.1");
        EXPECT_EQ(device.SlotList[2]->Selected_Module == nullptr, c.slot_2_empty);
        EXPECT_EQ(device.SlotList[3]->SubSlotList[0]->FMnemonic == "first", c.first_mnemonic);
        const TPROFINET_Subslot& second = *device.SlotList[4]->SubSlotList[0];
        EXPECT_EQ(second.FMnemonic == "second", c.second_mnemonic);
        EXPECT_EQ(second.ParametersList.at(0).Parameters_List.at(1).FValue == "9", c.value_9);
        EXPECT_EQ(!loaded.Not_Restored.empty(), c.noted) << "the user is told what was not restored";
    }
}

TEST(Network_File, A_Module_Or_Submodule_The_Slot_Does_Not_Allow_Leaves_The_Description_Choice)
{
    Project project;
    TDevice_List list;
    list.push_back(project.Modular());
    // A mnemonic under slot 2 shows that refusing the module id does not throw away the subslots
    // written beneath it.
    list[0].SlotList[2]->SubSlotList[0]->FMnemonic = "still restored";
    const std::string saved = PROFINET_Network_Text(list);
    // Slot 2 holds M_AB; M_FIX is offered only in slots 3 and 5. SM_IN is first chosen in the head.
    const TNetwork_Load_Result loaded = project.Load_Text(
        Replace(Replace(saved, "Module_ID=\"M_AB\"", "Module_ID=\"M_FIX\""), "Submodule_ID=\"SM_IN\"", "Submodule_ID=\"SM_NONE\""));
    ASSERT_EQ(loaded.Devices.size(), 1u);
    const TPROFINET_Device& device = loaded.Devices[0];
    EXPECT_EQ(device.SlotList[2]->Selected_Module->FID, "M_AB");
    EXPECT_EQ(device.SlotList[2]->SubSlotList[0]->FMnemonic, "still restored");
    EXPECT_EQ(Selected_Id(Subslot(device.SlotList[0]->SubSlotList, 3)), "SM_IN");
    // One entry for the refused module and one for the refused submodule.
    EXPECT_EQ(loaded.Not_Restored.size(), 2u);
    // Every refused id falls back to what was saved, so writing the result gives back the saved
    // text exactly.
    EXPECT_EQ(PROFINET_Network_Text(loaded.Devices), saved);
}

TEST(Network_File, An_Empty_Module_Id_Empties_The_Slot_And_An_Empty_Submodule_Id_Keeps_The_Choice)
{
    Project project;
    TDevice_List list;
    list.push_back(project.Modular());
    const std::string saved = PROFINET_Network_Text(list);
    // Only the id is cleared while the ident number 512 stays, so the id alone decides that the
    // slot is empty.
    const std::string with_ids = Replace(saved, "Module_ID=\"M_AB\" ModuleIdentNumber=\"512\"", "Module_ID=\"\" ModuleIdentNumber=\"512\"");
    const TNetwork_Load_Result loaded = project.Load_Text(with_ids);
    ASSERT_EQ(loaded.Devices.size(), 1u);
    EXPECT_EQ(loaded.Devices[0].SlotList[2]->Selected_Module, nullptr);
    // An emptied slot also has no subslots, matching how the writer emits an empty Slot.
    EXPECT_TRUE(loaded.Devices[0].SlotList[2]->SubSlotList.empty());

    // Unlike an empty Module_ID, an empty Submodule_ID keeps the description's choice for that
    // subslot.
    const TNetwork_Load_Result kept = project.Load_Text(Replace(saved, "Submodule_ID=\"SM_IN\"", "Submodule_ID=\"\""));
    ASSERT_EQ(kept.Devices.size(), 1u);
    EXPECT_EQ(Selected_Id(*kept.Devices[0].SlotList[0]->SubSlotList.back()), Selected_Id(*list[0].SlotList[0]->SubSlotList.back()));
}

TEST(Network_File, A_Description_Name_That_Is_Not_A_Plain_File_Name_Drops_The_Device)
{
    Project project;
    // A perfectly good description beside the project: reading it would be an escape.
    std::filesystem::copy_file(Fixture_Dir() / "tiny_device.xml", project.path() / "outside.xml");
    const std::string outside = (project.path() / "outside.xml").string();
    // Covers a parent step, dot names, an empty name, a subfolder with either separator and a
    // drive-relative name; each one is refused.
    const char* names[] = {"../outside.xml", "..", ".", "", "sub/tiny_device.xml", "..\\outside.xml", "C:outside.xml"};
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        const TNetwork_Load_Result loaded = project.Load_Text(
            "<R><Network><Device GSDML_FileName='" + name + "' DeviceName='Tiny Head'/>"
            "<Device GSDML_FileName='tiny_device.xml' DeviceName='Tiny Head'/></Network></R>");
        ASSERT_EQ(loaded.Devices.size(), 1u);
        ASSERT_EQ(loaded.Dropped.size(), 1u);
        EXPECT_EQ(loaded.Dropped[0].Position, 0);
        EXPECT_EQ(loaded.Dropped[0].GSDML_FileName, name);
    }
    // An absolute path to an existing, valid description is refused too.
    const TNetwork_Load_Result absolute = project.Load_Text(
        "<R><Network><Device GSDML_FileName='" + outside + "' DeviceName='Tiny Head'/></Network></R>");
    EXPECT_TRUE(absolute.Devices.empty());
    EXPECT_EQ(absolute.Dropped.size(), 1u);
}

TEST(Network_File, Devices_Left_Out_Are_Named_With_Their_Reason)
{
    Project project;
    // The content is left unclosed, so this description does not decode.
    project.Write("GSDML/broken.xml", "<ISO15745Profile><ProfileBody>");
    // Positions are zero-based indices of the Device elements; broken.xml at index 3 shows that
    // each occurrence is dropped and counted on its own.
    const TNetwork_Load_Result loaded = project.Load_Text(
        "<R><Network><Device GSDML_FileName='missing.xml'/><Device GSDML_FileName='broken.xml'/>"
        "<Device GSDML_FileName='tiny_device.xml' DeviceName='Tiny Head'/><Device GSDML_FileName='broken.xml'/></Network></R>");
    ASSERT_EQ(loaded.Devices.size(), 1u);
    ASSERT_EQ(loaded.Dropped.size(), 3u);
    EXPECT_EQ(loaded.Dropped[0].Position, 0);
    EXPECT_NE(loaded.Dropped[0].Reason.find("missing"), std::string::npos);
    EXPECT_EQ(loaded.Dropped[1].Position, 1);
    EXPECT_NE(loaded.Dropped[1].Reason.find("does not decode"), std::string::npos);
    EXPECT_EQ(loaded.Dropped[2].Position, 3);
    // The user message must name the network file, each description and the position in the form
    // "Device element 3".
    const std::string told = Dropped_Devices_Text(project.Network_File(), loaded.Dropped);
    for (const char* part : {"PROFINET_Master_Network.xml", "missing.xml", "broken.xml", "Device element 3"})
        EXPECT_NE(told.find(part), std::string::npos) << part;
}

TEST(Network_File, Missing_And_Malformed_Files)
{
    Project project;
    // With no network file yet, the status is Missing rather than an error.
    const TNetwork_Load_Result missing = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml());
    EXPECT_EQ(missing.Status, TNetwork_Load_Status::Missing);
    EXPECT_TRUE(missing.Devices.empty());

    // Ends inside a Device start tag, so the text is not well-formed.
    project.Write("PROFINET_Master_Network.xml", "<PROFINET_Master_Network><Network><Device GSDML_FileName='tiny_device.xml'");
    const TNetwork_Load_Result malformed = Load_PROFINET_Network_Project(project.Network_File(), project.Gsdml());
    EXPECT_EQ(malformed.Status, TNetwork_Load_Status::Malformed);
    EXPECT_TRUE(malformed.Devices.empty());
    EXPECT_NE(malformed.Message.find(project.Network_File().string()), std::string::npos);

    // A folder with the file's name counts as Malformed, not Missing.
    std::filesystem::create_directory(project.path() / "folder.xml");
    const TNetwork_Load_Result folder = Load_PROFINET_Network_Project(project.path() / "folder.xml", project.Gsdml());
    EXPECT_EQ(folder.Status, TNetwork_Load_Status::Malformed);
}

TEST(Network_File, A_Failed_Save_Names_The_File_And_Keeps_The_Old_One)
{
    Project project;
    project.Write("kept.xml", "old");
    // A link is never written through, nor replaced.
    std::filesystem::create_symlink("kept.xml", project.Network_File());
    const std::string error = Save_PROFINET_Netword_Project(project.Network_File(), {});
    // The error names the file and why it was refused; the link and its target stay unchanged.
    EXPECT_EQ(error, "Cannot write the file " + project.Network_File().string() + ": it is a link");
    EXPECT_EQ(project.Read("PROFINET_Master_Network.xml"), "old");
    EXPECT_TRUE(std::filesystem::is_symlink(project.Network_File()));
}

TEST(Network_File, Plain_File_Names)
{
    // Accepted are ordinary names, spaces, '#' and a name that only starts with two dots. Refused
    // are an empty name, '.', '..', either separator, a leading slash, a drive prefix and a line
    // break.
    const std::pair<const char*, bool> cases[] = {
        {"GSDML-V2.4-x.xml", true}, {"a b#c.xml", true}, {"..x.xml", true}, {"", false},       {".", false},
        {"..", false},               {"a/b.xml", false},  {"a\\b.xml", false}, {"/x.xml", false}, {"C:x.xml", false},
        {"a\nb.xml", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(Is_Plain_File_Name(name), plain) << name;
}

}  // namespace
