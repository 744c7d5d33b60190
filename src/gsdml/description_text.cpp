#include "gsdml/description_text.h"

#include <cstddef>

#include "common/text_encoding.h"

namespace {

using namespace std::string_view_literals;

TDescription_Text refused(std::string reason)
{
    TDescription_Text t;
    t.form = TDescription_Text::Form::Refused;
    t.error = std::move(reason);
    return t;
}

TDescription_Text converted(std::string utf8)
{
    TDescription_Text t;
    t.form = TDescription_Text::Form::Converted;
    t.utf8 = std::move(utf8);
    return t;
}

// An encoding name from the file, short enough for a one-line message.
std::string shown(const std::string& name) { return name.size() <= 40 ? name : name.substr(0, 40) + "..."; }

TDescription_Text from_converter(std::string_view bytes, size_t skipped, const std::string& encoding)
{
    Utf8_Conversion c = Convert_To_Utf8(bytes, encoding);
    switch (c.status) {
    case Utf8_Conversion::Status::Converted:
        return converted(std::move(c.text));
    case Utf8_Conversion::Status::Unknown_Encoding:
        return refused("unsupported encoding \"" + shown(encoding) + "\"");
    case Utf8_Conversion::Status::Invalid_Bytes:
        break;
    }
    return refused("not valid " + shown(encoding) + " text at byte " + std::to_string(skipped + c.invalid_at));
}

// A text in one of the wide Unicode forms, known by its byte order mark or, without one, by the
// '<' every XML text starts with.
struct Wide_Form {
    std::string_view start;
    const char* encoding;
    size_t mark;  // bytes of the byte order mark
    size_t unit;  // bytes per code unit
};
constexpr Wide_Form wide_forms[] = {
    {"\xFF\xFE\0\0"sv, "UTF-32LE", 4, 4}, {"\0\0\xFE\xFF"sv, "UTF-32BE", 4, 4},
    {"\xFF\xFE"sv, "UTF-16LE", 2, 2},     {"\xFE\xFF"sv, "UTF-16BE", 2, 2},
    {"<\0\0\0"sv, "UTF-32LE", 0, 4},      {"\0\0\0<"sv, "UTF-32BE", 0, 4},
    {"<\0"sv, "UTF-16LE", 0, 2},          {"\0<"sv, "UTF-16BE", 0, 2},
};

// Declared names of a Unicode form. In a text whose first bytes are ASCII such a name can only
// mean UTF-8 (a real UTF-16 or UTF-32 text is told by its first bytes), as the parser reads it too.
bool names_unicode(std::string_view n)
{
    return n.empty() || n.starts_with("utf") || n.starts_with("ucs") || n.starts_with("unicode") ||
           n.starts_with("iso-10646");
}

TDescription_Text checked_utf8(std::string_view bytes)
{
    const size_t bad = Find_Invalid_Utf8(bytes);
    if (bad == std::string_view::npos) return {};
    return refused("not valid UTF-8 at byte " + std::to_string(bad) +
                   " (a file in an 8-bit encoding must name it in its XML declaration)");
}

}  // namespace

TDescription_Text Prepare_Description_Text(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"sv)) return checked_utf8(bytes);  // the mark outranks any declaration

    for (const Wide_Form& w : wide_forms) {
        if (!bytes.starts_with(w.start)) continue;
        const std::string_view text = bytes.substr(w.mark);
        if (text.size() % w.unit != 0)
            return refused(w.unit == 2 ? "not well-formed: UTF-16 text with an odd number of bytes"
                                       : "not well-formed: UTF-32 text whose length is not a multiple of four bytes");
        return from_converter(text, w.mark, w.encoding);
    }

    const std::string declared = Declared_Encoding(bytes);
    if (names_unicode(declared)) return checked_utf8(bytes);
    // The code-page table of our own: the converter refuses the five bytes windows-1252 leaves
    // undefined, which Windows itself reads as control characters.
    if (Is_Western_8bit(declared)) return converted(Windows1252_To_Utf8(bytes));
    return from_converter(bytes, 0, declared);
}
