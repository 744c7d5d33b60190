/*
 * Declares the field tables of the DCP blocks this program knows and finds a block's table by
 * option, suboption and direction. The DCP_VALUES macro turns one list of value fields into three
 * tables that differ only in their first field: BlockInfo for an answer, BlockQualifier for a Set
 * request, nothing for an Identify filter. DCP_LAYOUTS pairs each option and suboption with those
 * three tables, while the two Control entries have only a Set table. Dcp_Block_Layout searches
 * this list in order; the fixed frame headers are separate Wire_Block objects that the frame code
 * uses directly.
 */
#include "pnio/dcp_blocks.h"

namespace {

using K = Wire_Kind;

const Wire_Field ethernet_fields[] = {{"Destination", 6, K::Mac}, {"Source", 6, K::Mac}, {"EtherType", 2, K::Hex}};
const Wire_Field vlan_fields[] = {{"TCI", 2, K::Hex}, {"EtherType", 2, K::Hex}};
const Wire_Field header_fields[] = {{"FrameID", 2, K::Hex},      {"ServiceID", 1},     {"ServiceType", 1},
                                    {"Xid", 4, K::Hex},          {"ResponseDelay", 2}, {"DCPDataLength", 2}};
const Wire_Field block_header_fields[] = {{"Option", 1}, {"Suboption", 1}, {"DCPBlockLength", 2}};
// Control/Response has no direction-dependent first field, so it stays outside the layouts list
// and Dcp_Block_Layout returns it before searching.
const Wire_Field control_response_fields[] = {{"Option", 1}, {"Suboption", 1}, {"BlockError", 1}};

// The values of each block after its first field (BlockInfo, BlockQualifier or none).
#define DCP_VALUES(name, ...)                                                             \
    const Wire_Field name##_answer[] = {{"BlockInfo", 2, K::Hex}, __VA_ARGS__};           \
    const Wire_Field name##_set[] = {{"BlockQualifier", 2, K::Hex}, __VA_ARGS__};         \
    const Wire_Field name##_filter[] = {__VA_ARGS__};

DCP_VALUES(mac, {"MACAddress", 6, K::Mac})
DCP_VALUES(ip, {"IPAddress", 4, K::Ipv4}, {"Subnetmask", 4, K::Ipv4}, {"StandardGateway", 4, K::Ipv4})
DCP_VALUES(type_of_station, {"TypeOfStation", 0, K::Text})
DCP_VALUES(name_of_station, {"NameOfStation", 0, K::Text})
DCP_VALUES(device_id, {"VendorID", 2, K::Hex}, {"DeviceID", 2, K::Hex})
DCP_VALUES(role, {"DeviceRole", 1, K::Hex}, {"Reserved", 1, K::Hex})
DCP_VALUES(options, {"Options", 0, K::Octets})
DCP_VALUES(signal, {"SignalValue", 2, K::Hex})
#undef DCP_VALUES
const Wire_Field reset_set[] = {{"BlockQualifier", 2, K::Hex}};

// One row of the lookup list; the same option and suboption appear up to three times, once per
// direction.
struct Layout {
    uint8_t Option, Suboption;
    Dcp_Direction Direction;
    Wire_Block Block;
};

#define DCP_LAYOUTS(option, suboption, title, name)                                 \
    {option, suboption, Dcp_Direction::Answer, {title, name##_answer}},             \
    {option, suboption, Dcp_Direction::Set, {title, name##_set}},                   \
    {option, suboption, Dcp_Direction::Filter, {title, name##_filter}}

const Layout layouts[] = {
    DCP_LAYOUTS(Dcp_Option_Ip, Dcp_Ip_Mac, "IP/MAC address", mac),
    DCP_LAYOUTS(Dcp_Option_Ip, Dcp_Ip_Parameter, "IP/IP parameter", ip),
    DCP_LAYOUTS(Dcp_Option_Device, Dcp_Device_Type_Of_Station, "Device/Type of station", type_of_station),
    DCP_LAYOUTS(Dcp_Option_Device, Dcp_Device_Name_Of_Station, "Device/Name of station", name_of_station),
    DCP_LAYOUTS(Dcp_Option_Device, Dcp_Device_Id, "Device/Device ID", device_id),
    DCP_LAYOUTS(Dcp_Option_Device, Dcp_Device_Role, "Device/Device role", role),
    DCP_LAYOUTS(Dcp_Option_Device, Dcp_Device_Options, "Device/Device options", options),
    {Dcp_Option_Control, Dcp_Control_Signal, Dcp_Direction::Set, {"Control/Signal", signal_set}},
    {Dcp_Option_Control, Dcp_Control_Reset_To_Factory, Dcp_Direction::Set, {"Control/Reset to factory", reset_set}},
};
#undef DCP_LAYOUTS

}  // namespace

const Wire_Block Ethernet_Header{"Ethernet header", ethernet_fields};
const Wire_Block Vlan_Tag{"VLAN tag", vlan_fields};
const Wire_Block Dcp_Header{"DCP header", header_fields};
const Wire_Block Dcp_Block_Header{"DCP block header", block_header_fields};
const Wire_Block Dcp_Control_Response_Block{"Control/Response", control_response_fields};

// Control/Response matches for any direction; every other block needs all three keys equal, and
// the first matching row wins. Callers treat nullptr as a block to skip or print as unknown.
const Wire_Block* Dcp_Block_Layout(uint8_t option, uint8_t suboption, Dcp_Direction direction)
{
    if (option == Dcp_Option_Control && suboption == Dcp_Control_Response) return &Dcp_Control_Response_Block;
    for (const Layout& layout : layouts)
        if (layout.Option == option && layout.Suboption == suboption && layout.Direction == direction)
            return &layout.Block;
    return nullptr;
}
