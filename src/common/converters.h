#pragma once
// Small text converters shared across the program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Characters U+0000..U+0020 removed at both ends.
std::string Trim(std::string_view text);
// ASCII letters upper-cased; everything else unchanged.
std::string Upper_Ascii(std::string_view text);

struct TIP_Parts {
    bool valid = false;
    std::array<std::string, 4> parts;  // trimmed, whatever the answer
};
// Dotted IPv4 address of four decimal parts, blanks allowed around every part.
TIP_Parts Split_IP_Address(std::string_view text);

// An address `Split_IP_Address` accepts, as its four trimmed parts joined by "."; any other text
// unchanged.
std::string Joined_IP_Address(std::string_view text);

// Four bytes of a dotted address of decimal parts; a bad part becomes 0 and makes the answer failed.
// An empty text fails and leaves `bytes` untouched. Returns true when it failed.
bool Parse_IP_Bytes(std::string_view text, std::array<uint8_t, 4>& bytes);

bool Is_True_Text(std::string_view text);

int SNMP_Security_Level_Index(std::string_view text);  // 0, 1 or 2
int SNMP_Auth_Mode_Index(std::string_view text);       // 0 MD5, 1 SHA
int SNMP_Privacy_Mode_Index(std::string_view text);    // 0 DES, 1 AES
