#pragma once
// The SNMP tables as the editor's grids hold them: grid column c (c >= 1) is the table's stored
// column c - 1 (see SNMP_Columns), grid row r is table row r - 1, column 0 is the index column.
#include "common/table_grid.h"
#include "snmp/snmp_rows.h"

// Every data row of the grid, in order.
TSNMP_Table SNMP_Grid_Rows(const TTableGrid& grid, TSNMP_Table_Kind kind);

// Resets every data row (column 0 its row number, Enable "Y", every other cell empty), then
// writes `rows` from grid row 1 on (rows past the grid's end are ignored).
void Fill_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind, const TSNMP_Table& rows);

// Writes one row's stored columns into grid row `grid_row`, leaving the other columns alone.
void Put_SNMP_Grid_Row(TTableGrid& grid, TSNMP_Table_Kind kind, int grid_row, const TSNMP_Row& row);

// Column 0: the running number of each enabled row (Enable upper-cased is "Y"), empty for the others.
void Renumber_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind);
