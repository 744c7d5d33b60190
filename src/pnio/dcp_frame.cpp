/*
 * Builds DCP request frames and parses received ones, all through the field tables of dcp_blocks.
 * A request starts from a Set_* helper that fills a Dcp_Set_Block, passes through Append_Block,
 * which adds the block header and pads to an even length, and ends in Build_Frame, which puts the
 * Ethernet and DCP headers in front and pads to the minimum frame size. Received bytes pass
 * Is_Dcp_Frame as a quick filter, then Parse_Dcp_Frame splits them into raw blocks, which
 * Read_Identify_Answer or Read_Set_Answer interprets by option and suboption. Describe_Dcp_Frame
 * prints a frame, picking each block's direction from frame ID and service type.
 */
#include "pnio/dcp_frame.h"

#include <arpa/inet.h>

#include <cstdio>

#include "image/byte_writer.h"
#include "platform/icmp_echo.h"

namespace {

// Ethernet's 64-byte minimum less the 4-byte check sequence, which the network hardware adds.
constexpr size_t Min_Frame_Size = 60;  // without the frame check sequence

// Packs the six bytes most significant first into the low 48 bits, so 01:0e:cf:00:00:00 becomes
// 0x010ECF000000 and can be stored in a Mac field as a number.
uint64_t Mac_Number(const Mac_Address& mac)
{
    uint64_t value = 0;
    for (const uint8_t b : mac) value = value << 8 | b;
    return value;
}

// Inverse of Mac_Number: the lowest byte goes to mac[5]; bits above 48 are dropped.
Mac_Address Mac_From(uint64_t value)
{
    Mac_Address mac{};
    for (int i = 5; i >= 0; --i, value >>= 8) mac[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
    return mac;
}

// Reads `block` from the front of `bytes` and moves past it.
Wire_Values Take(const Wire_Block& block, std::span<const uint8_t>& bytes)
{
    // The block's size is the sum of its field widths, so only fixed-width blocks such as the
    // headers are taken this way; a zero-width field would add nothing.
    size_t size = 0;
    for (const Wire_Field& field : block.Fields) size += field.Width;
    if (bytes.size() < size)
        return Read_Block(block, bytes);  // throws, naming the first field that does not fit
    // Passing just the block's bytes keeps Read_Block from seeing what follows it in the frame.
    Wire_Values values = Read_Block(block, bytes.first(size));
    bytes = bytes.subspan(size);
    return values;
}

// DCPDataLength counts the blocks with their even-length padding; the zero fill up to 60 bytes
// comes after it and is outside that count. Identify All, for example, is 14 + 12 + 4 = 30 bytes,
// then padded with 30 zeros, with DCPDataLength 4.
std::vector<uint8_t> Build_Frame(const Mac_Address& destination, const Mac_Address& source, uint16_t frame_id,
                                 uint8_t service_id, uint32_t xid, uint16_t response_delay,
                                 const std::vector<uint8_t>& blocks)
{
    std::vector<uint8_t> frame;
    Wire_Values ethernet(Ethernet_Header);
    ethernet.Set("Destination", Mac_Number(destination)).Set("Source", Mac_Number(source)).Set("EtherType", Dcp_Ether_Type);
    Write_Block(ethernet, frame);
    Wire_Values header(Dcp_Header);
    // ServiceType is always Dcp_Request, as this builder only makes requests.
    header.Set("FrameID", frame_id).Set("ServiceID", service_id).Set("ServiceType", Dcp_Request).Set("Xid", xid)
        .Set("ResponseDelay", response_delay).Set("DCPDataLength", blocks.size());
    Write_Block(header, frame);
    frame.insert(frame.end(), blocks.begin(), blocks.end());
    if (frame.size() < Min_Frame_Size) frame.resize(Min_Frame_Size, 0);
    return frame;
}

// DCPBlockLength is the size of the values alone, without the block header or the padding byte.
// With no values the block is a bare header of length 0, as Identify All uses. Padding is decided
// on the size of all of `out`, which equals the block's own parity only because each block starts
// at an even offset in a buffer begun empty.
void Append_Block(uint8_t option, uint8_t suboption, const Wire_Values* values, std::vector<uint8_t>& out)
{
    Wire_Values header(Dcp_Block_Header);
    header.Set("Option", option).Set("Suboption", suboption).Set("DCPBlockLength", values ? Block_Size(*values) : 0);
    Write_Block(header, out);
    if (values) Write_Block(*values, out);
    if (out.size() % 2) out.push_back(0);
}

// The Set table is dereferenced unchecked, so only option and suboption pairs that have a Set row
// may be passed; the four Set_* helpers below use such pairs. A qualifier of 1 asks the device to
// keep the value over a restart.
Dcp_Set_Block Set_Block(uint8_t option, uint8_t suboption, bool permanent)
{
    const Wire_Block* layout = Dcp_Block_Layout(option, suboption, Dcp_Direction::Set);
    Dcp_Set_Block block{option, suboption, Wire_Values(*layout)};
    block.Values.Set("BlockQualifier", permanent ? Dcp_Permanent : 0);
    return block;
}

}  // namespace

// Offset 12 is the EtherType after the two MAC addresses; with a VLAN tag the real EtherType
// follows the 4-byte tag at offset 16. A tagged frame shorter than 18 bytes keeps 0x8100 and is
// rejected.
bool Is_Dcp_Frame(std::span<const uint8_t> frame)
{
    if (frame.size() < 14) return false;
    uint64_t type = Get_Be(frame, 12, 2);
    if (type == Vlan_Ether_Type && frame.size() >= 18) type = Get_Be(frame, 16, 2);
    return type == Dcp_Ether_Type;
}

// Take shrinks `bytes` from the front, so each step sees only what is left after the previous
// header.
Dcp_Frame Parse_Dcp_Frame(std::span<const uint8_t> bytes)
{
    Dcp_Frame frame;
    const Wire_Values ethernet = Take(Ethernet_Header, bytes);
    frame.Destination = Mac_From(ethernet.Number("Destination"));
    frame.Source = Mac_From(ethernet.Number("Source"));
    uint64_t type = ethernet.Number("EtherType");
    // Only one VLAN tag is stepped over; a second one would show as a wrong EtherType.
    if (type == Vlan_Ether_Type) type = Take(Vlan_Tag, bytes).Number("EtherType");
    if (type != Dcp_Ether_Type) {
        char text[64];
        std::snprintf(text, sizeof text, "Ethernet header: field EtherType is 0x%04x, not DCP", static_cast<unsigned>(type));
        throw Wire_Error(text);
    }

    const Wire_Values header = Take(Dcp_Header, bytes);
    frame.Frame_Id = static_cast<uint16_t>(header.Number("FrameID"));
    frame.Service_Id = static_cast<uint8_t>(header.Number("ServiceID"));
    frame.Service_Type = static_cast<uint8_t>(header.Number("ServiceType"));
    frame.Xid = static_cast<uint32_t>(header.Number("Xid"));
    frame.Response_Delay = static_cast<uint16_t>(header.Number("ResponseDelay"));
    const uint64_t data_length = header.Number("DCPDataLength");
    if (data_length > bytes.size())
        throw Wire_Error("DCP header: field DCPDataLength is " + std::to_string(data_length) + ", the frame holds " +
                         std::to_string(bytes.size()) + " bytes after the header");
    // From here on `bytes` ends at DCPDataLength, so no block can reach into the frame padding.
    bytes = bytes.first(data_length);  // what follows is padding

    while (!bytes.empty()) {
        const Wire_Values block_header = Take(Dcp_Block_Header, bytes);
        Dcp_Block block;
        block.Option = static_cast<uint8_t>(block_header.Number("Option"));
        block.Suboption = static_cast<uint8_t>(block_header.Number("Suboption"));
        const uint64_t length = block_header.Number("DCPBlockLength");
        if (length > bytes.size())
            throw Wire_Error("DCP block " + std::to_string(block.Option) + "/" + std::to_string(block.Suboption) +
                             ": field DCPBlockLength is " + std::to_string(length) + ", only " +
                             std::to_string(bytes.size()) + " bytes are left in DCPDataLength");
        block.Body.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        bytes = bytes.subspan(length);
        // A block of length 5 is followed by one pad byte, which is skipped. The pad is skipped
        // only if bytes remain, so an odd last block that ends exactly at DCPDataLength is still
        // accepted.
        if (length % 2 && !bytes.empty()) bytes = bytes.subspan(1);  // padding to an even length
        frame.Blocks.push_back(std::move(block));
    }
    return frame;
}

bool Is_Answer_To(const Dcp_Frame& frame, uint16_t frame_id, uint32_t xid)
{
    // The service type check drops requests, including our own if they are seen on the socket; any
    // non-request type passes, error answers too. Hello frames fail the frame ID check.
    return frame.Frame_Id == frame_id && frame.Xid == xid && frame.Service_Type != Dcp_Request;
}

// The MAC comes from the frame's source address. Blocks with no Answer table are skipped, a known
// block whose body does not fit its table throws from Read_Block, and a repeated block overwrites
// what an earlier one set. The MAC and options blocks are read, and so checked, but their values
// are not kept.
Dcp_Device Read_Identify_Answer(const Dcp_Frame& frame)
{
    Dcp_Device device;
    device.Mac = frame.Source;
    for (const Dcp_Block& block : frame.Blocks) {
        const Wire_Block* layout = Dcp_Block_Layout(block.Option, block.Suboption, Dcp_Direction::Answer);
        if (!layout) continue;
        const Wire_Values values = Read_Block(*layout, block.Body);
        if (block.Option == Dcp_Option_Ip && block.Suboption == Dcp_Ip_Parameter) {
            device.Ip = static_cast<uint32_t>(values.Number("IPAddress"));
            device.Netmask = static_cast<uint32_t>(values.Number("Subnetmask"));
            device.Gateway = static_cast<uint32_t>(values.Number("StandardGateway"));
            // BlockInfo bit 0 tells whether the device reports that it has an address; the address
            // fields are taken from the block either way.
            device.Ip_Set = (values.Number("BlockInfo") & Dcp_Ip_Set) != 0;
        } else if (block.Option == Dcp_Option_Device) {
            switch (block.Suboption) {
            case Dcp_Device_Name_Of_Station: device.Name_Of_Station = values.Rest("NameOfStation"); break;
            case Dcp_Device_Type_Of_Station: device.Type_Of_Station = values.Rest("TypeOfStation"); break;
            case Dcp_Device_Id:
                device.Vendor_Id = static_cast<uint16_t>(values.Number("VendorID"));
                device.Device_Id = static_cast<uint16_t>(values.Number("DeviceID"));
                device.Has_Identity = true;
                break;
            case Dcp_Device_Role: device.Role = static_cast<uint8_t>(values.Number("DeviceRole")); break;
            default: break;
            }
        }
    }
    return device;
}

// Only Control/Response blocks count, one result each in frame order; any other block in the
// answer is ignored.
std::vector<Dcp_Set_Result> Read_Set_Answer(const Dcp_Frame& frame)
{
    std::vector<Dcp_Set_Result> results;
    for (const Dcp_Block& block : frame.Blocks) {
        if (block.Option != Dcp_Option_Control || block.Suboption != Dcp_Control_Response) continue;
        const Wire_Values values = Read_Block(Dcp_Control_Response_Block, block.Body);
        results.push_back({static_cast<uint8_t>(values.Number("Option")), static_cast<uint8_t>(values.Number("Suboption")),
                           static_cast<uint8_t>(values.Number("BlockError"))});
    }
    return results;
}

Dcp_Set_Block Set_Name_Of_Station(const std::string& name, bool permanent)
{
    Dcp_Set_Block block = Set_Block(Dcp_Option_Device, Dcp_Device_Name_Of_Station, permanent);
    block.Values.Set("NameOfStation", name);
    return block;
}

Dcp_Set_Block Set_Ip_Parameter(uint32_t ip, uint32_t netmask, uint32_t gateway, bool permanent)
{
    Dcp_Set_Block block = Set_Block(Dcp_Option_Ip, Dcp_Ip_Parameter, permanent);
    block.Values.Set("IPAddress", ip).Set("Subnetmask", netmask).Set("StandardGateway", gateway);
    return block;
}

Dcp_Set_Block Set_Signal()
{
    Dcp_Set_Block block = Set_Block(Dcp_Option_Control, Dcp_Control_Signal, false);
    block.Values.Set("SignalValue", Dcp_Signal_Flash_Once);
    return block;
}

// Set_Block has put 0 in the qualifier; it is overwritten with the reset mode, which sits in the
// qualifier's upper bits.
Dcp_Set_Block Set_Reset_To_Factory()
{
    Dcp_Set_Block block = Set_Block(Dcp_Option_Control, Dcp_Control_Reset_To_Factory, false);
    block.Values.Set("BlockQualifier", Dcp_Reset_Communication);
    return block;
}

// With a name the request carries one Filter block so only that station answers; without one it
// carries the bare 0xFF/0xFF block, Identify All. Both go to the Identify multicast address.
std::vector<uint8_t> Build_Identify_Request(const Mac_Address& source, uint32_t xid, uint16_t response_delay,
                                            const std::optional<std::string>& name)
{
    std::vector<uint8_t> blocks;
    if (name) {
        Wire_Values filter(*Dcp_Block_Layout(Dcp_Option_Device, Dcp_Device_Name_Of_Station, Dcp_Direction::Filter));
        filter.Set("NameOfStation", *name);
        Append_Block(Dcp_Option_Device, Dcp_Device_Name_Of_Station, &filter, blocks);
    } else {
        Append_Block(Dcp_Option_All, Dcp_Option_All, nullptr, blocks);
    }
    return Build_Frame(Dcp_Identify_Multicast, source, Dcp_Identify_Request_Frame, Dcp_Service_Identify, xid,
                       response_delay, blocks);
}

std::vector<uint8_t> Build_Set_Request(const Mac_Address& destination, const Mac_Address& source, uint32_t xid,
                                       const Dcp_Set_Block& block)
{
    std::vector<uint8_t> blocks;
    Append_Block(block.Option, block.Suboption, &block.Values, blocks);
    // A Set goes to one device, so it asks for no response delay.
    return Build_Frame(destination, source, Dcp_Get_Set_Frame, Dcp_Service_Set, xid, 0, blocks);
}

// Each block is read with the direction its place implies: Set for a Get/Set request, Filter for
// an Identify request, Answer for anything else; Set answers still decode because Control/Response
// is found for any direction. A block that fails to read prints its error instead of throwing, so
// the other blocks are still shown.
std::string Describe_Dcp_Frame(const Dcp_Frame& frame)
{
    std::string out;
    Wire_Values header(Dcp_Header);
    header.Set("FrameID", frame.Frame_Id).Set("ServiceID", frame.Service_Id).Set("ServiceType", frame.Service_Type)
        .Set("Xid", frame.Xid).Set("ResponseDelay", frame.Response_Delay);
    out += "from " + Mac_Text(frame.Source) + " to " + Mac_Text(frame.Destination) + ": " + Describe_Block(header) + "\n";
    for (const Dcp_Block& block : frame.Blocks) {
        const Wire_Block* layout = Dcp_Block_Layout(block.Option, block.Suboption,
            frame.Frame_Id == Dcp_Get_Set_Frame && frame.Service_Type == Dcp_Request ? Dcp_Direction::Set
            : frame.Frame_Id == Dcp_Identify_Request_Frame                           ? Dcp_Direction::Filter
                                                                                     : Dcp_Direction::Answer);
        out += "  " + std::to_string(block.Option) + "/" + std::to_string(block.Suboption) + " ";
        if (!layout) {
            out += "(unknown block, " + std::to_string(block.Body.size()) + " bytes)\n";
            continue;
        }
        out += std::string(layout->Name) + ": ";
        try {
            out += Describe_Block(Read_Block(*layout, block.Body)) + "\n";
        } catch (const Wire_Error& error) {
            out += error.what() + std::string("\n");
        }
    }
    return out;
}

std::string Ipv4_Text(uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
    return text;
}

// Parse_Dotted_IPv4 yields network order, which ntohl turns into the host order the rest of this
// code uses; on failure `address` is not written.
bool Parse_Ipv4(const std::string& text, uint32_t& address)
{
    uint32_t network_order = 0;
    if (!Parse_Dotted_IPv4(text, network_order)) return false;
    address = ntohl(network_order);
    return true;
}
