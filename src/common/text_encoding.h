#pragma once
// Description files come as UTF-8, UTF-16 or an 8-bit Western encoding named in the XML
// declaration. The XML parser knows the Unicode forms but not windows-1252, so 8-bit buffers
// are turned into UTF-8 here first.
#include <string>
#include <string_view>

#include <pugixml.hpp>

// The encoding named in an 8-bit XML declaration at the start of `bytes`, lower-cased; empty when
// there is none (or the buffer is UTF-16/32).
std::string Declared_Encoding(std::string_view bytes);

// True for the names of ISO-8859-1 and windows-1252 (read alike: the Latin-1 control range
// 0x80-0x9F holds the windows-1252 printable characters).
bool Is_Western_8bit(std::string_view encoding_name);

// windows-1252 bytes to UTF-8.
std::string Windows1252_To_Utf8(std::string_view bytes);

// True when `bytes` hold an 8-bit Western XML text (no UTF-8 byte order mark, an ISO-8859-1 or
// windows-1252 declaration) that must be turned into UTF-8 before parsing.
bool Is_Western_8bit_Buffer(std::string_view bytes);

// Offset of the first byte that does not start or continue a valid UTF-8 sequence (a Latin-1
// byte, a cut or overlong sequence, a surrogate); npos when the whole text is valid UTF-8.
size_t Find_Invalid_Utf8(std::string_view text);

// Text in any encoding the system's converter (iconv) knows, turned into UTF-8.
struct Utf8_Conversion {
    enum class Status { Converted, Unknown_Encoding, Invalid_Bytes };
    Status status = Status::Converted;
    std::string text;       // the UTF-8 text, when converted
    size_t invalid_at = 0;  // offset of the first byte that is not valid in the encoding
};
Utf8_Conversion Convert_To_Utf8(std::string_view bytes, const std::string& encoding_name);
