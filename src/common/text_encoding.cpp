#include "common/text_encoding.h"

#include <cstdint>

#include "common/unicode_text.h"

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

std::string Declared_Encoding(std::string_view bytes)
{
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        bytes.remove_prefix(3);
    if (bytes.substr(0, 5) != "<?xml") return {};
    size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    std::string_view decl = bytes.substr(0, end);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '\r' || decl[at] == '\n'))
        ++at;
    if (at >= decl.size() || decl[at] != '=') return {};
    ++at;
    while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '\r' || decl[at] == '\n'))
        ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    char quote = decl[at++];
    size_t close = decl.find(quote, at);
    if (close == std::string_view::npos) return {};
    std::string name(decl.substr(at, close - at));
    for (char& c : name) c = lower(c);
    return name;
}

bool Is_Western_8bit(std::string_view n)
{
    return n == "windows-1252" || n == "cp1252" || n == "x-cp1252" || n == "iso-8859-1" ||
           n == "iso8859-1" || n == "iso_8859-1" || n == "latin1" || n == "latin-1" || n == "l1" ||
           n == "us-ascii" || n == "ascii";
}

std::string Windows1252_To_Utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        uint8_t b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(ch);
            continue;
        }
        Append_Utf8(out, Windows1252_Char(b));
    }
    return out;
}

bool Is_Western_8bit_Buffer(std::string_view bytes)
{
    // A byte order mark outranks the declaration.
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        return false;
    const std::string declared = Declared_Encoding(bytes);
    return !declared.empty() && Is_Western_8bit(declared);
}
