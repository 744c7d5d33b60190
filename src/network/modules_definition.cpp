/*
 * Builds a working copy of one device's slots, turns it into rows for the slot/module table and
 * the parameter table, applies the user's edits to the working objects and finally writes the
 * result back into the device. Prepare_Temp_Data has to run first: it fills SlotList, whose
 * allowed-module pointers refer into module_copies_, so the two are always cleared and filled
 * together. A table row is mapped back to its working slot and subslot through Row_Target, changed
 * through the Choose_ and Set_ functions, and shown again by rebuilding the rows.
 * Commit_Modules_Definition swaps a chosen working copy for the device's own module at the same
 * position.
 */
#include "network/modules_definition.h"

#include "common/converters.h"
#include "common/number_rule.h"

namespace {

std::string Number_Text(int32_t n) { return std::to_string(n); }

}  // namespace

// The subslot cell is written as number, " - ", name, so cutting at the first blank leaves the
// number: "5 - In" gives "5".
std::string DeleteDescFromSubSlotIndex(std::string_view text)
{
    const size_t blank = text.find(' ');
    return Trim(blank == std::string_view::npos ? text : text.substr(0, blank));
}

// Searches the module's template subslots; Row_Target reuses the position as an index into the
// slot's own SubSlotList, so both lists have to keep the same order.
int GetSubslotIndex(int32_t subslot_num, const TPROFINET_Module* module)
{
    if (!module) return -1;
    for (size_t i = 0; i < module->SubslotsList.size(); ++i)
        if (module->SubslotsList[i]->FSubslotNum == subslot_num) return static_cast<int>(i);
    return -1;
}

void TModules_Definition::Prepare_Temp_Data(TPROFINET_Device& device)
{
    SlotList.clear();  // the slots point into the module copies: they go first
    module_copies_.clear();
    Device = &device;
    for (const auto& source : device.SlotList) {
        auto slot = std::make_unique<TPROFINET_Slot>();
        slot->FFixed = source->FFixed;
        slot->FSlotNum = source->FSlotNum;
        slot->FMnemonic = source->FMnemonic;
        slot->ModNameList = source->ModNameList;
        // This is still the device's own module, not one of the copies made below;
        // Commit_Modules_Definition finds no copy equal to it and keeps it, while a module picked
        // later through Choose_Module is a copy and is mapped back by position.
        slot->Selected_Module = source->Selected_Module;
        // Each slot gets its own copies of its allowed modules, owned by module_copies_; the slot
        // holds only raw pointers to them.
        for (const TPROFINET_Module* allowed : source->ModulesList) {
            module_copies_.push_back(allowed->Copy_Module());
            slot->ModulesList.push_back(module_copies_.back().get());
        }
        slot->Copy_SubSlot_List(source->SubSlotList);
        SlotList.push_back(std::move(slot));
    }
}

int TModules_Definition::GetSlotIndex(int32_t slot_num) const
{
    for (size_t i = 0; i < SlotList.size(); ++i)
        if (SlotList[i]->FSlotNum == slot_num) return static_cast<int>(i);
    return -1;
}

