/*
 * Holds the run's single table of user texts. Texts() builds it on its first call, starting from
 * the built-in English texts. Set replaces single entries, and Text_Filled fills numbered
 * placeholders.
 */
#include "common/text_table.h"

#include "common/english_texts.h"

void TTextTable::Build_English_Texts()
{
    // Entries that English_Texts does not list keep a single space.
    texts_.fill(" ");
    for (const auto& [index, text] : English_Texts())
        Set(index, text);
}

const std::string& TTextTable::operator[](int index) const
{
    static const std::string none;
    if (index < 0 || index >= Text_Count) return none;
    return texts_[static_cast<size_t>(index)];
}

void TTextTable::Set(int index, std::string text)
{
    if (index < 0 || index >= Text_Count) return;
    texts_[static_cast<size_t>(index)] = std::move(text);
}

TTextTable& Texts()
{
    static TTextTable table;
    return table;
}

std::string Text_Filled(int index, std::initializer_list<std::string> values)
{
    const std::string& text = Text(index);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A character below '1' wraps to a huge value here and fails the check below. Example: "%2
        // of %1" with values {"a","b"} gives "b of a"; a trailing '%' stays as it is.
        const size_t place = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && place < values.size()) {
            out += values.begin()[place];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
