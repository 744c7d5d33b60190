/*
 * Blank trimming and ASCII upper-casing underlie the address parsers and the case-insensitive
 * keyword lookups below. Split_IP_Address and Joined_IP_Address allow blanks around each part;
 * Parse_IP_Bytes takes the parts untrimmed and yields bytes.
 */
#include "common/converters.h"

#include "common/number_rule.h"

std::string Trim(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Upper_Ascii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

TIP_Parts Split_IP_Address(std::string_view text)
{
    TIP_Parts result;
    std::string rest = Trim(text);
    // Only three dots are looked for; whatever follows the third, further dots included, is the
    // fourth part, so "1.2.3.4.5" gives a fourth part "4.5" that fails the number rule.
    for (int i = 0; i < 3; ++i) {
        const size_t dot = rest.find('.');
        if (dot == std::string::npos) return result;
        result.parts[static_cast<size_t>(i)] = Trim(std::string_view(rest).substr(0, dot));
        rest = Trim(std::string_view(rest).substr(dot + 1));
    }
    result.parts[3] = rest;
    result.valid = true;
    for (const auto& part : result.parts) {
        // The default 1000 lies outside 0..255, so a part the rule rejects marks the address
        // invalid.
        const int32_t value = Decimal_Number(part, 1000);
        if (value < 0 || value > 255) result.valid = false;
    }
    return result;
}

std::string Joined_IP_Address(std::string_view text)
{
    const TIP_Parts split = Split_IP_Address(text);
    if (!split.valid) return std::string(text);
    return split.parts[0] + "." + split.parts[1] + "." + split.parts[2] + "." + split.parts[3];
}

bool Parse_IP_Bytes(std::string_view text, std::array<uint8_t, 4>& bytes)
{
    if (text.empty()) return true;
    bool failed = false;
    std::string_view rest = text;
    // Without a dot `rest` is not shortened, so later steps see it again: "1.2" gives bytes 1, 0,
    // 0, 2 and reports failure.
    for (size_t i = 0; i < 4; ++i) {
        const size_t dot = rest.find('.');
        // Without a dot the part is empty (and so bad), except in the last step.
        const std::string_view part = i == 3 ? rest : dot == std::string_view::npos ? std::string_view() : rest.substr(0, dot);
        const int32_t value = Decimal_Number(part, -1);
        if (value >= 0 && value <= 255) {
            bytes[i] = static_cast<uint8_t>(value);
        } else {
            bytes[i] = 0;
            failed = true;
        }
        if (dot != std::string_view::npos) rest = rest.substr(dot + 1);
    }
    return failed;
}

bool Is_True_Text(std::string_view text) { return Upper_Ascii(Trim(text)) == "TRUE"; }

int SNMP_Security_Level_Index(std::string_view text)
{
    const std::string key = Upper_Ascii(Trim(text));
    if (key == "AUTHORITY NOPRIVACY") return 1;
    if (key == "AUTHORITY PRIVACY") return 2;
    // Any other text, blank included, maps to index 0.
    return 0;
}

int SNMP_Auth_Mode_Index(std::string_view text) { return Upper_Ascii(Trim(text)) == "SHA" ? 1 : 0; }

int SNMP_Privacy_Mode_Index(std::string_view text) { return Upper_Ascii(Trim(text)) == "AES" ? 1 : 0; }
