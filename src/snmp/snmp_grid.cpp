#include "snmp/snmp_grid.h"

#include <string>

TSNMP_Table SNMP_Grid_Rows(const TTableGrid& grid, TSNMP_Table_Kind kind)
{
    const auto& columns = SNMP_Columns(kind);
    TSNMP_Table rows;
    for (int r = 1; r < grid.Row_Count(); ++r) {
        TSNMP_Row row = Blank_SNMP_Row();
        for (size_t c = 0; c < columns.size(); ++c) row.*columns[c].Field = grid.Cell(static_cast<int>(c) + 1, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

void Fill_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind, const TSNMP_Table& rows)
{
    const auto& columns = SNMP_Columns(kind);
    const TSNMP_Row blank = Blank_SNMP_Row();
    for (int r = 1; r < grid.Row_Count(); ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        const TSNMP_Row& row = i < rows.size() ? rows[i] : blank;
        grid.Set_Cell(0, r, std::to_string(r));
        for (size_t c = 0; c < columns.size(); ++c) grid.Set_Cell(static_cast<int>(c) + 1, r, row.*columns[c].Field);
    }
}

void Renumber_SNMP_Grid(TTableGrid& grid, TSNMP_Table_Kind kind)
{
    const std::vector<int> numbers = Index_Numbers(SNMP_Grid_Rows(grid, kind));
    for (int r = 1; r < grid.Row_Count(); ++r) {
        const int number = numbers[static_cast<size_t>(r - 1)];
        grid.Set_Cell(0, r, number > 0 ? std::to_string(number) : std::string());
    }
}
