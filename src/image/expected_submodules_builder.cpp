// Expected submodules of one device: one entry per counted slot that has a submodule to list,
// telling the device which module and submodules the converter expects in it. A submodule
// belongs to one API: each is listed under its own, and an API without one is left out (a device
// refuses a subslot under a foreign API, and an API or slot with nothing in it).
#include <algorithm>

#include "common/number_rule.h"
#include "gsdml/document.h"
#include "image/profinet_builders.h"
#include "image/wire_data.h"

namespace {

void add_api(std::vector<uint32_t>& apis, uint32_t api)
{
    if (std::find(apis.begin(), apis.end(), api) == apis.end()) apis.push_back(api);
}

void add_virtual_submodule_apis(std::vector<uint32_t>& apis, const TVirtualSubmoduleList* list)
{
    if (list)
        for (const auto& submodule : list->VirtualSubmoduleItelList) add_api(apis, submodule.FAPI);
}

struct TSlot_Data {
    uint16_t Slot_Number = 0;
    uint32_t Module_Ident = 0;
    std::vector<uint32_t> APIs;
};

// The access point slot takes its number, ident and APIs from the description's access point.
bool access_point_slot(const TNetwork_Device& device, const TGSDML& gsdml, TSlot_Data& data)
{
    const auto& process = gsdml.ProfileBody.ApplicationProcess;
    if (!process.DeviceAccessPointList) return false;
    const TDeviceAccessPointItem* dap =
        process.DeviceAccessPointList->Get_DeviceAccessPointItem(device.DeviceName, device.DeviceCategoryRef, gsdml);
    if (!dap) return false;
    data.Slot_Number = static_cast<uint16_t>(Number_Rule(dap->FFixedInSlots, 0));
    data.Module_Ident = dap->FModuleIdentNumber;
    add_virtual_submodule_apis(data.APIs, dap->VirtualSubmoduleList.get());
    if (dap->SystemDefinedSubmoduleList) add_api(data.APIs, 0);
    return true;
}

// A module slot: number and ident from the network file, APIs from the module's description (API 0
// when it lists no virtual submodule, or when the description has no such module) and from the
// submodules plugged into it.
TSlot_Data module_slot(const TNetwork_Slot& slot, const TGSDML& gsdml)
{
    TSlot_Data data{static_cast<uint16_t>(slot.SlotNumber), slot.ModuleIdentNumber, {}};
    const auto& process = gsdml.ProfileBody.ApplicationProcess;
    const TModuleItem* module = process.ModuleList ? process.ModuleList->Get_ModuleItem(slot.Module_ID) : nullptr;
    if (module && module->VirtualSubmoduleList && !module->VirtualSubmoduleList->VirtualSubmoduleItelList.empty())
        add_virtual_submodule_apis(data.APIs, module->VirtualSubmoduleList.get());
    else
        add_api(data.APIs, 0);
    if (process.SubmoduleList)
        for (const TNetwork_Subslot& subslot : slot.Subslots) {
            if (!subslot.Counts()) continue;
            const TSubmoduleEntry* entry = process.SubmoduleList->Get_SubmoduleItem(subslot.Submodule_ID);
            if (const TSubmoduleItemBase* submodule = entry ? entry->As_Submodule() : nullptr)
                add_api(data.APIs, submodule->FAPI);
        }
    return data;
}

void put_submodule(TWire_Data& out, const TNetwork_Subslot& s)
{
    out.U16(static_cast<uint16_t>(s.SubslotNumber));
    out.U32(s.Submodule_IdentNumber);
    out.U16(static_cast<uint16_t>((s.LenIn > 0 ? 1 : 0) | (s.LenOut > 0 ? 2 : 0)));
    if (s.LenIn > 0 || s.No_IO()) {
        out.U16(0x0001);  // input data description
        out.U16(static_cast<uint16_t>(s.LenIn));
        out.U8(1);  // IOCS length
        out.U8(1);  // IOPS length
    }
    if (s.LenOut > 0) {
        out.U16(0x0002);  // output data description
        out.U16(static_cast<uint16_t>(s.LenOut));
        out.U8(1);
        out.U8(1);
    }
}

}  // namespace

std::vector<TESMB_API_Description> Build_Expected_Submodules(const TNetwork_Device& device, const TGSDML& gsdml)
{
    std::vector<TESMB_API_Description> entries;
    for (size_t k = 0; k < device.Slots.size(); ++k) {
        const TNetwork_Slot& slot = device.Slots[k];
        if (!slot.Counts()) continue;
        // Submodules that may not be parameterised are neither listed nor counted.
        std::vector<const TNetwork_Subslot*> listed;
        for (const TNetwork_Subslot& subslot : slot.Subslots)
            if (subslot.Counts_For_Relations()) listed.push_back(&subslot);
        if (listed.empty()) continue;

        TSlot_Data data;
        if (k == 0) {
            if (!access_point_slot(device, gsdml, data)) continue;
        } else {
            data = module_slot(slot, gsdml);
        }
        // A subslot's own API joins the list when the description did not name it.
        for (const TNetwork_Subslot* subslot : listed) add_api(data.APIs, subslot->API);

        TESMB_API_Description entry;
        TWire_Data out(entry.Data);
        for (const uint32_t api : data.APIs) {
            const auto in_api = [api](const TNetwork_Subslot* s) { return s->API == api; };
            const auto count = std::count_if(listed.begin(), listed.end(), in_api);
            if (count == 0) continue;
            ++entry.NumerofApi;
            out.U32(api);
            out.U16(data.Slot_Number);
            out.U32(data.Module_Ident);
            out.U16(0);  // module properties
            out.U16(static_cast<uint16_t>(count));
            for (const TNetwork_Subslot* subslot : listed)
                if (in_api(subslot)) put_submodule(out, *subslot);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
