#pragma once
// The blocks of PROFINET DCP (Discovery and Configuration Protocol) frames, each declared once as a
// table of fields. Builder, parser, printouts and tests all go through these tables.
#include <cstdint>
#include <optional>
#include <string_view>

#include "pnio/wire_block.h"

inline constexpr uint16_t Dcp_Ether_Type = 0x8892;
inline constexpr uint16_t Vlan_Ether_Type = 0x8100;

// Frame IDs of the DCP frames.
inline constexpr uint16_t Dcp_Hello_Frame = 0xFEFC;
inline constexpr uint16_t Dcp_Get_Set_Frame = 0xFEFD;
inline constexpr uint16_t Dcp_Identify_Request_Frame = 0xFEFE;
inline constexpr uint16_t Dcp_Identify_Response_Frame = 0xFEFF;

// Service IDs and types.
inline constexpr uint8_t Dcp_Service_Get = 3;
inline constexpr uint8_t Dcp_Service_Set = 4;
inline constexpr uint8_t Dcp_Service_Identify = 5;
inline constexpr uint8_t Dcp_Service_Hello = 6;
inline constexpr uint8_t Dcp_Request = 0;
inline constexpr uint8_t Dcp_Response_Success = 1;

// Options and suboptions.
inline constexpr uint8_t Dcp_Option_Ip = 1;
inline constexpr uint8_t Dcp_Option_Device = 2;
inline constexpr uint8_t Dcp_Option_Control = 5;
inline constexpr uint8_t Dcp_Option_All = 0xFF;
inline constexpr uint8_t Dcp_Ip_Mac = 1;
inline constexpr uint8_t Dcp_Ip_Parameter = 2;
inline constexpr uint8_t Dcp_Device_Type_Of_Station = 1;
inline constexpr uint8_t Dcp_Device_Name_Of_Station = 2;
inline constexpr uint8_t Dcp_Device_Id = 3;
inline constexpr uint8_t Dcp_Device_Role = 4;
inline constexpr uint8_t Dcp_Device_Options = 5;
inline constexpr uint8_t Dcp_Control_Signal = 3;
inline constexpr uint8_t Dcp_Control_Response = 4;
inline constexpr uint8_t Dcp_Control_Reset_To_Factory = 6;

// The frames' fixed parts.
extern const Wire_Block Ethernet_Header;  // Destination, Source, EtherType
extern const Wire_Block Vlan_Tag;         // TCI, EtherType: after a source address followed by 0x8100
extern const Wire_Block Dcp_Header;       // FrameID .. DCPDataLength
extern const Wire_Block Dcp_Block_Header; // Option, Suboption, DCPBlockLength

// Where a block stands decides its first field.
enum class Dcp_Direction : uint8_t {
    Answer,  // in an Identify response: BlockInfo, then the value
    Set,     // in a Set request: BlockQualifier, then the value
    Filter,  // in an Identify request: the value alone
};

// The table of the block with this option and suboption in that place; nothing for a block this
// program does not know (it is skipped when read).
const Wire_Block* Dcp_Block_Layout(uint8_t option, uint8_t suboption, Dcp_Direction direction);

// Control/Response: which option the device answers for, and its error code.
extern const Wire_Block Dcp_Control_Response_Block;

// BlockInfo bit of the IP parameter: the device has an address.
inline constexpr uint16_t Dcp_Ip_Set = 0x0001;
// BlockQualifier bit of a Set: keep the value over a restart.
inline constexpr uint16_t Dcp_Permanent = 0x0001;
// Reset to factory mode 2 ("communication parameters": name and address), in the qualifier's bits 1..15.
inline constexpr uint16_t Dcp_Reset_Communication = 2 << 1;
// Flash the LED once (Control/Signal value).
inline constexpr uint16_t Dcp_Signal_Flash_Once = 0x0100;
