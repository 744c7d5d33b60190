#pragma once
// The checks the SNMP access editor runs on OK, and the command line with it.
#include <optional>
#include <string>
#include <string_view>

#include "snmp/snmp_rows.h"

struct TSNMP_Check_Failure {
    int Text_Index = 0;  // the failing test's message
    int Grid_Row = 0;    // 1..256 for a row test; 0 for the description uniqueness test
    // As the editor shows it: "Error row " + the grid row + the test's message for a row test.
    std::string Message() const;
};

// True when the text breaks the character rule: every character a letter or digit ("a".."z",
// "A".."Z", "0".."9"), and in description mode the first one a lower-case letter. An empty text
// passes.
bool Check_Error_CommName_Desc(std::string_view text, bool description_mode);

// The text index of the first row test the row fails, in the table's test order; nothing when
// it passes. The row is taken as enabled and used.
std::optional<int> Check_SNMP_Row(TSNMP_Table_Kind kind, const TSNMP_Row& row);

// The text index of what makes the row's place in the converter's data unusable: a Position that is
// not a plain number within the area, or a Start Bit outside 0..7. Nothing when both are usable or
// missing (empty).
std::optional<int> Check_SNMP_Place(TSNMP_Table_Kind kind, const TSNMP_Row& row);

// Runs the row tests over the enabled used rows of the read table, then of the write table, and
// then asks that the descriptions of all those rows differ (exactly; empty ones count too).
std::optional<TSNMP_Check_Failure> Controllo_dati(const TSNMP_Tables& tables);
