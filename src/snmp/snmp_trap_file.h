#pragma once
// SNMP_Trap.xml: the read and write tables of a configuration.
#include <filesystem>
#include <string>
#include <string_view>

#include "snmp/snmp_rows.h"

enum class TSNMP_Load_Status {
    Ok,        // read (missing attributes took their fallbacks)
    Missing,   // no file: no rows
    Unusable,  // cannot be read, not well-formed, or without one of the two table elements: no rows
};

struct TSNMP_Load_Result {
    TSNMP_Tables Tables;  // the file's rows in order, at most SNMP_Table_Rows per table
    TSNMP_Load_Status Status = TSNMP_Load_Status::Missing;
    std::string Problem;  // for Unusable: what is wrong, naming the file
    // Rows past SNMP_Table_Rows in the file, not loaded.
    int Dropped_Read_Rows = 0;
    int Dropped_Write_Rows = 0;

    bool Dropped_Rows() const { return Dropped_Read_Rows > 0 || Dropped_Write_Rows > 0; }
    // Tells how many rows of which table were left out, naming the file; empty when none were.
    std::string Dropped_Rows_Message(const std::filesystem::path& path) const;
};

// Reads the file. Each table's children fill rows 1, 2, ... in document order whatever their
// element names; an attribute that is missing takes the field's value in `missing` (by default
// the fallbacks: Enable "Y", the three trigger flags "N", Conversion "None", the rest empty).
TSNMP_Load_Result Read_SNMP_Trap_File(const std::filesystem::path& path, const TSNMP_Row& missing = TSNMP_Row());
// The same from the file's bytes; `path` only names the file in messages.
TSNMP_Load_Result Parse_SNMP_Trap(std::string_view bytes, const std::filesystem::path& path,
                                  const TSNMP_Row& missing = TSNMP_Row());

// Replaces the file with the used rows of both tables (see Used_Row_Count), every attribute in
// column order with the text as it is. Empty on success, else a message naming the file; a
// failed write leaves the old file untouched.
std::string Write_SNMP_Trap_File(const std::filesystem::path& path, const TSNMP_Tables& tables);
// The document as written, for tests and the command line.
std::string SNMP_Trap_Text(const TSNMP_Tables& tables);
