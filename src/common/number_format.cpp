/*
 * Formats through printf's %g, with `digits` as its precision.
 */
#include "common/number_format.h"

#include <cstdio>

std::string Format_General(double value, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}
