#pragma once
// Text from input files, made safe to print on a terminal.
#include <string>
#include <string_view>

// `text` with every control character (below 0x20, and 0x7F) written as "\xNN", and a backslash
// written as "\\", so a description or project file cannot move the cursor or change the terminal's
// state. Everything else, UTF-8 included, passes unchanged.
std::string Printable(std::string_view text);
