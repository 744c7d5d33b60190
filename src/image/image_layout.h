#pragma once
// Where the two images live in the converter's memory and how big they may grow. Every
// address stored in an image is absolute: bank 2 offset N is at Bank2_Address + N.
#include <cstdint>

namespace image_layout {

inline constexpr uint32_t Bank1_Address = 0x68000;
inline constexpr uint32_t Bank2_Address = 0x52000;
inline constexpr uint32_t Bank_Capacity = 128 * 1024;

inline constexpr uint32_t General_Block_Size = 2048;

inline constexpr uint32_t SNMP_Records_Per_Table = 256;
inline constexpr uint32_t SNMP_Record_Size = 48;
inline constexpr uint32_t SNMP_Table_Size = SNMP_Records_Per_Table * SNMP_Record_Size;  // 12288
inline constexpr uint32_t SNMP_Read_Address = Bank2_Address;
inline constexpr uint32_t SNMP_Write_Address = Bank2_Address + SNMP_Table_Size;  // 0x55000
inline constexpr uint32_t SNMP_Records_Size = 2 * SNMP_Table_Size;               // 24576

inline constexpr uint32_t PROFINET_Area_Address = Bank2_Address + SNMP_Records_Size;  // 0x58000

}  // namespace image_layout
