/*
 * Gathers the warnings one compile reports beside its images. For each compiled device it flags
 * parameter values that do not convert, do not fit their data type, or lie outside the allowed
 * values its description gives, and it flags a device whose position lists order its subslots
 * unlike its IO relations. The description's records are searched at most once per subslot, and
 * only when one of its parameters converts cleanly. Compile_Warnings puts the pass's own warnings
 * first, then each device's, in device order.
 */
#include "image/compile_warnings.h"

#include "gsdml/document.h"
#include "image/parameter_encoding.h"
#include "image/profinet_builders.h"

namespace {

std::string device_label(const TCompiled_Device& compiled)
{
    std::string label = Device_Label(compiled.Position, *compiled.Device);
    // The first character of the label is replaced with 'D', because the label opens every warning
    // line built below.
    label[0] = 'D';
    return label;
}

std::string slot_subslot(const TNetwork_Slot& slot, const TNetwork_Subslot& subslot)
{
    return std::to_string(slot.SlotNumber) + "." + std::to_string(subslot.SubslotNumber);
}

// ---- parameter values -------------------------------------------------------------------------

template <class TList>
const TRecordDataList* in_virtual_submodules(const TList* list, const std::string& id)
{
    // Returns the first virtual submodule whose FID equals the id; a null list or no match gives
    // null.
    if (list)
        for (const auto& submodule : list->VirtualSubmoduleItelList)
            if (submodule.FID == id) return submodule.RecordDataList.get();
    return nullptr;
}

const TRecordDataList* in_system_submodules(const TSystemDefinedSubmoduleList* list, const std::string& id)
{
    if (!list) return nullptr;
    // The interface submodule is checked before the ports, so an id shared by both gets the
    // interface's records.
    if (list->InterfaceSubmoduleItem.FID == id) return list->InterfaceSubmoduleItem.RecordDataList.get();
    for (const auto& port : list->PortSubmoduleItemList)
        if (port.FID == id) return &port.RecordDataList;
    return nullptr;
}

// The description's records of the submodule a subslot holds: the access point's own and system
// submodules, the module's, or a pluggable one. Null when the description has no such submodule.
const TRecordDataList* described_records(const TCompiled_Device& compiled, const TNetwork_Slot& slot,
                                         const TNetwork_Subslot& subslot)
{
    const auto& process = compiled.GSDML->ProfileBody.ApplicationProcess;
    const std::string& id = subslot.Submodule_ID;
    // The search order is the access point, then the slot's module, then the pluggable submodule
    // list, and the first match wins. An id found both under the access point and in the submodule
    // list therefore takes the access point's records.
    if (process.DeviceAccessPointList)
        if (const TDeviceAccessPointItem* dap = process.DeviceAccessPointList->Get_DeviceAccessPointItem(
                compiled.Device->DeviceName, compiled.Device->DeviceCategoryRef, *compiled.GSDML)) {
            if (const auto* records = in_virtual_submodules(dap->VirtualSubmoduleList.get(), id)) return records;
            if (const auto* records = in_system_submodules(dap->SystemDefinedSubmoduleList.get(), id)) return records;
        }
    if (process.ModuleList)
        if (const TModuleItem* module = process.ModuleList->Get_ModuleItem(slot.Module_ID))
            if (const auto* records = in_virtual_submodules(module->VirtualSubmoduleList.get(), id)) return records;
    if (process.SubmoduleList)
        if (const TSubmoduleEntry* entry = process.SubmoduleList->Get_SubmoduleItem(id)) {
            // A pluggable entry is either a submodule or a port. A port holds its record list by
            // value, so its address is returned.
            if (const TSubmoduleItemBase* submodule = entry->As_Submodule()) return submodule->RecordDataList.get();
            if (const TPortSubmoduleItemBase* port = entry->As_Port()) return &port->RecordDataList;
        }
    return nullptr;
}

// The allowed values the description gives the group's j-th parameter; empty when it gives none
// or the stored parameter is no longer the one the description has there.
std::string allowed_values(const TRecordDataList* records, const TNetwork_ParamGroup& group, size_t j)
{
    if (!records) return {};
    // Only the first record whose index equals the group's index is examined; a later record with
    // the same index is never reached.
    for (const TParameterRecordDataItem& record : records->ParameterRecordDataItemList) {
        if (record.FIndex_ != group.Index) continue;
        if (j >= record.RecordDataReferenceList.size()) return {};
        const TRecordDataReference& ref = record.RecordDataReferenceList[j];
        const TNetwork_Param& param = group.Params[j];
        // Offset, bit and type must all match the description's j-th reference. For example, a
        // stored byte 2, bit 0 parameter of type Unsigned16 against a reference of byte 2, bit 0,
        // Unsigned8 gives an empty text, and then no range check is made.
        const bool same = static_cast<int64_t>(ref.FByteOffset) == param.ByteOffset &&
                          ref.FBitOffset == param.BitOffset && ref.FDataType == param.DataType;
        return same ? ref.FAllowedValues : std::string();
    }
    return {};
}

void parameter_warnings(const TCompiled_Device& compiled, std::vector<std::string>& warnings)
{
    for (const TNetwork_Slot& slot : compiled.Device->Slots)
        for (const TNetwork_Subslot& subslot : slot.Subslots) {
            // These two stay per subslot so the description is searched lazily. A subslot whose
            // every parameter fails to convert or fit never searches at all.
            const TRecordDataList* records = nullptr;
            bool looked_up = false;
            for (const TNetwork_ParamGroup& group : subslot.Groups)
                for (size_t j = 0; j < group.Params.size(); ++j) {
                    const TNetwork_Param& param = group.Params[j];
                    std::string why;
                    switch (Parameter_Value_Problem(param)) {
                    case TValue_Problem::Does_Not_Convert:
                        why = "does not convert to " + param.DataType + "; it is not written";
                        break;
                    case TValue_Problem::Does_Not_Fit:
                        why = "does not fit " + param.DataType + "; only its low bits are written";
                        break;
                    case TValue_Problem::None: {
                        if (!looked_up) {
                            records = described_records(compiled, slot, subslot);
                            looked_up = true;
                        }
                        const std::string allowed = allowed_values(records, group, j);
                        // An empty allowed text means the description sets no limit, so no warning
                        // is given.
                        if (!allowed.empty() && !Within_Allowed_Values(param, allowed))
                            why = "lies outside the allowed values \"" + allowed + "\"";
                        break;
                    }
                    }
                    if (why.empty()) continue;
                    // An empty Value means the default is what gets written, so the message quotes
                    // the default. A typical line reads: D…, subslot 1.2, record 100, parameter
                    // "X": the value "300" does not fit Unsigned8; only its low bits are written.
                    const bool from_default = param.Value.empty();
                    warnings.push_back(device_label(compiled) + ", subslot " + slot_subslot(slot, subslot) + ", record " +
                                       std::to_string(group.Index) + ", parameter \"" + param.Name + "\": the " +
                                       (from_default ? "default value \"" + param.DefaultValue : "value \"" + param.Value) +
                                       "\" " + why + ".");
                }
        }
}

// ---- frame order ------------------------------------------------------------------------------

std::string subslot_list(const std::vector<std::string>& names)
{
    std::string text;
    // Names are joined with ", "; an empty list reads "(none)".
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(none)" : text;
}

// The converter lays a device's data out by its position lists; the device sends it in the order
// of its IO relations. When the two differ, the data lands in other places than the map shows.
void frame_order_warning(const TCompiled_Device& compiled, std::vector<std::string>& warnings)
{
    const TNetwork_Device& device = *compiled.Device;
    // The offsets object is scratch. The master rule is built here only to read the order of its
    // placements.
    TData_Offsets offsets;
    std::vector<std::string> positions, frame;
    for (const TSubslot_Placement& p : Build_Master_Rule(device, offsets).Placements)
        positions.push_back(slot_subslot(device.Slots[p.Slot_Index], device.Slots[p.Slot_Index].Subslots[p.Subslot_Index]));
    for (const TFramed_Subslot& f : Frame_Order(device)) frame.push_back(slot_subslot(*f.Slot, *f.Subslot));
    // Vectors compare by length and element by element. For example, positions 1.1, 2.1 against
    // frame 2.1, 1.1 differ, so one warning is added.
    if (positions == frame) return;
    warnings.push_back(device_label(compiled) + ": the converter's position lists take its subslots in the order " +
                       subslot_list(positions) + ", but its IO relations frame them as " + subslot_list(frame) +
                       "; its data may land in other places than the I/O map shows.");
}

}  // namespace

std::vector<std::string> Device_Warnings(const TCompiled_Device& compiled)
{
    std::vector<std::string> warnings;
    // Parameter warnings come before the frame order warning in each device's list.
    parameter_warnings(compiled, warnings);
    frame_order_warning(compiled, warnings);
    return warnings;
}

std::vector<std::string> Compile_Warnings(const TPROFINET_Pass& pass)
{
    // The pass's warnings are copied first, so device-left-out messages lead the list.
    std::vector<std::string> warnings = pass.Warnings;
    for (const TCompiled_Device& compiled : pass.Devices) {
        std::vector<std::string> device = Device_Warnings(compiled);
        warnings.insert(warnings.end(), device.begin(), device.end());
    }
    return warnings;
}
