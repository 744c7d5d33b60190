#pragma once
// The order of names in lists the user reads.
#include <string_view>

// UTF-8 names compared letter by letter without regard to case or accents, so "Čeština" sorts with
// the C's and "english" beside "English". Names equal that way are ordered by their case-folded
// characters (plain letter before accented), then byte by byte, so the order is total.
bool Letters_Less(std::string_view a, std::string_view b);
