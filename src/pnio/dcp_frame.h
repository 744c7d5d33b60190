#pragma once
// DCP frames: building the requests a controller sends, and reading what devices answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/packet_socket.h"
#include "pnio/dcp_blocks.h"

// Multicast address of Identify requests.
inline constexpr Mac_Address Dcp_Identify_Multicast{0x01, 0x0e, 0xcf, 0x00, 0x00, 0x00};

struct Dcp_Block {
    uint8_t Option = 0;
    uint8_t Suboption = 0;
    std::vector<uint8_t> Body;  // after DCPBlockLength, without padding
};

struct Dcp_Frame {
    Mac_Address Destination{};
    Mac_Address Source{};
    uint16_t Frame_Id = 0;
    uint8_t Service_Id = 0;
    uint8_t Service_Type = 0;
    uint32_t Xid = 0;
    uint16_t Response_Delay = 0;
    std::vector<Dcp_Block> Blocks;
};

// True when the frame is a DCP frame at all (EtherType 0x8892, VLAN tag allowed); other frames on
// the socket (LLDP, ...) are none of our business.
bool Is_Dcp_Frame(std::span<const uint8_t> frame);
// Reads a whole Ethernet frame. Never reads past `frame`; a header or block that is cut short or
// whose length contradicts the frame throws Wire_Error naming it. Bytes after DCPDataLength (the
// padding up to 60 bytes) are ignored; frames shorter than 60 bytes are fine.
Dcp_Frame Parse_Dcp_Frame(std::span<const uint8_t> frame);

// True for a device's answer (not a request, not a Hello) with this frame ID and our Xid.
bool Is_Answer_To(const Dcp_Frame& frame, uint16_t frame_id, uint32_t xid);

// What an Identify response tells about a device.
struct Dcp_Device {
    Mac_Address Mac{};  // the frame's source: devices need not send their MAC block
    std::string Name_Of_Station;
    std::string Type_Of_Station;
    uint32_t Ip = 0, Netmask = 0, Gateway = 0;  // host order
    bool Ip_Set = false;
    uint16_t Vendor_Id = 0;
    uint16_t Device_Id = 0;
    uint8_t Role = 0;  // bit 0 IO device, 1 IO controller, 2 IO multidevice, 3 supervisor
    bool Has_Identity = false;  // a Device ID block was present
};

// Reads the blocks of an Identify response into a device; unknown blocks are skipped, a known one
// that does not fit its table throws Wire_Error.
Dcp_Device Read_Identify_Answer(const Dcp_Frame& frame);

// One Control/Response of a Set answer.
struct Dcp_Set_Result {
    uint8_t Option = 0;
    uint8_t Suboption = 0;
    uint8_t Error = 0;  // 0 no error
};
std::vector<Dcp_Set_Result> Read_Set_Answer(const Dcp_Frame& frame);

// A block of a Set request, from its table.
struct Dcp_Set_Block {
    uint8_t Option = 0;
    uint8_t Suboption = 0;
    Wire_Values Values;
};
Dcp_Set_Block Set_Name_Of_Station(const std::string& name, bool permanent);
Dcp_Set_Block Set_Ip_Parameter(uint32_t ip, uint32_t netmask, uint32_t gateway, bool permanent);
Dcp_Set_Block Set_Signal();
Dcp_Set_Block Set_Reset_To_Factory();

// Identify All, or Identify by name of station when `name` is given. `response_delay` is the
// factor by which devices spread their answers (about 10 ms per step).
std::vector<uint8_t> Build_Identify_Request(const Mac_Address& source, uint32_t xid, uint16_t response_delay,
                                            const std::optional<std::string>& name = std::nullopt);
// A Set request with one block, sent to one device.
std::vector<uint8_t> Build_Set_Request(const Mac_Address& destination, const Mac_Address& source, uint32_t xid,
                                       const Dcp_Set_Block& block);

// A frame, header and blocks, spelled field by field, one line each.
std::string Describe_Dcp_Frame(const Dcp_Frame& frame);

// "a.b.c.d" of a host-order address, and back (strict dotted decimal).
std::string Ipv4_Text(uint32_t address);
bool Parse_Ipv4(const std::string& text, uint32_t& address);
