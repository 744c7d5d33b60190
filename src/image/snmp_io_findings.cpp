/*
 * Checks the SNMP read and write tables against the I/O map. It first records, for each device
 * position, whether the map gives that device input or output data. It then looks up each enabled
 * used row: a row whose first byte is a device's data marks that device's area as used, and every
 * row that does not lie cleanly inside data gives a warning. Each device with data that no row
 * touches gets one note, worded for input, output or both.
 */
#include "image/snmp_io_findings.h"

#include <map>

#include "common/converters.h"
#include "shell/workspace.h"
#include "snmp/snmp_trap_file.h"

namespace {

// Calls `visit(grid_row, row)` for every enabled used row of the table.
template <class Visit>
void for_each_enabled(const TSNMP_Table& table, Visit visit)
{
    // Grid rows count from 1, so grid row n is table[n-1].
    for (const int grid_row : Enabled_Used_Rows(table)) visit(grid_row, table[static_cast<size_t>(grid_row - 1)]);
}

}  // namespace

std::vector<int> Enabled_Used_Rows(const TSNMP_Table& table)
{
    std::vector<int> rows;
    // Only rows below Used_Row_Count are looked at, and of those only the enabled ones.
    const int used = Used_Row_Count(table);
    for (int i = 0; i < used; ++i)
        if (Is_Enabled_Row(table[static_cast<size_t>(i)])) rows.push_back(i + 1);
    return rows;
}

std::string Row_Where_Line(const TIO_Lookup& lookup, TSNMP_Table_Kind kind, int grid_row, const TSNMP_Row& row)
{
    return Fill_Text(kind == TSNMP_Table_Kind::Read ? 1593 : 1594,
                     {std::to_string(grid_row), Trim(row.FPosition), lookup.Where_Text(kind, row)});
}

std::vector<int> Rows_Touching(const TSNMP_Table& table, const TIO_Range& range)
{
    std::vector<int> rows;
    for_each_enabled(table, [&](int grid_row, const TSNMP_Row& row) {
        if (const auto span = Row_Bytes(row); span && TIO_Lookup::Touches(*span, range)) rows.push_back(grid_row);
    });
    return rows;
}

TSNMP_Map_Findings Check_SNMP_Against_Map(const TIO_Lookup& lookup, const TSNMP_Tables& tables)
{
    TSNMP_Map_Findings findings;
    // Per device position: has data in the area, and whether a row uses that data.
    struct TUse {
        // The device's first map row supplies the station name for its note.
        const TIO_Map_Row* First = nullptr;
        bool Has[2] = {false, false};
        bool Used[2] = {false, false};
    };
    std::map<uint32_t, TUse> devices;
    for (const TIO_Map_Row& row : lookup.Map().Rows) {
        // operator[] default-inserts a position the first time one of its map rows is seen.
        TUse& use = devices[row.Position];
        if (!use.First) use.First = &row;
        use.Has[0] = use.Has[0] || row.In.Data_Count > 0;
        use.Has[1] = use.Has[1] || row.Out.Data_Count > 0;
    }
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        // Index 0 is the input area and holds read rows; index 1 is the output area and holds
        // write rows.
        const size_t area = kind == TSNMP_Table_Kind::Read ? 0 : 1;
        for_each_enabled(tables[kind], [&](int grid_row, const TSNMP_Row& row) {
            const std::optional<TRow_Target> target = lookup.Where(kind, row);
            if (!target) return;  // no position: the editor's own check says so
            if (target->Role == TByte_Role::Data)
                devices[lookup.Map().Rows[static_cast<size_t>(target->Map_Row)].Position].Used[area] = true;
            // A row that uses data but runs past it still marks the device as used and also gives
            // a warning.
            if (!target->Is_Clean()) findings.Warnings.push_back(Row_Where_Line(lookup, kind, grid_row, row));
        });
    }
    for (const auto& [position, use] : devices) {
        const bool unused_in = use.Has[0] && !use.Used[0];
        const bool unused_out = use.Has[1] && !use.Used[1];
        if (!unused_in && !unused_out) continue;
        // Text 1595 is for input only, 1596 for output only and 1597 for both.
        const int text = unused_in && unused_out ? 1597 : unused_in ? 1595 : 1596;
        findings.Notes.push_back(Fill_Text(text, {std::to_string(position), use.First->Name_Of_Station}));
    }
    return findings;
}

TSNMP_Map_Findings SNMP_Map_Findings(const TWorkspace& files)
{
    const TSNMP_Load_Result snmp = Read_SNMP_Trap_File(files.File_SNMP_Trap);
    if (snmp.Status == TSNMP_Load_Status::Unusable) return {};
    TIO_Map map = Compute_IO_Map(files);
    if (!map.Error.empty()) return {};
    return Check_SNMP_Against_Map(TIO_Lookup(std::move(map)), snmp.Tables);
}
