// Master rule of one device: its address, name, timing and where each submodule's data lands in
// the converter's input and output areas.
#include "common/converters.h"
#include "image/profinet_builders.h"

uint32_t Input_Quantity(const TNetwork_Subslot& s)
{
    if (s.No_IO()) return 1;
    return (s.LenIn > 0 ? static_cast<uint32_t>(s.LenIn) + 1 : 0) + (s.LenOut > 0 ? 1 : 0);
}

uint32_t Output_Quantity(const TNetwork_Subslot& s)
{
    if (s.No_IO()) return 1;
    return (s.LenIn > 0 ? 1 : 0) + (s.LenOut > 0 ? static_cast<uint32_t>(s.LenOut) + 1 : 0);
}

TMaster_Rule_Build Build_Master_Rule(const TNetwork_Device& device, TData_Offsets& offsets)
{
    TMaster_Rule_Build build;
    TPROFINET_Master_Rule& rule = build.Rule;
    // Blanks around the parts are allowed, as in the editor's check; an empty address stays 0.0.0.0.
    Parse_IP_Bytes(Joined_IP_Address(device.IPAddress), rule.IP_Address);

    uint32_t len_in = 0;
    uint32_t len_out = 0;
    for (size_t k = 0; k < device.Slots.size(); ++k) {
        const TNetwork_Slot& slot = device.Slots[k];
        if (!slot.Counts()) continue;
        for (size_t j = 0; j < slot.Subslots.size(); ++j) {
            const TNetwork_Subslot& subslot = slot.Subslots[j];
            if (!subslot.Counts()) continue;
            const uint32_t options = (subslot.Status ? 1u : 0u) | (subslot.Word_Pos ? 2u : 0u) |
                                     (device.NewSessionSPI ? 4u : 0u);
            TSubslot_Placement placement{k, j, {0, Input_Quantity(subslot), static_cast<uint32_t>(offsets.In), options},
                                         {0, Output_Quantity(subslot), static_cast<uint32_t>(offsets.Out), options}, true};
            placement.Fits = offsets.In + placement.In.Quantity <= profinet_layout::Data_Area_Size &&
                             offsets.Out + placement.Out.Quantity <= profinet_layout::Data_Area_Size;
            offsets.In += placement.In.Quantity;
            offsets.Out += placement.Out.Quantity;
            len_in += placement.In.Quantity;
            len_out += placement.Out.Quantity;
            rule.Pos_In_Arr.push_back(placement.In);
            rule.Pos_Out_Arr.push_back(placement.Out);
            build.Placements.push_back(placement);
        }
    }
    rule.PROFINET_Len_In = static_cast<uint16_t>(len_in);
    rule.PROFINET_Len_Out = static_cast<uint16_t>(len_out);
    // Written one byte per character and cut at the field's 32 bytes.
    rule.PROFINET_Device_Name = device.NameOfStation;
    rule.Time_Poll = static_cast<uint32_t>(device.ReductionRadio) * 65536u + static_cast<uint32_t>(device.SendClock);
    return build;
}