// A slot with a selected module and subslots gives one row per subslot, each repeating the slot
// and module cells; any other slot gives a single row. A slot with a two-subslot module followed
// by an empty slot gives three rows.
std::vector<TSlot_Row> TModules_Definition::Compile_Def_Val_Table() const
{
    std::vector<TSlot_Row> rows;
    for (const auto& slot_ptr : SlotList) {
        const TPROFINET_Slot& slot = *slot_ptr;
        const TPROFINET_Module* module = slot.Selected_Module;

        // Every cell empty and read-only but the slot number and the module choice.
        TSlot_Row slot_row;
        slot_row.Read_Only.fill(true);
        slot_row.Cells[Col_Slot] = Number_Text(slot.FSlotNum);
        // Both flag columns read "N" unless a selected submodule sets them below.
        slot_row.Cells[Col_Map_Only_Data] = slot_row.Cells[Col_Different_Word] = "N";
        // A fixed slot offers no module list and keeps its module cell read-only.
        slot_row.Module_Choice = !slot.FFixed;
        slot_row.Read_Only[Col_Module] = slot.FFixed;
        if (module) {
            slot_row.Cells[Col_Module] = module->FName;
            slot_row.Cells[Col_Module_Desc] = module->FInfo;
        }
        // A module without subslots keeps one row, so its choice can still be changed.
        if (!module || slot.SubSlotList.empty()) {
            rows.push_back(slot_row);
            continue;
        }
        for (const auto& subslot_ptr : slot.SubSlotList) {
            const TPROFINET_Subslot& subslot = *subslot_ptr;
            const TPROFINET_Submodule* submodule = subslot.Selected_SubModule;
            // Starting from slot_row puts the slot number in cell 0 of every subslot row, which
            // Row_Target needs to find the slot again.
            TSlot_Row row = slot_row;
            row.Cells[Col_Subslot] = Number_Text(subslot.FSubslotNum) + " - " + subslot.FSubSlotName;
            row.Submodule_Choice = !subslot.FFixed;
            row.Read_Only[Col_Submodule] = subslot.FFixed;
            row.Cells[Col_Mnemonic] = subslot.FMnemonic;
            // The mnemonic stays editable even on a subslot without submodule.
            row.Read_Only[Col_Mnemonic] = false;
            if (submodule) {
                row.Cells[Col_Submodule] = submodule->FName;
                row.Cells[Col_Submodule_Desc] = submodule->FInfo;
                row.Cells[Col_Address_In] = Number_Text(subslot.FStartAddIn);
                row.Cells[Col_Quantity_In] = Number_Text(subslot.FQuantityIn);
                row.Cells[Col_Address_Out] = Number_Text(subslot.FStartAddOut);
                row.Cells[Col_Quantity_Out] = Number_Text(subslot.FQuantityOut);
                row.Cells[Col_Map_Only_Data] = subslot.FStatus ? "Y" : "N";
                row.Cells[Col_Different_Word] = subslot.FWord_Pos ? "Y" : "N";
                row.Cells[Col_Input] = Number_Text(submodule->FDataLenIn);
                row.Cells[Col_Output] = Number_Text(submodule->FDataLenOut);
                // Mapping and flag cells become editable only when a submodule is selected;
                // without one they stay empty and read-only.
                for (int col : {Col_Address_In, Col_Quantity_In, Col_Address_Out, Col_Quantity_Out, Col_Map_Only_Data,
                                Col_Different_Word})
                    row.Read_Only[col] = false;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

TModules_Definition::TRow_Target TModules_Definition::Row_Target(std::string_view slot_cell,
                                                                 std::string_view subslot_cell) const
{
    TRow_Target target;
    // The slot is found by the number in cell 0, the first slot with that number winning.
    const int slot_index = GetSlotIndex(Number_Rule(slot_cell, -1));
    if (slot_index < 0) return target;
    target.Slot = SlotList[static_cast<size_t>(slot_index)].get();
    // Without a selected module GetSubslotIndex returns -1 and the target keeps a null Subslot.
    const int subslot_index =
        GetSubslotIndex(Number_Rule(DeleteDescFromSubSlotIndex(subslot_cell), -1), target.Slot->Selected_Module);
    // The template position is used only when the slot actually holds that many subslots.
    if (subslot_index >= 0 && static_cast<size_t>(subslot_index) < target.Slot->SubSlotList.size())
        target.Subslot = target.Slot->SubSlotList[static_cast<size_t>(subslot_index)].get();
    return target;
}

std::vector<std::string> TModules_Definition::Module_Choices(const TPROFINET_Slot* slot)
{
    // The leading empty entry is the "no module" choice, which Choose_Module turns into clearing
    // the slot.
    std::vector<std::string> items{""};
    if (slot) items.insert(items.end(), slot->ModNameList.begin(), slot->ModNameList.end());
    return items;
}

std::vector<std::string> TModules_Definition::Submodule_Choices(const TPROFINET_Subslot* subslot)
{
    std::vector<std::string> items{""};
    if (subslot) items.insert(items.end(), subslot->SubModNameList.begin(), subslot->SubModNameList.end());
    return items;
}

void TModules_Definition::Choose_Module(TPROFINET_Slot& slot, std::string_view name)
{
    // An empty name or one not found selects nothing.
    const int index = name.empty() ? -1 : slot.GetIndexModule(name);
    slot.Select_Module(index < 0 ? nullptr : slot.ModulesList[static_cast<size_t>(index)]);
}

void TModules_Definition::Choose_Submodule(TPROFINET_Subslot& subslot, std::string_view name)
{
    const int index = name.empty() ? -1 : subslot.GetIndexSubmodule(name);
    subslot.Select_Submodule(index < 0 ? nullptr : subslot.SubmodulesList[static_cast<size_t>(index)]);
}

void TModules_Definition::Set_Subslot_Text(TPROFINET_Subslot& subslot, int col, const std::string& text)
{
    // Numbers that Number_Rule cannot read are stored as 0; any other column is ignored.
    switch (col) {
    case Col_Mnemonic: subslot.FMnemonic = text; break;
    case Col_Address_In: subslot.FStartAddIn = Number_Rule(text, 0); break;
    case Col_Quantity_In: subslot.FQuantityIn = Number_Rule(text, 0); break;
    case Col_Address_Out: subslot.FStartAddOut = Number_Rule(text, 0); break;
    case Col_Quantity_Out: subslot.FQuantityOut = Number_Rule(text, 0); break;
    default: break;
    }
}

std::vector<TParam_Row> TModules_Definition::Parameter_Rows(TPROFINET_Subslot* subslot)
{
    std::vector<TParam_Row> rows;
    if (subslot) {
        for (TParametersGroup& group : subslot->ParametersList) {
            TParam_Row record;
            record.Is_Record = true;
            record.Cells[Col_Param_Name] = group.FGroupName;
            rows.push_back(record);
            for (TParam& param : group.Parameters_List) {
                TParam_Row row;
                // Param points at the parameter inside the subslot's records, so these rows hold
                // only while those records are not replaced.
                row.Param = &param;
                row.Discrete = !param.DiscreteList.empty();
                row.Cells[Col_Param_Name] = param.FName;
                row.Cells[Col_Param_Value] =
                    row.Discrete ? param.GetDiscreteByValue(Number_Rule(param.FValue, 0)) : param.FValue;
                row.Cells[Col_Allowed_Values] = param.FAllowedValues;
                row.Cells[Col_Default_Value] = param.FDefaultValue;
                row.Cells[Col_Param_Mnemonic] = param.FMnemonic;
                rows.push_back(row);
            }
        }
    }
    if (rows.empty()) rows.emplace_back();
    return rows;
}

void TModules_Definition::Set_Param_Value(TParam& param, const std::string& text) { param.FValue = text; }

void TModules_Definition::Choose_Param_Value(TParam& param, std::string_view text)
{
    param.FValue = std::to_string(param.GetValueByDiscrete(text));
}

void Commit_Modules_Definition(TPROFINET_Device& device, const TModules_Definition& work)
{
    // The working slots are matched to the device's by position, so a list of another length
    // commits nothing; an empty device has nothing to commit.
    if (device.SlotList.empty() || work.SlotList.size() != device.SlotList.size()) return;
    for (size_t i = 0; i < device.SlotList.size(); ++i) {
        TPROFINET_Slot& slot = *device.SlotList[i];
        const TPROFINET_Slot& working = *work.SlotList[i];
        TPROFINET_Module* module = working.Selected_Module;
        // Example: if the chosen module equals working.ModulesList[2], the device slot gets its
        // own ModulesList[2]. When nothing matches (null, or the device's module kept from the
        // preparation), the pointer is stored as is.
        for (size_t k = 0; k < working.ModulesList.size() && k < slot.ModulesList.size(); ++k)
            if (working.ModulesList[k] == module) module = slot.ModulesList[k];
        slot.Selected_Module = module;
        slot.Copy_SubSlot_List(working.SubSlotList);
    }
}
