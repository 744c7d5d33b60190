#include "gsdml/reading.h"

#include <clocale>
#include <cstdlib>

namespace gsdml {

double Parse_Locale_Decimal(const char* text, double fallback)
{
    // Digits, one optional sign, the system's decimal separator and an exponent; no blanks,
    // no "inf"/"nan" or hexadecimal forms.
    const char* separator = std::localeconv()->decimal_point;
    const char sep = (separator && *separator) ? *separator : '.';
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    bool digits = false;
    for (; *p; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') digits = true;
        else if (c != sep && c != 'e' && c != 'E' && c != '+' && c != '-') return fallback;
    }
    if (!digits) return fallback;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0') return fallback;
    return v;
}

}  // namespace gsdml
