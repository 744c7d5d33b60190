#pragma once
// The SNMP tables checked against the I/O map: rows that read or write a status byte, a byte
// no device fills, or past a submodule's data (warnings), and devices whose data no row uses
// (notes). None of them stops a save or a compile.
#include <string>
#include <vector>

#include "image/snmp_io_lookup.h"
#include "snmp/snmp_rows.h"

struct TWorkspace;

struct TSNMP_Map_Findings {
    std::vector<std::string> Warnings;  // one per row, read table first, in row order
    std::vector<std::string> Notes;     // one per device, in device order
};

// Looks at the enabled used rows of both tables; rows are named by their grid row number.
TSNMP_Map_Findings Check_SNMP_Against_Map(const TIO_Lookup& lookup, const TSNMP_Tables& tables);

// The same from a configuration's saved network and SNMP files. Nothing when either cannot be
// used: those files' own checks tell why.
TSNMP_Map_Findings SNMP_Map_Findings(const TWorkspace& files);

// The grid row numbers (from 1) of the table's enabled used rows.
std::vector<int> Enabled_Used_Rows(const TSNMP_Table& table);

// The grid row numbers of the enabled used rows whose bytes meet the range.
std::vector<int> Rows_Touching(const TSNMP_Table& table, const TIO_Range& range);

// "SNMP Read row 3 (Position 12): <where it points>".
std::string Row_Where_Line(const TIO_Lookup& lookup, TSNMP_Table_Kind kind, int grid_row, const TSNMP_Row& row);
