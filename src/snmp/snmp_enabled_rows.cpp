/*
 * Reads the trap file with a fallback row whose Enable is empty, refuses the file when it is
 * unusable or has overflowed a table, then keeps each table's enabled rows.
 */
#include "snmp/snmp_enabled_rows.h"

#include "snmp/snmp_trap_file.h"

TSNMP_Enabled_Rows Read_Enabled_SNMP_Rows(const std::filesystem::path& path)
{
    TSNMP_Row missing = Blank_SNMP_Row();
    // With Enable empty, a row lacking that attribute fails Is_Enabled_Row.
    missing.FEnable.clear();
    TSNMP_Load_Result loaded = Read_SNMP_Trap_File(path, missing);

    TSNMP_Enabled_Rows result;
    if (loaded.Status == TSNMP_Load_Status::Unusable) {
        result.Error = loaded.Problem;
        return result;
    }
    if (loaded.Dropped_Rows()) {
        result.Error = "The file " + path.string() + " holds more than " + std::to_string(SNMP_Table_Rows) +
                       " rows in a table; open it in Set SNMP Access and save it again";
        return result;
    }
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        const TSNMP_Table& rows = loaded.Tables[kind];
        std::vector<int>& numbers = kind == TSNMP_Table_Kind::Read ? result.Read_Grid_Rows : result.Write_Grid_Rows;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!Is_Enabled_Row(rows[r])) continue;
            result.Tables[kind].push_back(rows[r]);
            // The position among all file rows, not among enabled ones: enabled rows at file
            // positions 0 and 2 get 1 and 3.
            numbers.push_back(static_cast<int>(r) + 1);
        }
    }
    return result;
}
