#include "shell/language_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/unicode_text.h"

namespace {

// Lines are handled as UTF-16 code units, so positions count characters the way the language
// files' authors count them (one unit per character of the Basic Multilingual Plane).
using Units = std::u16string;
using UnitsView = std::u16string_view;

void append_code_point(Units& out, char32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Malformed sequences become U+FFFD, one per offending byte.
Units decode_utf8(std::string_view bytes)
{
    Units out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        if (const auto cp = Next_Utf8(bytes, i)) {
            append_code_point(out, *cp);
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

Units decode_utf16(std::string_view bytes, bool big_endian)
{
    Units out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {  // an odd last byte is no character
        const auto a = static_cast<uint8_t>(bytes[i]);
        const auto b = static_cast<uint8_t>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a));
    }
    return out;
}

Units decode_cp1252(std::string_view bytes)
{
    Units out;
    out.reserve(bytes.size());
    for (const char c : bytes) out.push_back(Windows1252_Char(static_cast<uint8_t>(c)));
    return out;
}

// The byte-order mark picks the encoding; without one the file is Windows-1252.
Units decode_file(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) return decode_utf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return decode_utf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return decode_utf16(bytes.substr(2), true);
    return decode_cp1252(bytes);
}

// Lone surrogates (possible in a UTF-16 file) become U+FFFD.
std::string to_utf8(UnitsView text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        Append_Utf8(out, cp);
    }
    return out;
}

// Blanks and control characters (U+0000..U+0020) removed at both ends.
UnitsView trim(UnitsView s)
{
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return s;
}

// A decimal integer: optional sign, then digits only.
std::optional<long long> decimal(UnitsView s)
{
    bool negative = false;
    if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (const char16_t c : s) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 1'000'000'000) return std::nullopt;  // far beyond any index; no overflow
    }
    return negative ? -value : value;
}

constexpr UnitsView comment_mark = u"/#/";
constexpr char16_t delimiter = u'\u00B6';  // the pilcrow, keeping blanks at the ends of a text

// One line of a language file: the index and text it sets, or nothing when the line is skipped.
std::optional<std::pair<int, Units>> parse_line(UnitsView raw)
{
    const UnitsView line = trim(raw);
    if (!line.starts_with(u"STR")) return std::nullopt;

    const size_t eq = line.find(u'=');
    if (eq == UnitsView::npos) return std::nullopt;
    // The index is read from the fourth character up to, but not including, the character just
    // before "=": with the usual blank there that is exactly the digits.
    if (eq < 4) return std::nullopt;
    const auto index = decimal(trim(line.substr(3, eq - 4)));
    if (!index || *index < 0 || *index >= TTextTable::Text_Count) return std::nullopt;

    UnitsView text = trim(line.substr(eq + 1));
    if (text.empty()) return std::nullopt;
    if (const size_t mark = text.find(comment_mark); mark != UnitsView::npos) {
        text = trim(text.substr(0, mark));
        if (text.empty()) return std::nullopt;
    }
    if (text.front() == delimiter) text.remove_prefix(1);
    if (const size_t end = text.find(delimiter); end != UnitsView::npos) text = text.substr(0, end);
    return std::pair{static_cast<int>(*index), Units(text)};
}

std::optional<std::string> read_bytes(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A language name comes from the settings file: it names a file inside the language folder and
// nothing else.
bool is_plain_file_name(std::string_view name)
{
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

}  // namespace

void Apply_Language_File(TTextTable& table, const std::filesystem::path& path)
{
    const auto bytes = read_bytes(path);
    if (!bytes) return;
    const Units content = decode_file(*bytes);

    // Lines end at CR LF, LF or a lone CR.
    UnitsView rest = content;
    while (!rest.empty()) {
        const size_t end = rest.find_first_of(u"\r\n");
        const UnitsView line = rest.substr(0, end);
        if (auto entry = parse_line(line)) table.Set(entry->first, to_utf8(entry->second));
        if (end == UnitsView::npos) break;
        const size_t next = (rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n') ? end + 2
                                                                                                    : end + 1;
        rest.remove_prefix(next);
    }
}

void Load_Texts(TWorkspace& ws, TTextTable& table)
{
    table.Build_English_Texts();
    std::error_code ec;
    if (!ws.Language.empty() && is_plain_file_name(ws.Language)) {
        const auto file = ws.Language_Dir / (ws.Language + ".lng");
        if (std::filesystem::is_regular_file(file, ec)) {
            Apply_Language_File(table, file);
            return;
        }
    }
    ws.Language = "English";
    const auto english = ws.Language_Dir / "English.lng";
    if (std::filesystem::is_regular_file(english, ec)) Apply_Language_File(table, english);
}
