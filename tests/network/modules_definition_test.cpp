/*
 * Tests the editing of a device's modules through working copies: Prepare_Temp_Data copies the
 * device's slots into a TModules_Definition, and Choose_Module, Choose_Submodule and the text and
 * parameter setters change only those copies. Commit_Modules_Definition then writes them back to
 * the device. Compile_Def_Val_Table and Parameter_Rows turn the copies into table rows, and
 * Row_Target maps a row's slot and subslot texts back to the objects they show. Device state is
 * compared as rendered network file text, so any change anywhere in a device shows up as a
 * different string.
 */
#include <gtest/gtest.h>

#include "network/modules_definition.h"
#include "network/network_file.h"
#include "network_test_support.h"

using namespace network_test;
using device_test::Selected_Id;

namespace {

// Renders the network file text for a list holding only this device, so two device states can be
// compared as one string.
std::string File_Text(const TPROFINET_Device& device)
{
    TDevice_List list;
    list.push_back(device);
    return PROFINET_Network_Text(list);
}

// The rows of the table for one slot number.
std::vector<TSlot_Row> Rows_Of(const std::vector<TSlot_Row>& rows, const std::string& slot)
{
    // Compares the slot cell as exact text, so "2" does not pick up the rows of slot "12"; the
    // rows keep table order, which the tests index as subslot order.
    std::vector<TSlot_Row> found;
    for (const TSlot_Row& row : rows)
        if (row.Cells[Col_Slot] == slot) found.push_back(row);
    return found;
}

TPROFINET_Subslot* Target(const TModules_Definition& work, const TSlot_Row& row)
{
    // Goes through the row's texts, as a table row would, instead of indexing SlotList; the result
    // is null when no subslot matches those texts.
    return work.Row_Target(row.Cells[Col_Slot], row.Cells[Col_Subslot]).Subslot;
}

TEST(Modules_Definition, Edits_Work_On_Copies_Until_The_Commit)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    const std::string before = File_Text(device);
    {
        TModules_Definition work;
        work.Prepare_Temp_Data(device);
        ASSERT_EQ(work.SlotList.size(), device.SlotList.size());
        TModules_Definition::Choose_Module(*work.SlotList[1], "Module AB");
        TModules_Definition::Choose_Module(*work.SlotList[2], "");
        TPROFINET_Subslot& fixed = *work.SlotList[4]->SubSlotList[0];
        fixed.FStatus = true;
        TModules_Definition::Set_Param_Value(fixed.ParametersList[0].Parameters_List[1], "abc");
        EXPECT_EQ(File_Text(device), before);  // Cancel: the device is as it was
    }
    EXPECT_EQ(File_Text(device), before);
    // Whatever the device points to must belong to the device itself, not to the destroyed working
    // copies.
    device_test::Expect_References_Owned(device);
}

TEST(Modules_Definition, Ok_Commits_Every_Choice_And_The_Device_Refers_Only_To_Its_Own_Objects)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    std::string committed;
    {
        TModules_Definition work;
        work.Prepare_Temp_Data(device);
        TPROFINET_Slot& slot_1 = *work.SlotList[1];
        TModules_Definition::Choose_Module(slot_1, "Module AB");
        ASSERT_EQ(slot_1.SubSlotList.size(), 3u);  // 1, 2 and 4, copied from the module's templates
        TPROFINET_Subslot& second = *slot_1.SubSlotList[1];
        TModules_Definition::Choose_Submodule(second, "Output 2 bytes");
        second.FWord_Pos = true;
        TModules_Definition::Set_Subslot_Text(second, Col_Mnemonic, "pump");
        // The hex text "0x10" arrives as 16, and the text "many" below arrives as 0 (see the
        // checks on FStartAddIn and FQuantityIn).
        TModules_Definition::Set_Subslot_Text(second, Col_Address_In, "0x10");
        TModules_Definition::Set_Subslot_Text(second, Col_Quantity_In, "many");
        TPROFINET_Subslot& fixed = *work.SlotList[4]->SubSlotList[0];
        // A discrete parameter is chosen by its display text; the stored value is the number
        // behind it, "16" here, as the check near the end of this test shows.
        TModules_Definition::Choose_Param_Value(fixed.ParametersList[0].Parameters_List[0], "Sixteen");
        TModules_Definition::Set_Param_Value(fixed.ParametersList[0].Parameters_List[1], "abc");  // stored as typed
        Commit_Modules_Definition(device, work);
        committed = File_Text(device);
    }
    // Slot 5 holds the fixed module; its virtual subslot 2 comes first.
    ASSERT_EQ(device.SlotList[4]->SubSlotList[0]->FSubslotNum, 2);
    // The working copies are gone: what the device refers to must still be there.
    device_test::Expect_References_Owned(device);
    // The text taken before the working copies went out of scope must match the text now, so
    // nothing committed depended on them.
    EXPECT_EQ(File_Text(device), committed);
    const TPROFINET_Slot& slot_1 = *device.SlotList[1];
    // The selection must point into the device's own ModulesList, not at the module object of a
    // working copy.
    EXPECT_EQ(slot_1.Selected_Module, slot_1.ModulesList[0]);
    const TPROFINET_Subslot& second = *slot_1.SubSlotList[1];
    EXPECT_EQ(Selected_Id(second), "SM_OUT");
    EXPECT_TRUE(second.FWord_Pos);
    EXPECT_EQ(second.FMnemonic, "pump");
    EXPECT_EQ(second.FStartAddIn, 16);
    EXPECT_EQ(second.FQuantityIn, 0);
    const TParam& mode = device.SlotList[4]->SubSlotList[0]->ParametersList[0].Parameters_List[0];
    EXPECT_EQ(mode.FValue, "16");
    EXPECT_EQ(device.SlotList[4]->SubSlotList[0]->ParametersList[0].Parameters_List[1].FValue, "abc");
}

