#pragma once
// Floating-point numbers shown to the user: general format, the running system's decimal separator.
#include <string>

// Shortest of fixed and scientific notation with at most `digits` significant digits, no
// trailing zeros (0.25, 1, 512, 1.5e-05).
std::string Format_General(double value, int digits = 12);
