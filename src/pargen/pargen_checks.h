#pragma once
// The checks the general parameters editor runs on OK.
#include <optional>
#include <string>

#include "pargen/pargen_data.h"

struct TParGen_Check_Failure {
    int Text_Index = 0;  // the message, from the text table
    std::string Suffix;  // appended to the message (none of these checks adds one)
};

// The first failing check, or nothing when every check passes. Tests the address, mask and
// (where ticked) gateway octets of the controller side, then of the agent side; an octet
// passes when its text is a decimal number from 0 to 255 (leading blanks and a sign allowed,
// as the number rule reads them; no hexadecimal).
std::optional<TParGen_Check_Failure> Controllo_Dati(const TParGen_Data& data);

// One octet's test, shared with the editor.
bool Is_Valid_Octet(const std::string& text);