// Each option and mapping number with a value of its own, so that no two can be mixed up on the
// way from the table to the device, the file and back.
TEST(Modules_Definition, Options_And_Mapping_Numbers_Keep_Their_Own_Columns)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    TModules_Definition work;
    work.Prepare_Temp_Data(device);
    TPROFINET_Slot& slot_2 = *work.Row_Target("2", "").Slot;
    ASSERT_EQ(slot_2.Selected_Module->FName, "Module AB");
    TModules_Definition::Choose_Submodule(*slot_2.SubSlotList[1], "Output 2 bytes");
    TPROFINET_Subslot& first = *slot_2.SubSlotList[0];
    TPROFINET_Subslot& second = *slot_2.SubSlotList[1];
    first.FStatus = true;  // Map Only Data only
    second.FWord_Pos = true;  // Different Word only
    // The four numbers differ (1 to 4), so a value written to the wrong column or attribute shows
    // up as a mismatch.
    const std::pair<int, const char*> numbers[] = {
        {Col_Address_In, "1"}, {Col_Quantity_In, "2"}, {Col_Address_Out, "3"}, {Col_Quantity_Out, "4"}};
    for (const auto& [col, text] : numbers) TModules_Definition::Set_Subslot_Text(first, col, text);

    // The same checks run on the working table, and then on a table rebuilt from the saved and
    // reloaded file, proving that the values survive both directions.
    const auto check = [&](const std::vector<TSlot_Row>& rows) {
        const auto slot = Rows_Of(rows, "2");
        ASSERT_EQ(slot.size(), 3u);
        for (const auto& [col, text] : numbers) EXPECT_EQ(slot[0].Cells[col], text) << col;
        // Map Only Data and Different Word are shown as "Y" or "N" and are set on different
        // subslots, so that swapping the two flags fails.
        EXPECT_EQ(slot[0].Cells[Col_Map_Only_Data], "Y");
        EXPECT_EQ(slot[0].Cells[Col_Different_Word], "N");
        EXPECT_EQ(slot[1].Cells[Col_Map_Only_Data], "N");
        EXPECT_EQ(slot[1].Cells[Col_Different_Word], "Y");
    };
    check(work.Compile_Def_Val_Table());

    Commit_Modules_Definition(device, work);
    const std::string text = File_Text(device);
    EXPECT_NE(text.find("StartAddIn=\"1\" QuantityIn=\"2\" StartAddOut=\"3\" QuantityOut=\"4\" Status=\"Y\" "
                        "Word_Pos=\"N\""),
              std::string::npos)
        << text;
    // The second subslot had no numbers typed, so its four numbers are written as "0" and only its
    // Word_Pos is "Y".
    EXPECT_NE(text.find("StartAddIn=\"0\" QuantityIn=\"0\" StartAddOut=\"0\" QuantityOut=\"0\" Status=\"N\" "
                        "Word_Pos=\"Y\""),
              std::string::npos)
        << text;
    // Reloads the saved text as a new device, so the second table below is built from the file and
    // not from memory.
    TNetwork_Load_Result loaded = project.Load_Text(text);
    ASSERT_EQ(loaded.Devices.size(), 1u);
    TModules_Definition again;
    again.Prepare_Temp_Data(loaded.Devices[0]);
    check(again.Compile_Def_Val_Table());
}

