#include "image/io_map.h"

#include <algorithm>
#include <memory>

#include "gsdml/document.h"
#include "image/profinet_builders.h"
#include "image/compile_warnings.h"
#include "image/profinet_pass.h"

namespace {

const TSubmoduleItemBase* find_in(const TVirtualSubmoduleList* list, const std::string& id)
{
    if (list)
        for (const auto& submodule : list->VirtualSubmoduleItelList)
            if (submodule.FID == id) return &submodule;
    return nullptr;
}

struct TNames {
    std::string Module;
    std::string Submodule;
};

// Names as the description gives them: the access point in the first slot, else the module; the
// submodule among the module's own, then among the device's pluggable ones, then the interface
// and ports. What the description does not name goes by its ID.
TNames names(const TNetwork_Device& device, const TGSDML& gsdml, size_t slot_index, const TNetwork_Subslot& subslot)
{
    const TNetwork_Slot& slot = device.Slots[slot_index];
    const auto& process = gsdml.ProfileBody.ApplicationProcess;
    TNames out{slot.Module_ID, subslot.Submodule_ID};
    const auto resolved = [&](const std::string& id, std::string& into) {
        if (!id.empty()) into = gsdml.GetString_ExternalTextList(id);
    };

    const TVirtualSubmoduleList* own = nullptr;
    const TSystemDefinedSubmoduleList* system = nullptr;
    if (slot_index == 0) {
        const TDeviceAccessPointItem* dap =
            process.DeviceAccessPointList
                ? process.DeviceAccessPointList->Get_DeviceAccessPointItem(device.DeviceName, device.DeviceCategoryRef,
                                                                           gsdml)
                : nullptr;
        if (dap) {
            resolved(dap->ModuleInfo.FName, out.Module);
            own = dap->VirtualSubmoduleList.get();
            system = dap->SystemDefinedSubmoduleList.get();
        }
    } else if (const TModuleItem* module =
                   process.ModuleList ? process.ModuleList->Get_ModuleItem(slot.Module_ID) : nullptr) {
        resolved(module->ModuleInfo.FName, out.Module);
        own = module->VirtualSubmoduleList.get();
        system = module->SystemDefinedSubmoduleList.get();
    }

    const TSubmoduleItemBase* submodule = find_in(own, subslot.Submodule_ID);
    // A module's own submodule without information of its own goes by the module's name.
    if (submodule && !submodule->ModuleInfo) out.Submodule = out.Module;
    if (!submodule && process.SubmoduleList)
        if (const TSubmoduleEntry* entry = process.SubmoduleList->Get_SubmoduleItem(subslot.Submodule_ID))
            submodule = entry->As_Submodule();
    if (submodule && submodule->ModuleInfo) {
        resolved(submodule->ModuleInfo->FName, out.Submodule);
    } else if (system) {
        if (system->InterfaceSubmoduleItem.FID == subslot.Submodule_ID)
            resolved(system->InterfaceSubmoduleItem.FTextId, out.Submodule);
        for (const auto& port : system->PortSubmoduleItemList)
            if (port.FID == subslot.Submodule_ID) resolved(port.FTextId, out.Submodule);
    }
    return out;
}

}  // namespace

std::vector<uint32_t> Status_Bytes(const TIO_Range& range)
{
    // The status bytes lie before and after the data, never inside it.
    const uint64_t first = range.Rule.Offset, end = first + range.Rule.Quantity;
    const uint64_t data_first = range.Data_Count ? std::clamp<uint64_t>(range.Data_Start, first, end) : end;
    const uint64_t data_end = range.Data_Count ? std::clamp<uint64_t>(uint64_t{range.Data_Start} + range.Data_Count, data_first, end) : end;
    std::vector<uint32_t> bytes;
    for (uint64_t at = first; at < data_first; ++at) bytes.push_back(static_cast<uint32_t>(at));
    for (uint64_t at = data_end; at < end; ++at) bytes.push_back(static_cast<uint32_t>(at));
    return bytes;
}

TIO_Map Compute_IO_Map(const TWorkspace& files)
{
    TIO_Map map;
    const std::unique_ptr<TPROFINET_Pass> pass = Run_PROFINET_Pass(files);
    map.Error = pass->Error;
    map.Warnings = Compile_Warnings(*pass);
    TData_Offsets offsets;
    for (const TCompiled_Device& compiled : pass->Devices) {
        const TNetwork_Device& device = *compiled.Device;
        const TMaster_Rule_Build master = Build_Master_Rule(device, offsets);
        for (const TSubslot_Placement& placement : master.Placements) {
            // Data longer than a whole area has no place to show: refused as the compiler does.
            if (placement.In.Quantity > profinet_layout::Data_Area_Size ||
                placement.Out.Quantity > profinet_layout::Data_Area_Size) {
                map.Rows.clear();
                map.Error = Past_The_Areas(compiled, placement);
                return map;
            }
            const TNetwork_Slot& slot = device.Slots[placement.Slot_Index];
            const TNetwork_Subslot& subslot = slot.Subslots[placement.Subslot_Index];
            const TNames name = names(device, *compiled.GSDML, placement.Slot_Index, subslot);
            TIO_Map_Row row;
            row.Position = compiled.Position;
            row.Name_Of_Station = device.NameOfStation;
            row.Slot = slot.SlotNumber;
            row.Subslot = subslot.SubslotNumber;
            row.Module = name.Module;
            row.Submodule = name.Submodule;
            row.Mnemonic = subslot.Mnemonic;
            // Input: the data, then its status byte, then the status byte for the outputs.
            // Output: the status byte for the inputs, then the data and its status byte.
            row.In = {placement.In, placement.In.Offset, static_cast<uint32_t>(subslot.LenIn)};
            row.Out = {placement.Out, placement.Out.Offset + (subslot.LenIn > 0 ? 1u : 0u),
                       static_cast<uint32_t>(subslot.LenOut)};
            row.Fits = placement.Fits;
            map.Rows.push_back(std::move(row));
        }
    }
    map.In_Used = offsets.In;
    map.Out_Used = offsets.Out;
    return map;
}
