/*
 * Builds connectionless DCE/RPC request packets for calls to the device interface, and parses the
 * device's reply datagrams. Build_Request writes the NDR request header followed by the caller's
 * blocks, then puts the header from header_for in front, all little-endian. Parse_Reply reads the
 * byte order from the reply's data representation and reads the header in that order. It then
 * takes FragmentLength bytes of body and reads either a fault status or the NDR response header
 * with its argument blocks. Rpc_Status_Text turns a status into text for messages.
 */
#include "pnio/dce_rpc.h"

#include <algorithm>

namespace dce_rpc {

namespace {

using K = TWire_Kind;

// The widths add up to 80 bytes.
constexpr TWire_Field header_fields[] = {
    {"RPCVersion", 1},
    {"PacketType", 1},
    {"Flags1", 1, K::Hex},
    {"Flags2", 1, K::Hex},
    {"DataRepresentation", 3, K::Bytes},
    {"SerialHigh", 1},
    {"ObjectUUID", 16, K::Uuid},
    {"InterfaceUUID", 16, K::Uuid},
    {"ActivityUUID", 16, K::Uuid},
    {"ServerBootTime", 4},
    {"InterfaceVersion", 4},
    {"SequenceNumber", 4},
    {"OperationNumber", 2},
    {"InterfaceHint", 2, K::Hex},
    {"ActivityHint", 2, K::Hex},
    {"FragmentLength", 2},
    {"FragmentNumber", 2},
    {"AuthenticationProtocol", 1},
    {"SerialLow", 1},
};

// Five 4-byte fields, 20 bytes in all, written before the argument blocks.
constexpr TWire_Field ndr_request_fields[] = {
    {"ArgsMaximum", 4}, {"ArgsLength", 4}, {"MaximumCount", 4}, {"Offset", 4}, {"ActualCount", 4},
};

// The PNIO status is four single bytes and so reads the same in either representation.
constexpr TWire_Field ndr_response_fields[] = {
    {"ErrorCode", 1, K::Hex}, {"ErrorDecode", 1, K::Hex}, {"ErrorCode1", 1, K::Hex}, {"ErrorCode2", 1, K::Hex},
    {"ArgsLength", 4},        {"MaximumCount", 4},        {"Offset", 4},             {"ActualCount", 4},
};

constexpr uint8_t Rpc_Version = 4;
// The first byte has the 0x10 bit that Parse_Reply reads as little-endian, matching the order in
// which Build_Request writes.
constexpr uint8_t Drep_Little_Ascii_Ieee[3] = {0x10, 0x00, 0x00};
constexpr uint16_t No_Hint = 0xFFFF;

// FragmentLength is the size of the body after the header, that is, the NDR header plus the
// blocks. Fields not set here, such as ServerBootTime, FragmentNumber and both serial bytes, keep
// the record's default.
TWire_Record header_for(const TCall& call, uint8_t type, uint8_t flags1, size_t body_size)
{
    TWire_Record h(Header);
    h.Set("RPCVersion", Rpc_Version)
        .Set("PacketType", type)
        .Set("Flags1", flags1)
        .Set("DataRepresentation", std::span<const uint8_t>(Drep_Little_Ascii_Ieee))
        .Set("ObjectUUID", call.Object)
        .Set("InterfaceUUID", Device_Interface)
        .Set("ActivityUUID", call.Activity)
        .Set("InterfaceVersion", 1)
        .Set("SequenceNumber", call.Sequence)
        .Set("OperationNumber", call.Operation)
        .Set("InterfaceHint", No_Hint)
        .Set("ActivityHint", No_Hint)
        .Set("FragmentLength", body_size);
    return h;
}

// Copies at most 16 bytes and zero-fills the rest.
TUuid uuid_of(const std::vector<uint8_t>& bytes)
{
    TUuid u{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), u.size()), u.begin());
    return u;
}

}  // namespace

const TUuid Device_Interface = {0xDE, 0xA0, 0x00, 0x01, 0x6C, 0x97, 0x11, 0xD1,
                                0x82, 0x71, 0x00, 0xA0, 0x24, 0x42, 0xDF, 0x7D};

const TWire_Table Header{"DCE/RPC header", header_fields, true};
const TWire_Table Ndr_Request{"NDR request header", ndr_request_fields, true};
const TWire_Table Ndr_Response{"NDR response header", ndr_response_fields, true};

// The last six bytes carry instance, device ID and vendor ID, each high byte first. For example,
// instance 1, device 0x0203 and vendor 0x002A end the UUID with 00 01 02 03 00 2A.
TUuid Station_Object(uint16_t instance, uint16_t device_id, uint16_t vendor_id)
{
    return {0xDE,
            0xA0,
            0x00,
            0x00,
            0x6C,
            0x97,
            0x11,
            0xD1,
            0x82,
            0x71,
            static_cast<uint8_t>(instance >> 8),
            static_cast<uint8_t>(instance),
            static_cast<uint8_t>(device_id >> 8),
            static_cast<uint8_t>(device_id),
            static_cast<uint8_t>(vendor_id >> 8),
            static_cast<uint8_t>(vendor_id)};
}