TEST(Modules_Definition, The_Table_Follows_The_Choices)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    TModules_Definition work;
    work.Prepare_Temp_Data(device);
    std::vector<TSlot_Row> rows = work.Compile_Def_Val_Table();

    // The access point's slot: its module is fixed, so are its fixed subslots.
    const auto head = Rows_Of(rows, "0");
    ASSERT_EQ(head.size(), device.SlotList[0]->SubSlotList.size());
    // Subslot cells read as number, " - " and name, e.g. "1 - Head"; Row_Target parses such texts
    // back.
    EXPECT_EQ(head[0].Cells[Col_Subslot], "1 - Head");
    EXPECT_EQ(head[0].Cells[Col_Module], "Modular Head");
    EXPECT_EQ(head[0].Cells[Col_Module_Desc], "Head station");
    EXPECT_EQ(head[0].Cells[Col_Submodule], "Head submodule");
    EXPECT_TRUE(head[0].Read_Only[Col_Module]);
    EXPECT_FALSE(head[0].Module_Choice);
    EXPECT_TRUE(head[0].Read_Only[Col_Submodule]);
    EXPECT_FALSE(head[0].Submodule_Choice);

    // Slot 2 with module AB: subslot 1 holds the 6-byte input submodule.
    auto slot_2 = Rows_Of(rows, "2");
    ASSERT_EQ(slot_2.size(), 3u);
    EXPECT_EQ(slot_2[0].Cells[Col_Submodule], "Input 6 bytes");
    EXPECT_EQ(slot_2[0].Cells[Col_Input], "6");
    EXPECT_EQ(slot_2[0].Cells[Col_Output], "0");
    EXPECT_EQ(slot_2[0].Cells[Col_Map_Only_Data], "N");
    EXPECT_FALSE(slot_2[0].Read_Only[Col_Map_Only_Data]);
    EXPECT_TRUE(slot_2[0].Module_Choice);
    // Subslot 2 offers two submodules and has none chosen: its options cannot be set yet.
    EXPECT_EQ(slot_2[1].Cells[Col_Submodule], "");
    EXPECT_TRUE(slot_2[1].Submodule_Choice);
    EXPECT_TRUE(slot_2[1].Read_Only[Col_Map_Only_Data]);
    EXPECT_TRUE(slot_2[1].Read_Only[Col_Submodule_Desc]);
    EXPECT_FALSE(slot_2[1].Read_Only[Col_Mnemonic]);
    // Each list of choices starts with "", which clears the selection.
    EXPECT_EQ(TModules_Definition::Submodule_Choices(Target(work, slot_2[1])),
              (std::vector<std::string>{"", "Input 6 bytes", "Output 2 bytes"}));

    // The empty module leaves one row showing only the slot number.
    TModules_Definition::Choose_Module(*work.Row_Target("2", "").Slot, "");
    rows = work.Compile_Def_Val_Table();
    slot_2 = Rows_Of(rows, "2");
    ASSERT_EQ(slot_2.size(), 1u);
    // The two option columns are left out because they still show a flag value when no module is
    // chosen.
    for (int col = Col_Subslot; col < Slot_Column_Count; ++col)
        if (col != Col_Map_Only_Data && col != Col_Different_Word) {
            EXPECT_EQ(slot_2[0].Cells[col], "") << col;
        }
    EXPECT_TRUE(slot_2[0].Module_Choice);
    // With no module there is nothing to name, so the mnemonic cell becomes read-only, but the
    // module cell still offers its choices.
    EXPECT_TRUE(slot_2[0].Read_Only[Col_Mnemonic]);
    EXPECT_EQ(TModules_Definition::Module_Choices(work.Row_Target("2", "").Slot),
              (std::vector<std::string>{"", "Module AB"}));

    // A module without subslots still shows its row, so the choice can be undone.
    TModules_Definition::Choose_Module(*work.Row_Target("1", "").Slot, "Module A");
    const auto slot_1 = Rows_Of(work.Compile_Def_Val_Table(), "1");
    ASSERT_EQ(slot_1.size(), 1u);
    EXPECT_EQ(slot_1[0].Cells[Col_Module], "Module A");

    // A device without slots gives no rows.
    TPROFINET_Device empty;
    // Prepare_Temp_Data can be called again on the same object; the later device replaces the
    // earlier copies.
    work.Prepare_Temp_Data(empty);
    EXPECT_TRUE(work.Compile_Def_Val_Table().empty());
}

