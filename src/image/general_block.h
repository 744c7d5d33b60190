#pragma once
// The general block: bank 1, 2048 bytes with the converter's own network and SNMP agent
// settings, closed by an additive checksum. The field table below is the one description of
// the layout; the compiler writes through it and the dump reads through it.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "image/byte_writer.h"
#include "image/image_layout.h"

struct TParGen_Data;

namespace general_block {

using K = TField_Kind;

inline constexpr TField Fixed_000{"Fixed_000", 0x000, 4, K::Fixed, 250000};
inline constexpr TField Reserved_004{"Reserved_004", 0x004, 8, K::Reserved};
inline constexpr TField Fixed_00C{"Fixed_00C", 0x00C, 4, K::Fixed, 9600};
inline constexpr TField Reserved_010{"Reserved_010", 0x010, 4, K::Reserved};
inline constexpr TField Reserved_014{"Reserved_014", 0x014, 20, K::Reserved};
inline constexpr TField PROFINET_Master_IP{"PROFINET_Master_IP", 0x028, 4, K::Octets};
inline constexpr TField PROFINET_Master_SM{"PROFINET_Master_SM", 0x02C, 4, K::Octets};
inline constexpr TField PROFINET_Master_GAT{"PROFINET_Master_GAT", 0x030, 4, K::Octets};
inline constexpr TField Fixed_034{"Fixed_034", 0x034, 2, K::Fixed, 5000};
inline constexpr TField Fixed_036{"Fixed_036", 0x036, 2, K::Fixed, 10001};
inline constexpr TField Fixed_038{"Fixed_038", 0x038, 2, K::Fixed, 10001};
inline constexpr TField Reserved_03A{"Reserved_03A", 0x03A, 2, K::Reserved};
inline constexpr TField Fixed_03C{"Fixed_03C", 0x03C, 4, K::Fixed, 9600};
inline constexpr TField Reserved_040{"Reserved_040", 0x040, 4, K::Reserved};
inline constexpr TField Reserved_044{"Reserved_044", 0x044, 12, K::Reserved};
inline constexpr TField PROFINET_Master_NAME_STA{"PROFINET_Master_NAME_STA", 0x050, 16, K::Text};
inline constexpr TField Reserved_060{"Reserved_060", 0x060, 208, K::Reserved};
inline constexpr TField SNMP_Agent_IP{"SNMP_Agent_IP", 0x130, 4, K::Octets};
inline constexpr TField SNMP_Agent_SM{"SNMP_Agent_SM", 0x134, 4, K::Octets};
inline constexpr TField SNMP_Agent_GAT{"SNMP_Agent_GAT", 0x138, 4, K::Octets};
inline constexpr TField Reserved_13C{"Reserved_13C", 0x13C, 100, K::Reserved};
inline constexpr TField SNMP_Read_Count{"SNMP_Read_Count", 0x1A0, 4, K::Number};
inline constexpr TField SNMP_Write_Count{"SNMP_Write_Count", 0x1A4, 4, K::Number};
inline constexpr TField SNMP_Read_Address{"SNMP_Read_Address", 0x1A8, 4, K::Hex};
inline constexpr TField SNMP_Write_Address{"SNMP_Write_Address", 0x1AC, 4, K::Hex};
inline constexpr TField SNMP_Agent_Flags{"SNMP_Agent_Flags", 0x1B0, 4, K::Hex};
inline constexpr TField Reserved_1B4{"Reserved_1B4", 0x1B4, 4, K::Reserved};
inline constexpr TField SNMP_Agent_Name_of_Station{"SNMP_Agent_Name_of_Station", 0x1B8, 16, K::Text};
inline constexpr TField SNMP_Agent_Contact{"SNMP_Agent_Contact", 0x1C8, 16, K::Text};
inline constexpr TField SNMP_Agent_Location{"SNMP_Agent_Location", 0x1D8, 16, K::Text};
inline constexpr TField SNMP_Agent_VER3_USER{"SNMP_Agent_VER3_USER", 0x1E8, 20, K::Text};
inline constexpr TField SNMP_Agent_VER3_AUTHORITY{"SNMP_Agent_VER3_AUTHORITY", 0x1FC, 16, K::Text};
inline constexpr TField SNMP_Agent_VER3_PRIVACY{"SNMP_Agent_VER3_PRIVACY", 0x20C, 16, K::Text};
inline constexpr TField Reserved_21C{"Reserved_21C", 0x21C, 100, K::Reserved};
inline constexpr TField PROFINET_Device_Count{"PROFINET_Device_Count", 0x280, 4, K::Number};
inline constexpr TField PROFINET_Area_Address{"PROFINET_Area_Address", 0x284, 4, K::Hex};
inline constexpr TField Reserved_288{"Reserved_288", 0x288, 1396, K::Reserved};
inline constexpr TField Checksum{"Checksum", 0x7FC, 4, K::Hex};

// Every field, in offset order, covering the block without gaps.
inline constexpr std::array Fields{
    Fixed_000, Reserved_004, Fixed_00C, Reserved_010, Reserved_014, PROFINET_Master_IP, PROFINET_Master_SM,
    PROFINET_Master_GAT, Fixed_034, Fixed_036, Fixed_038, Reserved_03A, Fixed_03C, Reserved_040, Reserved_044,
    PROFINET_Master_NAME_STA, Reserved_060, SNMP_Agent_IP, SNMP_Agent_SM, SNMP_Agent_GAT, Reserved_13C,
    SNMP_Read_Count, SNMP_Write_Count, SNMP_Read_Address, SNMP_Write_Address, SNMP_Agent_Flags, Reserved_1B4,
    SNMP_Agent_Name_of_Station, SNMP_Agent_Contact, SNMP_Agent_Location, SNMP_Agent_VER3_USER,
    SNMP_Agent_VER3_AUTHORITY, SNMP_Agent_VER3_PRIVACY, Reserved_21C, PROFINET_Device_Count,
    PROFINET_Area_Address, Reserved_288, Checksum,
};

// SNMP agent flags.
inline constexpr uint32_t Flag_Version1 = 0x001;
inline constexpr uint32_t Flag_Version2 = 0x002;
inline constexpr uint32_t Flag_Version3 = 0x004;
inline constexpr uint32_t Flag_Authentication = 0x010;
inline constexpr uint32_t Flag_Privacy = 0x020;
inline constexpr uint32_t Flag_Auth_MD5 = 0x040;
inline constexpr uint32_t Flag_Auth_SHA = 0x080;
inline constexpr uint32_t Flag_Privacy_DES = 0x100;
inline constexpr uint32_t Flag_Privacy_AES = 0x200;

}  // namespace general_block

// The sum of bytes 0..2043 of a general block, each unsigned.
uint32_t General_Block_Checksum(std::span<const uint8_t> block);

class TGeneral_Block {
public:
    TGeneral_Block() { Reset(); }

    // The block of a configuration without ParGen.xml: fixed values, controller
    // 192.168.2.205 / 255.255.255.0 without gateway, everything else zero.
    void Reset();

    // Takes the settings of the general parameters; a text longer than its field is cut at the
    // field's width.
    void Apply_ParGen(const TParGen_Data& data);

    // Computes the checksum; call after every other field has its final value.
    void Close();

    TByte_View View() { return TByte_View(bytes_); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

private:
    std::array<uint8_t, image_layout::General_Block_Size> bytes_{};
};
