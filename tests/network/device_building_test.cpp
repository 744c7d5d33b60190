/*
 * Tests how a PROFINET device is built from a GSDML description: which access point is picked by
 * name and category, and how slots and subslots come from physical, fixed, allowed and used
 * ranges. It also covers module and submodule templates, parameter records with discrete values,
 * and the bound on how much a build creates. Most tests build the same modular description through
 * the support helpers and compare lists by ids and numbers. One test builds every access point of
 * each real description in a shared folder, skipping when the folder is absent. Another checks
 * that building again starts from scratch.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "../gsdml/gsdml_test_support.h"
#include "device_test_support.h"

using namespace device_test;
using Ids_ = std::vector<std::string>;
using Numbers = std::vector<int32_t>;
using Texts = std::vector<std::string>;

namespace {

TEST(DeviceBuilding, AccessPointChosenByNameAndCategory)
{
    struct Case {
        const char* name;
        const char* category;
        const char* access_point;  // FID of the access point slot's module; empty: none found
        int32_t min_interval;
    };
    // Names match exactly. An empty category takes the first access point with that name, while a
    // given category must match too. An unmatched name or category leaves the device with no
    // access point and a minimum interval of 0.
    const Case cases[] = {
        {"Modular Head", "CAT_HEAD", "DAP", 32},
        {"Modular Head", "", "DAP_OTHER", 8},  // the first of that name
        {"Modular Head", "CAT_NONE", "", 0},
        {"Modular head", "", "", 0},           // names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.category);
        // FMinDevInterval comes from the chosen access point: 32 for DAP, 8 for DAP_OTHER.
        TPROFINET_Device device = Build(Modular_Device(), c.name, c.category);
        EXPECT_EQ(device.FMinDevInterval, c.min_interval);
        // Slot 0 holds the access point module and is fixed.
        if (*c.access_point) {
            ASSERT_FALSE(device.SlotList.empty());
            EXPECT_EQ(device.SlotList[0]->Selected_Module->FID, c.access_point);
            EXPECT_TRUE(device.SlotList[0]->FFixed);
            continue;
        }
        // No access point: nothing but the two default timing arrays.
        EXPECT_TRUE(device.SlotList.empty());
        EXPECT_TRUE(device.ModulesList.empty());
        EXPECT_TRUE(device.SubmoduleList.empty());
        // Without an access point the update times stay empty, even though the send clock and
        // reduction arrays keep one default value each.
        EXPECT_TRUE(device.UpdateTimeVal.empty());
        EXPECT_EQ(device.Values_SendClock, Numbers{32});
        EXPECT_EQ(device.Values_ReductionRadio, Numbers{2});
    }
}

TEST(DeviceBuilding, DefaultNameOfStationIsTheLastMatchingAccessPoints)
{
    EXPECT_EQ(Build(Modular_Device(), "Modular Head").FNameOfStation, "modular-head");
    // With no matching access point the name of station stays empty.
    EXPECT_EQ(Build(Modular_Device(), "Unknown").FNameOfStation, "");
}

TEST(DeviceBuilding, SlotsFromPhysicalSlotsThenFixedAllowedAndUsedModules)
{
    const TPROFINET_Device device = Modular_Head();
    // Slot 5 lies beyond the physical slots and is appended after them, which is why 4 is absent.
    EXPECT_EQ(Slot_Numbers(device), (Numbers{0, 1, 2, 3, 5}));
    // FFixedInSlots is the number of the access point's slot, here 0.
    EXPECT_EQ(device.FFixedInSlots, 0);

    struct Case {
        int32_t slot;
        bool fixed;
        Ids_ allowed;
        Texts names;
        const char* selected;
        Numbers subslots;
    };
    // Slot 0 lists subslot 1 first, then the interface 32768 and port 32769, then subslots 2..4.
    const Case cases[] = {
        {0, true, {"DAP"}, {"Modular Head"}, "DAP", {1, 32768, 32769, 2, 3, 4}},
        // allowed in 1..2 and used in 2: slot 1 only offers it, beside the module allowed in "1 3"
        {1, false, {"M_AB", "M_A"}, {"Module AB", "Module A"}, "(none)", {}},
        {2, false, {"M_AB"}, {"Module AB"}, "M_AB", {1, 2, 4}},
        // fixed over a slot that already offered another module: the choice list follows
        {3, false, {"M_FIX"}, {"Fixed module"}, "M_FIX", {2, 1, 3}},
        // fixed in a slot beyond the physical slots: appended
        {5, false, {"M_FIX"}, {"Fixed module"}, "M_FIX", {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const TPROFINET_Slot& slot = Slot(device, c.slot);
        EXPECT_EQ(slot.FFixed, c.fixed);
        EXPECT_EQ(Ids(slot.ModulesList), c.allowed);
        EXPECT_EQ(slot.ModNameList, c.names);
        EXPECT_EQ(Ids(std::vector{slot.Selected_Module}), Ids_{c.selected});
        EXPECT_EQ(Subslot_Numbers(slot.SubSlotList), c.subslots);
    }
    // The index is looked up in ModNameList with exact case, and -1 means no such name.
    EXPECT_EQ(Slot(device, 2).GetIndexModule("Module AB"), 0);
    EXPECT_EQ(Slot(device, 1).GetIndexModule("Module A"), 1);
    EXPECT_EQ(Slot(device, 1).GetIndexModule("module a"), -1);
    Expect_References_Owned(device);
}

TEST(DeviceBuilding, ModuleTemplatesKeepTheSubslotListQuirk)
{
    const TPROFINET_Device device = Modular_Head();
    // The device keeps one template per module of the description, in this order.
    ASSERT_EQ(Ids(std::vector{device.ModulesList[0].get(), device.ModulesList[1].get(), device.ModulesList[2].get()}),
              (Ids_{"M_AB", "M_FIX", "M_A"}));
    const TPROFINET_Module& ab = *device.ModulesList[0];
    const TPROFINET_Module& fix = *device.ModulesList[1];
    EXPECT_EQ(ab.FModuleIdentNumber, 0x200u);
    EXPECT_EQ(ab.FInfo, "T_M_AB_Info");  // an identifier without a text stands for itself

    struct Case {
        const TPROFINET_Module* module;
        int32_t subslot;
        bool fixed;
        const char* name;
        Ids_ allowed;
        const char* selected;
    };
    const Case cases[] = {
        // PhysicalSubslots "1 2 3" gives 1 and 2; UsedInSubslots "1 2" selects only in 1
        {&ab, 1, false, "Inputs", {"SM_IN"}, "SM_IN"},
        {&ab, 2, false, "", {"SM_IN", "SM_OUT"}, "(none)"},
        {&ab, 4, false, "", {"SM_OUT"}, "(none)"},  // allowed beyond the physical subslots: appended
        // PhysicalSubslots "1..3" gives 1, 2 and 3; 2 is the virtual submodule's, named from the
        // access point's subslot list
        {&fix, 2, true, "Second", {"VSM_FIX"}, "VSM_FIX"},
        {&fix, 1, false, "", {}, "(none)"},
        {&fix, 3, false, "", {}, "(none)"},
    };
    // Each subslot list starts with the physical subslots, then appends subslots that are only
    // allowed. For M_FIX, subslot 2 of its virtual submodule comes before 1 and 3.
    EXPECT_EQ(Subslot_Numbers(ab.SubslotsList), (Numbers{1, 2, 4}));
    EXPECT_EQ(Subslot_Numbers(fix.SubslotsList), (Numbers{2, 1, 3}));
    // M_A gets no subslot templates.
    EXPECT_TRUE(device.ModulesList[2]->SubslotsList.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module->FID + " subslot " + std::to_string(c.subslot));
        const TPROFINET_Subslot& subslot = Subslot(c.module->SubslotsList, c.subslot);
        EXPECT_EQ(subslot.FFixed, c.fixed);
        EXPECT_EQ(subslot.FSubSlotName, c.name);
        EXPECT_EQ(Ids(subslot.SubmodulesList), c.allowed);
        EXPECT_EQ(Selected_Id(subslot), c.selected);
        // Each subslot's name list mirrors its allowed submodules: one FName per entry, in the
        // same order.
        Texts names;
        for (const auto* s : subslot.SubmodulesList) names.push_back(s->FName);
        EXPECT_EQ(subslot.SubModNameList, names);
    }
}

TEST(DeviceBuilding, AccessPointSubslotsFromVirtualInterfaceAndPortSubmodules)
{
    const TPROFINET_Device device = Modular_Head();
    // Slot 0 is built from the access point module.
    const TPROFINET_Slot& head = Slot(device, 0);
    struct Case {
        int32_t subslot;
        bool fixed;
        const char* name;
        const char* selected;
        const char* submodule_name;
        uint32_t ident;
        uint32_t api;
        bool disallowed;
        size_t records;
    };
    const Case cases[] = {
        {1, true, "Head", "VSM_HEAD", "Head submodule", 0x0001, 0x3A00, false, 0},
        // interface and ports take the API of the last virtual submodule
        {32768, true, "Interface", "IF", "X1", 0x8000, 0x3A00, true, 1},
        {32769, true, "Port 1", "PORT1", "X1 P1", 0x8001, 0x3A00, false, 0},
        {3, false, "", "SM_IN", "Input 6 bytes", 0x1000, 0x3A00, false, 0},  // allowed 2..3, used 3
        // fixed over a subslot that offered another submodule, and in one not there yet; a fixed
        // reference's allowed subslots are not looked at
        {2, true, "Second", "SM_OUT", "Output 2 bytes", 0x2000, 0, false, 0},
        {4, true, "", "SM_OUT", "Output 2 bytes", 0x2000, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("subslot " + std::to_string(c.subslot));
        const TPROFINET_Subslot& subslot = Subslot(head.SubSlotList, c.subslot);
        EXPECT_EQ(subslot.FFixed, c.fixed);
        EXPECT_EQ(subslot.FSubSlotName, c.name);
        EXPECT_EQ(Selected_Id(subslot), c.selected);
        EXPECT_EQ(subslot.ParametersList.size(), c.records);
        // Every access point subslot has a selected submodule and offers only that one.
        ASSERT_NE(subslot.Selected_SubModule, nullptr);
        EXPECT_EQ(Ids(subslot.SubmodulesList), Ids_{c.selected});
        EXPECT_EQ(subslot.SubModNameList, Texts{c.submodule_name});
        const TPROFINET_Submodule& s = *subslot.Selected_SubModule;
        EXPECT_EQ(s.FName, c.submodule_name);
        EXPECT_EQ(s.FIdentNumber, c.ident);
        EXPECT_EQ(s.FAPI, c.api);
        EXPECT_EQ(s.FParameterizationDisallowed, c.disallowed);
    }
    const TPROFINET_Subslot& iface = Subslot(head.SubSlotList, 32768);
    ASSERT_EQ(iface.ParametersList.size(), 1u);
    EXPECT_EQ(iface.ParametersList[0].FGroupName, "Interface record");
    // The interface record keeps index 0x8070, and the interface submodule carries no IO data.
    EXPECT_EQ(iface.ParametersList[0].FInd, 0x8070);
    EXPECT_EQ(iface.Selected_SubModule->FDataLenIn + iface.Selected_SubModule->FDataLenOut, 0);
    // The slot holds copies of the access point module's templates, not the templates themselves.
    EXPECT_NE(head.SubSlotList[0].get(), head.Selected_Module->SubslotsList[0].get());
}

TEST(DeviceBuilding, SubmodulesOfTheDescriptionInOrderWithTheirDataLengths)
{
    const TPROFINET_Device device = Modular_Head();
    struct Case {
        const char* id;
        const char* name;
        int32_t in, out;
        uint32_t ident, api;
    };
    // SubmoduleList holds only these three submodules in this order. The virtual submodules
    // VSM_HEAD, VSM_FIX, IF and PORT1 are not in it, while the port SM_PORT is.
    const Case cases[] = {
        {"SM_IN", "Input 6 bytes", 6, 0, 0x1000, 0x3A00},
        {"SM_PORT", "X1 P2", 0, 0, 0x8002, 0},
        {"SM_OUT", "Output 2 bytes", 0, 2, 0x2000, 0},
    };
    ASSERT_EQ(device.SubmoduleList.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TPROFINET_Submodule& s = *device.SubmoduleList[i];
        EXPECT_EQ(s.FID, cases[i].id);
        EXPECT_EQ(s.FName, cases[i].name);
        EXPECT_EQ(s.FDataLenIn, cases[i].in);
        EXPECT_EQ(s.FDataLenOut, cases[i].out);
        EXPECT_EQ(s.FIdentNumber, cases[i].ident);
        EXPECT_EQ(s.FAPI, cases[i].api);
    }
}

TEST(DeviceBuilding, ParameterGroupsWithDiscreteValues)
{
    const TPROFINET_Device device = Modular_Head();
    // Subslot 2 of slot 5, the fixed module appended beyond the physical slots, carries the
    // Settings record.
    const TPROFINET_Subslot& subslot = Subslot(Slot(device, 5).SubSlotList, 2);
    ASSERT_EQ(subslot.ParametersList.size(), 1u);
    const TParametersGroup& group = subslot.ParametersList[0];
    EXPECT_EQ(group.FGroupName, "Settings");
    EXPECT_EQ(group.FInd, 100);
    EXPECT_EQ(group.FDataConst, "0x01,0x02");
    EXPECT_EQ(group.FDataByteOffset, 0);
    EXPECT_EQ(group.FLength, 2);
    ASSERT_EQ(group.Parameters_List.size(), 2u);

    const TParam& mode = group.Parameters_List[0];
    EXPECT_EQ(mode.FName, "Mode");
    // The parameter sits at byte 1, bit 2, and is 3 bits long.
    EXPECT_EQ((Numbers{mode.FByteOffset, mode.FBitOffset, mode.FBitLength}), (Numbers{1, 2, 3}));
    EXPECT_EQ(mode.FDataType, "BitArea");
    EXPECT_EQ(mode.FDefaultValue, "1");
    EXPECT_EQ(mode.FAllowedValues, "0..1 16");
    EXPECT_EQ(mode.FValue, "");
    Numbers values;
    for (const TDiscreteItem& item : mode.DiscreteList) values.push_back(item.FValue);
    EXPECT_EQ(values, (Numbers{0, 1, 16, 0}));  // a content that does not convert gives 0
    EXPECT_EQ(mode.DiscreteSL, (Texts{"Off", "On", "Sixteen", "Broken"}));

    struct Lookup {
        int32_t value;
        const char* text;
    };
    // GetDiscreteByValue returns the text of the first item with that value, so 0 gives Off rather
    // than Broken. A value with no item gives an empty text.
    for (const Lookup& l : {Lookup{16, "Sixteen"}, Lookup{0, "Off"}, Lookup{5, ""}, Lookup{-1, ""}})
        EXPECT_EQ(mode.GetDiscreteByValue(l.value), l.text) << l.value;
    // GetValueByDiscrete matches the text exactly and gives -1 when nothing matches, so "on" and
    // the empty text both give -1.
    for (const Lookup& l : {Lookup{1, "On"}, Lookup{0, "Broken"}, Lookup{-1, "on"}, Lookup{-1, "Nothing"}, Lookup{-1, ""}})
        EXPECT_EQ(mode.GetValueByDiscrete(l.text), l.value) << l.text;

    // A value item that does not exist offers no values.
    const TParam& plain = group.Parameters_List[1];
    EXPECT_EQ(plain.FName, "Plain");
    EXPECT_TRUE(plain.DiscreteList.empty());
    EXPECT_TRUE(plain.DiscreteSL.empty());
    EXPECT_EQ(plain.GetDiscreteByValue(0), "");

    // Every subslot holds its own copy of the records.
    EXPECT_NE(&Subslot(Slot(device, 3).SubSlotList, 2).ParametersList[0], &group);
    // The copy in slot 3 holds the same two parameters as the one in slot 5.
    EXPECT_EQ(Subslot(Slot(device, 3).SubSlotList, 2).ParametersList[0].Parameters_List.size(), 2u);
}

TEST(DeviceBuilding, ASecondBuildStartsAfresh)
{
    TPROFINET_Device device = Modular_Head();
    // A second call rebuilds the lists instead of appending to them, so every count below equals
    // the first build's.
    device.ReadInfoFromGSDML();
    EXPECT_EQ(Slot_Numbers(device), (Numbers{0, 1, 2, 3, 5}));
    EXPECT_EQ(device.ModulesList.size(), 3u);
    EXPECT_EQ(device.SubmoduleList.size(), 3u);
    EXPECT_EQ(device.UpdateTimeVal.size(), 9u);
    Expect_References_Owned(device);
}

// Every access point of every real description builds a device whose references stay inside it
// and that offers at least one update time.
TEST(DeviceBuilding, EveryRealDescription)
{
    const std::filesystem::path folder = SHARED_GSDML_DIR;
    // The folder path is a macro; when it is not a directory the test is skipped, not failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no shared descriptions";
    int devices = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        auto doc = Decode_File(folder, file);
        // Each access point is built by its own name and category texts, looked up in the external
        // text list.
        for (const TDeviceAccessPointItem& ap : doc->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
            const std::string name = doc->GetString_ExternalTextList(ap.ModuleInfo.FName);
            const std::string category = doc->GetString_ExternalTextList(ap.ModuleInfo.FCategoryRef);
            TPROFINET_Device device = Build(doc, name, category);
            ASSERT_FALSE(device.SlotList.empty()) << name;
            EXPECT_TRUE(device.SlotList[0]->FFixed);
            // The access point's slot comes first, and its number is FFixedInSlots.
            EXPECT_EQ(device.SlotList[0]->FSlotNum, device.FFixedInSlots);
            EXPECT_EQ(device.FMinDevInterval, ap.FMinDeviceInterval);
            EXPECT_FALSE(device.UpdateTimeVal.empty());
            // The update time count equals the send clock count times the reduction ratio count.
            EXPECT_EQ(device.UpdateTimeVal.size(), device.Values_SendClock.size() * device.Values_ReductionRadio.size());
            // There is one module template per module item, or none when the description has no
            // module list.
            EXPECT_EQ(device.ModulesList.size(),
                      doc->ProfileBody.ApplicationProcess.ModuleList
                          ? doc->ProfileBody.ApplicationProcess.ModuleList->ModuleItemList.size()
                          : 0u);
            Expect_References_Owned(device);
            // A copy must keep its own references as well.
            TPROFINET_Device copy(device);
            Expect_References_Owned(copy);
            ++devices;
        }
    }
    // At least one access point must have been built, so an empty folder cannot pass.
    EXPECT_GT(devices, 0);
}

}  // namespace

namespace {

// A description that asks for a module with a large record in each of 65536 slots gets as many
// as the build allows, quickly, and the rest of its slots empty.
TEST(DeviceBuilding, RangesAskingForBillionsAreCutOff)
{
    std::string assigns;
    // 2000 assignments give the value item 2000 discrete entries for each parameter that refers to
    // it.
    for (int i = 0; i < 2000; ++i) assigns += "<Assign Content=\"" + std::to_string(i) + "\" TextId=\"V\"/>";
    const std::string module =
        "<ModuleList><ModuleItem ID=\"M\" PhysicalSubslots=\"1..3\"><ModuleInfo><Name TextId=\"M\"/>"
        "<InfoText TextId=\"M\"/></ModuleInfo><VirtualSubmoduleList><VirtualSubmoduleItem ID=\"V\"><IOData/>"
        "<RecordDataList><ParameterRecordDataItem Index=\"1\"><Ref ValueItemTarget=\"VI\" TextId=\"P\"/>"
        "</ParameterRecordDataItem></RecordDataList></VirtualSubmoduleItem></VirtualSubmoduleList>"
        "</ModuleItem></ModuleList><ValueList><ValueItem ID=\"VI\"><Assignments>" + assigns +
        "</Assignments></ValueItem></ValueList>";
    // Declares 65536 physical slots and the fixed module in each of 1..65535. Without a cut-off,
    // 65535 copies of the 2000-entry value list alone would exceed 131 million entries.
    const std::string ap = gsdml_test::Access_Point(
        "ID=\"DAP\" PhysicalSlots=\"0..65535\"",
        "<UseableModules><ModuleItemRef ModuleItemTarget=\"M\" FixedInSlots=\"1..65535\"/></UseableModules>");
    const TPROFINET_Device device = Build(Decode_Text(gsdml_test::Description(ap, module)), "T_DAP");

    // Every physical slot still gets a slot object; only what fills the slots is bounded.
    ASSERT_EQ(device.SlotList.size(), 65536u);
    size_t entries = 0, selected = 0;
    for (const auto& slot : device.SlotList) {
        // The count covers allowed modules and subslots per slot, plus the discrete items of every
        // parameter.
        entries += slot->ModulesList.size() + slot->SubSlotList.size();
        selected += slot->Selected_Module != nullptr;
        for (const auto& subslot : slot->SubSlotList)
            for (const TParametersGroup& group : subslot->ParametersList)
                for (const TParam& param : group.Parameters_List) entries += param.DiscreteList.size();
    }
    // The total must stay within twice Max_Build_Entries.
    EXPECT_LE(entries, 2 * TPROFINET_Device::Max_Build_Entries);
    EXPECT_GT(selected, 100u);  // the first slots are filled
    // The last slot lies past the cut-off: nothing is selected there, yet its module is still
    // offered in its list.
    EXPECT_EQ(device.SlotList.back()->Selected_Module, nullptr);
    EXPECT_EQ(device.SlotList.back()->ModulesList.size(), 1u);  // still offered
}

}  // namespace