TEST(Modules_Definition, Another_Submodule_Brings_Its_Own_Empty_Values)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    TModules_Definition work;
    work.Prepare_Temp_Data(device);
    TPROFINET_Subslot& fixed = *work.SlotList[4]->SubSlotList[0];
    // A value set before the switch must not carry over to the parameters of the new submodule.
    fixed.ParametersList[0].Parameters_List[1].FValue = "5";
    TModules_Definition::Choose_Submodule(fixed, "Fixed output");
    EXPECT_EQ(fixed.ParametersList[0].Parameters_List[1].FValue, "");
    // Choosing "" clears the submodule and drops its parameter list; an unknown name also leaves
    // no submodule selected.
    TModules_Definition::Choose_Submodule(fixed, "");
    EXPECT_EQ(fixed.Selected_SubModule, nullptr);
    EXPECT_TRUE(fixed.ParametersList.empty());
    TModules_Definition::Choose_Submodule(fixed, "No such submodule");
    EXPECT_EQ(fixed.Selected_SubModule, nullptr);
}

TEST(Modules_Definition, Parameter_Rows)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    TModules_Definition work;
    work.Prepare_Temp_Data(device);
    // The subslot text "2 - " holds the number with an empty name and still resolves to subslot 2.
    TPROFINET_Subslot* fixed = work.Row_Target("5", "2 - ").Subslot;
    ASSERT_NE(fixed, nullptr);

    // The first row is the parameter record itself (Is_Record), followed by one row for each of
    // its parameters.
    std::vector<TParam_Row> rows = TModules_Definition::Parameter_Rows(fixed);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Is_Record);
    EXPECT_EQ(rows[0].Cells[Col_Param_Name], "Settings");
    // An empty value of a discrete parameter shows the text of value 0.
    EXPECT_EQ(rows[1].Cells, (std::array<std::string, Param_Column_Count>{"Mode", "Off", "0..1 16", "1", ""}));
    EXPECT_TRUE(rows[1].Discrete);
    EXPECT_FALSE(rows[2].Discrete);

    TModules_Definition::Choose_Param_Value(*rows[1].Param, "Sixteen");
    // The mnemonic is set on the parameter directly and read back through the rebuilt rows, so the
    // rows show live values.
    rows[2].Param->FMnemonic = "raw";
    TModules_Definition::Set_Param_Value(*rows[2].Param, "abc");
    rows = TModules_Definition::Parameter_Rows(fixed);
    EXPECT_EQ(rows[1].Cells[Col_Param_Value], "Sixteen");
    EXPECT_EQ(rows[2].Cells[Col_Param_Value], "abc");
    EXPECT_EQ(rows[2].Cells[Col_Param_Mnemonic], "raw");

    // Nothing to show: one empty row.
    for (TPROFINET_Subslot* subslot : {static_cast<TPROFINET_Subslot*>(nullptr), work.SlotList[2]->SubSlotList[0].get()}) {
        rows = TModules_Definition::Parameter_Rows(subslot);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Param, nullptr);
        EXPECT_FALSE(rows[0].Is_Record);
    }
}

TEST(Modules_Definition, Rows_Find_Their_Subslot_Through_Their_Texts)
{
    Project project;
    TPROFINET_Device device = project.Modular();
    TModules_Definition work;
    work.Prepare_Temp_Data(device);
    struct Case {
        const char* slot;
        const char* subslot;
        bool slot_found;
        int subslot_number;  // 0: none
    };
    // Worked cases: "2 - Fixed" parses to 2; " 3 - " starts with a space and gives no subslot; "9
    // - x" names a subslot the slot lacks; "4" is no slot of this device; "0x5" and "0x1" are read
    // as hex and find slot 5, subslot 1.
    const Case cases[] = {
        {"5", "2 - Fixed", true, 2}, {"5", " 3 - ", true, 0}, {"5", "3", true, 3}, {"5", "9 - x", true, 0},
        {"5", "", true, 0},          {"4", "1 - x", false, 0}, {"x", "1", false, 0}, {"0x5", "0x1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " / " + c.subslot);
        const auto target = work.Row_Target(c.slot, c.subslot);
        EXPECT_EQ(target.Slot != nullptr, c.slot_found);
        EXPECT_EQ(target.Subslot ? target.Subslot->FSubslotNum : 0, c.subslot_number);
    }
    const std::pair<const char*, const char*> texts[] = {{"12 - Name", "12"}, {"  7  - x", ""}, {"33", "33"}, {"", ""}};
    // DeleteDescFromSubSlotIndex keeps what comes before " - ": "12 - Name" gives "12", a bare
    // "33" stays "33", and leading spaces, as in "  7  - x", give "".
    for (const auto& [text, expected] : texts) EXPECT_EQ(DeleteDescFromSubSlotIndex(text), expected) << text;
}

}  // namespace
