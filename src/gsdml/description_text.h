#pragma once
// A description file's bytes made ready for the XML parser, which is handed UTF-8 only.
// Files come as UTF-8, UTF-16 or UTF-32 (told by a byte order mark or the first character) or in
// the 8-bit encoding named by the XML declaration. Whatever cannot be read as text in its encoding
// is refused with the reason, so no invalid UTF-8 ever reaches the texts of the tree.
#include <string>
#include <string_view>

struct TDescription_Text {
    enum class Form {
        Utf8,       // the bytes are valid UTF-8 as they are
        Converted,  // `utf8` holds the whole text
        Refused,    // `error` says why
    };
    Form form = Form::Utf8;
    std::string utf8;
    std::string error;
};

TDescription_Text Prepare_Description_Text(std::string_view bytes);
