/*
 * Copies rows between the editor grid and TSNMP_Table values through the SNMP_Columns list, and
 * keeps the index column; each function walks the data rows 1 to Row_Count() - 1.
 */
#include "snmp/snmp_grid.h"

#include <string>

TSNMP_Table SNMP_Grid_Rows(const TTableGrid& grid, TSNMP_Table_Kind kind)
{
    const auto& columns = SNMP_Columns(kind);
    TSNMP_Table rows;
    for (int r = 1; r < grid.Row_Count(); ++r) {
        // Starting from the blank row, fields outside this table's columns, such as a write row's
        // trap fields, come back empty rather than with TSNMP_Row's defaults.
        TSNMP_Row row = Blank_SNMP_Row();
        for (size_t c = 0; c < columns.size(); ++c) row.*columns[c].Field = grid.Cell(static_cast<int>(c) + 1, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

void Put_SNMP_Grid_Row(TTableGrid& grid, TSNMP_Table_Kind kind, int grid_row, const TSNMP_Row& row)
{
    const auto& columns = SNMP_Columns(kind);
    for (size_t c = 0; c < columns.size(); ++c) grid.Set_Cell(static_cast<int>(c) + 1, grid_row, row.*columns[c].Field);
}

void Fill_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind, const TSNMP_Table& rows)
{
    const TSNMP_Row blank = Blank_SNMP_Row();
    for (int r = 1; r < grid.Row_Count(); ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        grid.Set_Cell(0, r, std::to_string(r));
        // Grid rows past the end of rows get the blank row: Enable "Y", everything else empty.
        Put_SNMP_Grid_Row(grid, kind, r, i < rows.size() ? rows[i] : blank);
    }
}

void Renumber_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind)
{
    const std::vector<int> numbers = Index_Numbers(SNMP_Grid_Rows(grid, kind));
    for (int r = 1; r < grid.Row_Count(); ++r) {
        const int number = numbers[static_cast<size_t>(r - 1)];
        // Index_Numbers gives 0 for a row that is not enabled, shown as an empty cell.
        grid.Set_Cell(0, r, number > 0 ? std::to_string(number) : std::string());
    }
}
