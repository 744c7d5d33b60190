#include "common/text_order.h"

#include <string>

#include "common/unicode_text.h"

namespace {

// Simple case folding (upper to lower) of the scripts language names are written in: Latin with
// its Western and Central European letters, Greek and Cyrillic. Other characters stay as they are.
char32_t Fold_Case(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';                   // İ
        if (c == 0x178) return 0xFF;                  // Ÿ
        const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool caseless = c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F;  // ı ĸ ŉ ſ
        if (!caseless && (c % 2 == 1) == odd_upper) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// The plain letter under an accented Latin letter, for U+00C0 to U+017F; '-' where there is none
// (× ÷ Þ þ keep their own place).
constexpr std::string_view Latin_Base =
    "aaaaaaaceeeeiiiidnooooo-ouuuuy-s"
    "aaaaaaaceeeeiiiidnooooo-ouuuuy-y"
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllllllln"
    "nnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

char32_t Base_Letter(char32_t folded)
{
    if (folded >= 0xC0 && folded <= 0x17F) {
        const char base = Latin_Base[folded - 0xC0];
        if (base != '-') return static_cast<char32_t>(base);
    }
    return folded;
}

struct TSort_Keys {
    std::u32string letters;  // base letters, case folded
    std::u32string folded;   // case folded
};

TSort_Keys Keys_Of(std::string_view text)
{
    TSort_Keys keys;
    for (size_t i = 0; i < text.size();) {
        // A byte that starts no valid sequence stands for itself, after every character.
        const std::optional<char32_t> cp = Next_Utf8(text, i);
        const char32_t c = cp ? Fold_Case(*cp) : 0x110000 + static_cast<uint8_t>(text[i++]);
        keys.folded.push_back(c);
        keys.letters.push_back(Base_Letter(c));
    }
    return keys;
}

}  // namespace

bool Letters_Less(std::string_view a, std::string_view b)
{
    const TSort_Keys ka = Keys_Of(a), kb = Keys_Of(b);
    if (ka.letters != kb.letters) return ka.letters < kb.letters;
    if (ka.folded != kb.folded) return ka.folded < kb.folded;
    return a < b;
}