// ArgsMaximum and MaximumCount both carry call.Args_Maximum; ArgsLength and ActualCount carry the
// blocks' size. For example, 100 bytes of blocks make a 120-byte body, FragmentLength 120 and a
// 200-byte packet.
std::vector<uint8_t> Build_Request(const TCall& call)
{
    TWire_Record ndr(Ndr_Request);
    ndr.Set("ArgsMaximum", call.Args_Maximum)
        .Set("ArgsLength", call.Blocks.size())
        .Set("MaximumCount", call.Args_Maximum)
        .Set("Offset", 0)
        .Set("ActualCount", call.Blocks.size());
    std::vector<uint8_t> body;
    Write_Record(ndr, body, TByte_Order::Little);
    body.insert(body.end(), call.Blocks.begin(), call.Blocks.end());

    // Connect, Write and Release may all be repeated by the device without harm: each carries
    // the AR's identity and the device answers a repeat from its memory of the call.
    std::vector<uint8_t> packet;
    Write_Record(header_for(call, Request, Flag1_Idempotent, body.size()), packet, TByte_Order::Little);
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

TReply Parse_Reply(std::span<const uint8_t> datagram)
{
    TReply reply;
    // Byte 4 holds the first data-representation byte, which must be read before the header to
    // know its byte order.
    if (datagram.size() < 5) {
        reply.Error = "DCE/RPC header: " + std::to_string(datagram.size()) + " bytes, needs " +
                      std::to_string(Header_Size);
        return reply;
    }
    // Bit 4 of the first representation byte: integers little-endian.
    const TByte_Order drep = (datagram[4] & 0x10) ? TByte_Order::Little : TByte_Order::Big;
    TWire_Reader reader(datagram);
    TWire_Record h(Header);
    if (!reader.Read(h, drep)) {
        reply.Error = reader.Error();
        return reply;
    }
    if (h["RPCVersion"] != Rpc_Version) {
        reply.Error = "DCE/RPC header, field RPCVersion: " + std::to_string(h["RPCVersion"]) + ", expected 4";
        return reply;
    }
    reply.Type = static_cast<uint8_t>(h["PacketType"]);
    reply.Activity = uuid_of(h.Bytes("ActivityUUID"));
    reply.Sequence = static_cast<uint32_t>(h["SequenceNumber"]);
    reply.Fragmented = (h["Flags1"] & Flag1_Fragment) != 0;
    // Bytes beyond FragmentLength are left unread. A length past the end of the datagram fails.
    const std::span<const uint8_t> body = reader.Take(h["FragmentLength"], "DCE/RPC header, field FragmentLength");
    if (!reader.Ok()) {
        reply.Error = reader.Error();
        return reply;
    }

    TWire_Reader body_reader(body);
    // Fault and reject bodies hold a single 4-byte status instead of the NDR header.
    if (reply.Type == Fault || reply.Type == Reject) {
        static constexpr TWire_Field status_fields[] = {{"Status", 4, TWire_Kind::Hex}};
        static const TWire_Table status_table{"DCE/RPC fault", status_fields, true};
        TWire_Record status(status_table);
        if (!body_reader.Read(status, drep)) reply.Error = body_reader.Error();
        reply.Fault_Status = static_cast<uint32_t>(status["Status"]);
        return reply;
    }
    // Any other packet type returns without blocks and without an error.
    if (reply.Type != Response) return reply;

    TWire_Record ndr(Ndr_Response);
    if (!body_reader.Read(ndr, drep)) {
        reply.Error = body_reader.Error();
        return reply;
    }
    reply.Status = {static_cast<uint8_t>(ndr["ErrorCode"]), static_cast<uint8_t>(ndr["ErrorDecode"]),
                    static_cast<uint8_t>(ndr["ErrorCode1"]), static_cast<uint8_t>(ndr["ErrorCode2"])};
    // Only ArgsLength bytes become Blocks, and MaximumCount, Offset and ActualCount are not
    // checked. The copy into Blocks lets the reply outlive the datagram.
    const std::span<const uint8_t> args = body_reader.Take(ndr["ArgsLength"], "NDR response header, field ArgsLength");
    if (!body_reader.Ok()) {
        reply.Error = body_reader.Error();
        return reply;
    }
    reply.Blocks.assign(args.begin(), args.end());
    return reply;
}

// Known statuses map to text. Any other is formatted by Format_Hex with width 8.
std::string Rpc_Status_Text(uint32_t status)
{
    switch (status) {
    case 0x1C010001: return "communication failure";
    case 0x1C010002: return "operation number out of range";
    case 0x1C010003: return "unknown interface";
    case 0x1C010006: return "wrong server boot time";
    case 0x1C01000B: return "protocol error";
    case 0x1C010013: return "reply arguments too big";
    case 0x1C010014: return "the device is too busy";
    default: return "RPC status " + Format_Hex(status, 8);
    }
}

}  // namespace dce_rpc
