#pragma once
// What the MIB generator and the image compiler take from SNMP_Trap.xml: the enabled rows of
// each table, in file order. Unlike the editor, they read a row without an Enable attribute as
// not enabled and every other missing attribute as empty.
#include <filesystem>
#include <string>
#include <vector>

#include "snmp/snmp_rows.h"

struct TSNMP_Enabled_Rows {
    TSNMP_Tables Tables;  // enabled rows only; both empty without the file
    std::vector<int> Read_Grid_Rows, Write_Grid_Rows;  // the editor's row number (from 1) of each
    std::string Error;    // empty when usable; else why not, naming the file
    bool Ok() const { return Error.empty(); }
};

// A file that is not well-formed, lacks one of its two tables or holds more rows in a table than
// the editor can show is refused: the MIB and the image must not silently differ from what the
// editor shows for the same file.
TSNMP_Enabled_Rows Read_Enabled_SNMP_Rows(const std::filesystem::path& path);
