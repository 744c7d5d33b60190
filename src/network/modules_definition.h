#pragma once
// The modules definition of one device: a working copy of its slots that the user edits, the
// slot/module table and the parameter table built from it, and the commit back into the device.
// Nothing here touches the device until Commit_Modules_Definition.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/profinet_device.h"

// Columns of the slot/module table.
enum TSlot_Column : int {
    Col_Slot = 0,
    Col_Subslot,
    Col_Module,
    Col_Module_Desc,
    Col_Submodule,
    Col_Submodule_Desc,
    Col_Address_In,
    Col_Quantity_In,
    Col_Address_Out,
    Col_Quantity_Out,
    Col_Map_Only_Data,
    Col_Different_Word,
    Col_Input,
    Col_Output,
    Col_Mnemonic,
    Slot_Column_Count,
};

// One data row of the slot/module table.
struct TSlot_Row {
    std::array<std::string, Slot_Column_Count> Cells;
    std::array<bool, Slot_Column_Count> Read_Only{};
    bool Module_Choice = false;     // column 2 offers the slot's modules
    bool Submodule_Choice = false;  // column 4 offers the subslot's submodules
};

// Columns of the parameter table.
enum TParam_Column : int { Col_Param_Name = 0, Col_Param_Value, Col_Allowed_Values, Col_Default_Value, Col_Param_Mnemonic, Param_Column_Count };

// One data row of the parameter table: a record (its name across the row) or one of its parameters.
struct TParam_Row {
    bool Is_Record = false;
    std::array<std::string, Param_Column_Count> Cells;
    TParam* Param = nullptr;  // for a parameter row
    bool Discrete = false;    // the value is chosen from the parameter's texts
};

class TModules_Definition {
public:
    // Frees the previous working slots and copies the device's: the same settings, new copies of
    // the allowed modules, copies of the subslots. The device is kept for the commit.
    void Prepare_Temp_Data(TPROFINET_Device& device);

    TPROFINET_Device* Device = nullptr;
    std::vector<std::unique_ptr<TPROFINET_Slot>> SlotList;

    // Position of the first working slot numbered `slot_num`; -1 when none.
    int GetSlotIndex(int32_t slot_num) const;

    // The rows of the slot/module table, slot by slot.
    std::vector<TSlot_Row> Compile_Def_Val_Table() const;

    // The working slot and subslot a table row addresses through its first two cells; either may be null.
    struct TRow_Target {
        TPROFINET_Slot* Slot = nullptr;
        TPROFINET_Subslot* Subslot = nullptr;
    };
    TRow_Target Row_Target(std::string_view slot_cell, std::string_view subslot_cell) const;

    // The drop-down items of a row: an empty entry, then the allowed names.
    static std::vector<std::string> Module_Choices(const TPROFINET_Slot* slot);
    static std::vector<std::string> Submodule_Choices(const TPROFINET_Subslot* subslot);

    // The first allowed module named `name` becomes the slot's, with copies of its template
    // subslots; any other text leaves the slot without module and subslots.
    static void Choose_Module(TPROFINET_Slot& slot, std::string_view name);
    // The first allowed submodule named `name` becomes the subslot's, with fresh copies of its
    // records; any other text clears the selection and the records.
    static void Choose_Submodule(TPROFINET_Subslot& subslot, std::string_view name);
    // Text typed into column `col` of a subslot's row: the mnemonic or a mapping number.
    static void Set_Subslot_Text(TPROFINET_Subslot& subslot, int col, const std::string& text);

    // The rows of the parameter table for `subslot`: one empty row without records.
    static std::vector<TParam_Row> Parameter_Rows(TPROFINET_Subslot* subslot);
    // A value typed for a parameter without discrete values: kept as typed.
    static void Set_Param_Value(TParam& param, const std::string& text);
    // A discrete text chosen: the value becomes the decimal text of its number.
    static void Choose_Param_Value(TParam& param, std::string_view text);

private:
    std::vector<std::unique_ptr<TPROFINET_Module>> module_copies_;  // the working slots' allowed modules
};

// The text before the first blank, trimmed; the whole text when it has no blank.
std::string DeleteDescFromSubSlotIndex(std::string_view text);
// Position of the first template subslot of `module` numbered `subslot_num`; -1 when none.
int GetSubslotIndex(int32_t subslot_num, const TPROFINET_Module* module);

// OK: each device slot takes the working slot's module and a copy of its subslots (choices,
// options, mnemonics and parameter values). A chosen module is one of the working copies; the
// device then refers to its own module at the same position of the slot's allowed list, so the
// device keeps referring only to objects it owns. Nothing happens when the slot counts differ.
void Commit_Modules_Definition(TPROFINET_Device& device, const TModules_Definition& work);
