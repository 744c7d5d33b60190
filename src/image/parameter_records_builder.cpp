// Parameter records of one device: every parameter group of every subslot, its bytes made from
// the constant data and the parameters' values.
#include "image/image_layout.h"
#include "image/parameter_encoding.h"
#include "image/profinet_builders.h"

std::string Build_Parameter_Records(const TNetwork_Device& device, std::vector<TData_Prm_Description>& records)
{
    records.clear();
    for (const TNetwork_Slot& slot : device.Slots)
        for (const TNetwork_Subslot& subslot : slot.Subslots)
            for (const TNetwork_ParamGroup& group : subslot.Groups) {
                // Checked before the bytes are made, so a hand-edited length cannot claim memory.
                if (static_cast<uint32_t>(group.Length) > image_layout::Bank_Capacity)
                    return "slot " + std::to_string(slot.SlotNumber) + " subslot " +
                           std::to_string(subslot.SubslotNumber) + " has a parameter record of " +
                           std::to_string(group.Length) + " bytes, more than bank 2 can hold";
                TData_Prm_Description record;
                record.API = subslot.API;
                record.Slot = static_cast<uint16_t>(slot.SlotNumber);
                record.Subslot = static_cast<uint16_t>(subslot.SubslotNumber);
                record.Index = static_cast<uint16_t>(group.Index);
                record.Data.assign(static_cast<size_t>(group.Length), 0);
                if (!group.DataConst.empty()) Put_Constant_Data(group.DataConst, group.DataByteOffset, record.Data);
                for (const TNetwork_Param& param : group.Params) Put_Parameter(param, record.Data);
                records.push_back(std::move(record));
            }
    return {};
}
