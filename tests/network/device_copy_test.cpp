/*
 * Checks how the device model copies and clears its parameter records, its subslots and whole
 * devices, built from a decoded description through the shared test support. Parameter records are
 * compared field by field against a freshly built sample, so a copy that drops or shares any field
 * fails. Subslot copies keep pointing at the submodules of their device but own their records. A
 * device copy repoints every slot and subslot reference into its own module and submodule lists,
 * so it outlives the original. Copies onto themselves are checked to leave the data in place.
 */
#include <gtest/gtest.h>

#include "device_test_support.h"

using namespace device_test;
using Texts = std::vector<std::string>;

namespace {

// One group holding one parameter, with every field that Expect_Same_Records compares set to a
// distinct value, plus two discrete entries. Each call builds a new independent list, so the tests
// use a fresh call as the unchanged reference.
TParametersGroupList Sample_Records()
{
    TParam param;
    param.FByteOffset = 1;
    param.FBitOffset = 2;
    param.FBitLength = 3;
    param.FName = "Mode";
    param.FLength = 4;
    param.FDataType = "BitArea";
    param.FDefaultValue = "1";
    param.FAllowedValues = "0..1";
    param.FValue = "0";
    param.FMomentaryValue = "1";
    param.FMnemonic = "m";
    param.FMomentaryMnemonic = "mm";
    param.DiscreteList = {{0, "Off"}, {1, "On"}};
    param.DiscreteSL = {"Off", "On"};
    TParametersGroup group;
    group.FGroupName = "Settings";
    group.FInd = 100;
    group.FDataConst = "0x01";
    group.FDataByteOffset = 5;
    group.FLength = 6;
    group.Parameters_List = {param};
    return {group};
}

void Expect_Same_Records(const TParametersGroupList& a, const TParametersGroupList& b)
{
    // ASSERT rather than EXPECT on the sizes, so a mismatch returns from this helper before the
    // indexing below runs past the shorter list. The nested size checks work the same way.
    ASSERT_EQ(a.size(), b.size());
    for (size_t g = 0; g < a.size(); ++g) {
        EXPECT_EQ(a[g].FGroupName, b[g].FGroupName);
        EXPECT_EQ(a[g].FInd, b[g].FInd);
        EXPECT_EQ(a[g].FDataConst, b[g].FDataConst);
        EXPECT_EQ(a[g].FDataByteOffset, b[g].FDataByteOffset);
        EXPECT_EQ(a[g].FLength, b[g].FLength);
        ASSERT_EQ(a[g].Parameters_List.size(), b[g].Parameters_List.size());
        for (size_t p = 0; p < a[g].Parameters_List.size(); ++p) {
            const TParam& x = a[g].Parameters_List[p];
            const TParam& y = b[g].Parameters_List[p];
            // The numeric fields and the text fields are each packed into one vector, so a failure
            // prints all of them side by side instead of only the first one that differs.
            EXPECT_EQ((std::vector{x.FByteOffset, x.FBitOffset, x.FBitLength, x.FLength}),
                      (std::vector{y.FByteOffset, y.FBitOffset, y.FBitLength, y.FLength}));
            EXPECT_EQ((Texts{x.FName, x.FDataType, x.FDefaultValue, x.FAllowedValues, x.FValue, x.FMomentaryValue,
                             x.FMnemonic, x.FMomentaryMnemonic}),
                      (Texts{y.FName, y.FDataType, y.FDefaultValue, y.FAllowedValues, y.FValue, y.FMomentaryValue,
                             y.FMnemonic, y.FMomentaryMnemonic}));
            EXPECT_EQ(x.DiscreteSL, y.DiscreteSL);
            ASSERT_EQ(x.DiscreteList.size(), y.DiscreteList.size());
            for (size_t d = 0; d < x.DiscreteList.size(); ++d) {
                EXPECT_EQ(x.DiscreteList[d].FValue, y.DiscreteList[d].FValue);
                EXPECT_EQ(x.DiscreteList[d].FText, y.DiscreteList[d].FText);
            }
        }
    }
}

TEST(DeviceCopy, ParameterRecordsAreCopiedWholeAndReplaceTheOldOnes)
{
    TPROFINET_Submodule submodule;
    // The submodule starts empty, so this checks a plain copy into a fresh list.
    submodule.CopySubmoduleParamGroupList(Sample_Records());
    Expect_Same_Records(submodule.ParametersList, Sample_Records());

    TPROFINET_Subslot subslot;
    // The subslot's list gets a changed group name beforehand. Passing the check below shows the
    // copy replaced the old group rather than appending to it or merging with it.
    subslot.ParametersList = Sample_Records();
    subslot.ParametersList[0].FGroupName = "old";
    subslot.CopySubmoduleParamGroupList(submodule.ParametersList);
    Expect_Same_Records(subslot.ParametersList, Sample_Records());

    // A deep copy: the user's values in the subslot leave the description's untouched.
    subslot.ParametersList[0].Parameters_List[0].FValue = "1";
    // Changing a nested discrete entry as well checks that the copy reaches down into the discrete
    // lists, not just the parameter level.
    subslot.ParametersList[0].Parameters_List[0].DiscreteList[0].FText = "changed";
    Expect_Same_Records(submodule.ParametersList, Sample_Records());

    // Copying a list onto itself keeps it.
    subslot.CopySubmoduleParamGroupList(subslot.ParametersList);
    EXPECT_EQ(subslot.ParametersList.size(), 1u);
    // The "1" set above survives, so the list was not cleared before it was read.
    EXPECT_EQ(subslot.ParametersList[0].Parameters_List[0].FValue, "1");
}

TEST(DeviceCopy, SubslotCopiesShareTheSubmodulesAndOwnTheirRecords)
{
    // a and b live on the stack and only their addresses go into the subslot, so the copy can be
    // compared against them by pointer.
    TPROFINET_Submodule a, b;
    a.FID = "A";
    b.FID = "B";
    TPROFINET_Slot source;
    auto subslot = std::make_unique<TPROFINET_Subslot>();
    subslot->FFixed = true;
    subslot->FSubslotNum = 7;
    subslot->FSubSlotName = "Seven";
    subslot->FStartAddIn = 1;
    subslot->FQuantityIn = 2;
    subslot->FStartAddOut = 3;
    subslot->FQuantityOut = 4;
    subslot->FMnemonic = "label";
    subslot->FStatus = true;
    subslot->FWord_Pos = true;
    subslot->SubmodulesList = {&a, &b};
    subslot->SubModNameList = {"a", "b"};
    subslot->Selected_SubModule = &b;
    subslot->ParametersList = Sample_Records();
    source.SubSlotList.push_back(std::move(subslot));

    TPROFINET_Slot target;
    target.SubSlotList.push_back(std::make_unique<TPROFINET_Subslot>());  // replaced
    target.Copy_SubSlot_List(source.SubSlotList);
    // A single entry afterwards shows the placeholder was dropped rather than kept alongside the
    // copy.
    ASSERT_EQ(target.SubSlotList.size(), 1u);
    const TPROFINET_Subslot& copy = *target.SubSlotList[0];
    const TPROFINET_Subslot& original = *source.SubSlotList[0];
    // A new subslot object is made, even though its submodule pointers stay the same as the
    // original's.
    EXPECT_NE(&copy, &original);
    EXPECT_TRUE(copy.FFixed);
    EXPECT_EQ((std::vector{copy.FSubslotNum, copy.FStartAddIn, copy.FQuantityIn, copy.FStartAddOut, copy.FQuantityOut}),
              (std::vector{7, 1, 2, 3, 4}));
    EXPECT_EQ(copy.FSubSlotName, "Seven");
    EXPECT_EQ(copy.FMnemonic, "label");
    EXPECT_TRUE(copy.FStatus);
    EXPECT_TRUE(copy.FWord_Pos);
    EXPECT_EQ(copy.Selected_SubModule, &b);  // within one device the submodules are shared
    EXPECT_EQ(copy.SubmodulesList, (std::vector<TPROFINET_Submodule*>{&a, &b}));
    EXPECT_EQ(copy.SubModNameList, (Texts{"a", "b"}));
    EXPECT_EQ(copy.GetIndexSubmodule("b"), -1);  // looks at the submodules' names, not the list's
    Expect_Same_Records(copy.ParametersList, Sample_Records());
    // Distinct addresses of the first group show the records were copied, not shared between the
    // two subslots.
    EXPECT_NE(&copy.ParametersList[0], &original.ParametersList[0]);

    // Onto itself: the list stays (a free-then-copy would lose it).
    target.Copy_SubSlot_List(target.SubSlotList);
    ASSERT_EQ(target.SubSlotList.size(), 1u);
    // The name shows the entry still holds the copied subslot rather than a default one.
    EXPECT_EQ(target.SubSlotList[0]->FSubSlotName, "Seven");
}

TEST(DeviceCopy, ClearRoutinesEmptyTheirLists)
{
    // Each clear routine is checked on its own level, from the innermost discrete list up to the
    // whole device.
    TParametersGroupList records = Sample_Records();
    records[0].Parameters_List[0].Clear_DiscreteList();
    EXPECT_TRUE(records[0].Parameters_List[0].DiscreteList.empty());
    EXPECT_TRUE(records[0].Parameters_List[0].DiscreteSL.empty());
    records[0].Clear_Parameters_List();
    EXPECT_TRUE(records[0].Parameters_List.empty());

    TPROFINET_Device device = Modular_Head();
    TPROFINET_Slot& slot = *device.SlotList[0];
    // The subslot's records are cleared first and then the whole subslot list, so both routines
    // are checked on a slot taken from a built device.
    slot.SubSlotList[0]->Clear_SubmoduleParamGroup_List();
    EXPECT_TRUE(slot.SubSlotList[0]->ParametersList.empty());
    slot.Clear_SubSlot_List();
    EXPECT_TRUE(slot.SubSlotList.empty());
    device.SubmoduleList[0]->Clear_SubmoduleParamGroup_List();
    EXPECT_TRUE(device.SubmoduleList[0]->ParametersList.empty());

    // Clear_Device_Model empties the lists the device builds, the Own lists of adopted copies and
    // the offered update times.
    device.Clear_Device_Model();
    EXPECT_TRUE(device.SlotList.empty());
    EXPECT_TRUE(device.ModulesList.empty());
    EXPECT_TRUE(device.SubmoduleList.empty());
    EXPECT_TRUE(device.OwnModules.empty());
    EXPECT_TRUE(device.OwnSubmodules.empty());
    EXPECT_TRUE(device.UpdateTimeVal.empty());
}

TEST(DeviceCopy, ChoosingModulesAndSubmodules)
{
    TPROFINET_Device device = Modular_Head();
    TPROFINET_Slot& slot1 = *device.SlotList[1];
    // The asserted number guards the index choices below: SlotList[1] must hold slot number 1.
    ASSERT_EQ(slot1.FSlotNum, 1);
    slot1.Select_Module(slot1.ModulesList[0]);  // Module AB
    // Choosing the module fills the slot with that module's subslots, which this description
    // numbers 1, 2 and 4.
    EXPECT_EQ(Subslot_Numbers(slot1.SubSlotList), (std::vector<int32_t>{1, 2, 4}));
    TPROFINET_Subslot& two = *slot1.SubSlotList[1];
    two.Select_Submodule(two.SubmodulesList[1]);
    EXPECT_EQ(Selected_Id(two), "SM_OUT");
    // A null submodule clears the selection and, with it, the subslot's parameter records.
    two.Select_Submodule(nullptr);
    EXPECT_EQ(Selected_Id(two), "(none)");
    EXPECT_TRUE(two.ParametersList.empty());
    // A null module empties the subslot list as well as the selection.
    slot1.Select_Module(nullptr);
    EXPECT_TRUE(slot1.SubSlotList.empty());
    EXPECT_EQ(slot1.Selected_Module, nullptr);
}

// A device copy owns its own modules and submodules, and every reference of its slots and
// subslots points into the copy, so it outlives the original.
TEST(DeviceCopy, CopiedDeviceRepointsItsReferencesIntoItsOwnLists)
{
    // The original lives on the heap so it can be destroyed before the copy is checked.
    auto original = std::make_unique<TPROFINET_Device>(Modular_Head());
    original->FNameOfStation = "station";
    original->FIPAddress = "192.168.1.5";
    original->FNewSessionSPI = true;
    original->FUpdateTime = 4;
    original->FAnswerTime = 7;
    original->SlotList[1]->FMnemonic = "slot label";
    // Choosing ModulesList[1] of slot 1 gives the copy a non-default selection to carry over.
    original->SlotList[1]->Select_Module(original->SlotList[1]->ModulesList[1]);
    // A module copy an editor handed over, selected in slot 3.
    TPROFINET_Slot& slot3 = *original->SlotList[3];
    // Adopt_Module returns the pointer the device now holds for the handed-over copy. The slot's
    // allowed list is narrowed to that pointer, so the copy must repoint both the allowed list and
    // the selection to its own adopted module.
    TPROFINET_Module* adopted = original->Adopt_Module(slot3.Selected_Module->Copy_Module());
    slot3.ModulesList = {adopted};
    slot3.Select_Module(adopted);
    slot3.SubSlotList[0]->ParametersList[0].Parameters_List[0].FValue = "16";

    TPROFINET_Device copy(*original);
    // The numbers and counts are taken before the reset, because the original cannot be read
    // afterwards.
    const std::vector<int32_t> slots = Slot_Numbers(*original);
    // The counts add the built lists and the Own lists, since adopted modules live in the latter.
    const size_t module_count = original->ModulesList.size() + original->OwnModules.size();
    const size_t submodule_count = original->SubmoduleList.size() + original->OwnSubmodules.size();
    original.reset();  // nothing of the copy may point into it now (the sanitizer build checks)

    Expect_References_Owned(copy);
    EXPECT_EQ(Slot_Numbers(copy), slots);
    EXPECT_EQ(copy.ModulesList.size() + copy.OwnModules.size(), module_count);
    EXPECT_EQ(copy.SubmoduleList.size() + copy.OwnSubmodules.size(), submodule_count);
    EXPECT_EQ(copy.FNameOfStation, "station");
    EXPECT_EQ(copy.FIPAddress, "192.168.1.5");
    EXPECT_TRUE(copy.FNewSessionSPI);
    EXPECT_EQ(copy.FUpdateTime, 4);
    EXPECT_EQ(copy.FAnswerTime, 7);
    // The minimum interval of 32 and the nine update times come from the description, not from
    // anything set above.
    EXPECT_EQ(copy.FMinDevInterval, 32);
    EXPECT_EQ(copy.UpdateTimeVal.size(), 9u);
    EXPECT_EQ(copy.SlotList[1]->FMnemonic, "slot label");
    EXPECT_EQ(copy.SlotList[1]->Selected_Module->FID, "M_A");
    EXPECT_EQ(copy.SlotList[3]->Selected_Module, copy.SlotList[3]->ModulesList[0]);
    EXPECT_EQ(copy.SlotList[3]->SubSlotList[0]->ParametersList[0].Parameters_List[0].FValue, "16");
    EXPECT_EQ(Selected_Id(*copy.SlotList[3]->SubSlotList[0]), "VSM_FIX");
    // Every allowed module of every slot must still be readable after the original is gone.
    for (const auto& slot : copy.SlotList)
        for (const auto* module : slot->ModulesList) EXPECT_FALSE(module->FID.empty());
    EXPECT_EQ(copy.FGSDML->FGSDML_FileName, "modular_device.xml");  // the description is shared

    // Assignment copies as well, and a copy changed afterwards leaves its source alone.
    TPROFINET_Device assigned;
    // Assignment onto a default-built device, rather than construction, so the assignment path
    // gets the same owned-references check.
    assigned = copy;
    Expect_References_Owned(assigned);
    assigned.SlotList[2]->SubSlotList[0]->FMnemonic = "changed";
    assigned.ModulesList[0]->FName = "renamed";
    // The copy keeps its empty mnemonic and its module name, so the assigned device shares neither
    // subslots nor modules with it.
    EXPECT_EQ(copy.SlotList[2]->SubSlotList[0]->FMnemonic, "");
    EXPECT_EQ(copy.ModulesList[0]->FName, "Module AB");
}

}  // namespace
