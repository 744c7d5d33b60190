#pragma once
// Connectionless DCE/RPC as PROFINET context management uses it over UDP: the 80-byte packet
// header, the NDR argument header of requests and responses, and the identifiers of the PROFINET
// IO interfaces. Requests go out in little-endian data representation; replies are read in
// whichever representation the device chose.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pnio/wire_table.h"

using TUuid = std::array<uint8_t, 16>;

namespace dce_rpc {

inline constexpr uint16_t Port = 34964;

enum TPacket_Type : uint8_t {
    Request = 0,
    Ping = 1,
    Response = 2,
    Fault = 3,
    Working = 4,
    Nocall = 5,
    Reject = 6,
    Ack = 7,
    Fack = 9,
};

inline constexpr uint8_t Flag1_Last_Fragment = 0x02;
inline constexpr uint8_t Flag1_Fragment = 0x04;
inline constexpr uint8_t Flag1_No_Fack = 0x08;
inline constexpr uint8_t Flag1_Idempotent = 0x20;

// Operations of the IO device interface.
enum TOperation : uint16_t { Connect = 0, Release = 1, Read = 2, Write = 3, Control = 4 };

// The device's IO interface, DEA00001-6C97-11D1-8271-00A02442DF7D.
extern const TUuid Device_Interface;

// The object of a PROFINET IO station: DEA00000-6C97-11D1-8271 followed by instance, device
// ID and vendor ID.
TUuid Station_Object(uint16_t instance, uint16_t device_id, uint16_t vendor_id);

extern const TWire_Table Header;        // 80 bytes
extern const TWire_Table Ndr_Request;   // the arguments' sizes before the blocks of a request
extern const TWire_Table Ndr_Response;  // the PNIO status and sizes before the blocks of a reply

inline constexpr size_t Header_Size = 80;

struct TCall {
    TUuid Object{};
    TUuid Activity{};
    uint32_t Sequence = 0;
    uint16_t Operation = Connect;
    uint32_t Args_Maximum = 0;  // the largest argument block the reply may carry
    std::vector<uint8_t> Blocks;
};

// One packet: header, NDR request header, blocks; a single fragment.
std::vector<uint8_t> Build_Request(const TCall& call);

struct TReply {
    uint8_t Type = 0;
    TUuid Activity{};
    uint32_t Sequence = 0;
    bool Fragmented = false;
    std::array<uint8_t, 4> Status{};    // Response: the PNIO status, ErrorCode first
    uint32_t Fault_Status = 0;          // Fault and Reject: the RPC status code
    std::vector<uint8_t> Blocks;        // Response: the argument bytes
    std::string Error;                  // not a reply we can read; names the part
    bool Ok() const { return Error.empty(); }
};

// Reads a datagram; never past its end.
TReply Parse_Reply(std::span<const uint8_t> datagram);

// An RPC status of a Fault or Reject in words ("unknown interface", ...).
std::string Rpc_Status_Text(uint32_t status);

}  // namespace dce_rpc
