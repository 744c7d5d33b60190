#pragma once
// Filling an SNMP row from the I/O map: the user picks a submodule's data instead of counting
// bytes, and the row gets its position, type, length and, when it has none, a description.
#include <string>
#include <vector>

#include "image/io_map.h"
#include "snmp/snmp_rows.h"

// The map rows that have data in the table's area and lie inside it, in map order.
std::vector<size_t> Pickable_Rows(const TIO_Map& map, TSNMP_Table_Kind kind);

// Position = the first data byte, Start Bit 0; an INT of all the data's bits when it has 8
// bytes or fewer, else a STRING of its bytes (16 at most, the longest the converter takes).
// An empty Description becomes one made from the mnemonic, else the submodule name, unique
// among `taken`. A row without a Community Name or a Conversion gets "Public" and "None", so
// that it counts as a used row; every other field stays as it was.
void Fill_Row_From_Map(TSNMP_Row& row, TSNMP_Table_Kind kind, const TIO_Map_Row& picked,
                       const std::vector<std::string>& taken);

// A description the editor accepts, made from `name`: its letters and digits run together,
// the first word in lower case and the later ones capitalised, starting with a letter a-z, 15
// characters at most, and different from every text in `taken` (a number added when needed).
std::string Description_From(const std::string& name, const std::vector<std::string>& taken);

// The descriptions of the enabled used rows of both tables but one (the row being filled).
std::vector<std::string> Descriptions_Taken(const TSNMP_Tables& tables, TSNMP_Table_Kind kind, int skip_index);
