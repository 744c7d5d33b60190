// SNMP_Trap.xml can be edited by hand: any bytes must read without a crash, either as an
// unusable file with a message and no rows, or as at most 256 rows a table that write and read
// back unchanged. The check runs over whatever was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "snmp/snmp_checks.h"
#include "snmp/snmp_trap_file.h"

namespace {

// The stored columns of the used rows: what a written file keeps.
bool Same_Used_Rows(const TSNMP_Table& a, const TSNMP_Table& b, TSNMP_Table_Kind kind)
{
    const int used = Used_Row_Count(a);
    if (static_cast<int>(b.size()) != used) return false;
    for (int r = 0; r < used; ++r)
        for (const TSNMP_Column& column : SNMP_Columns(kind))
            if (a[static_cast<size_t>(r)].*column.Field != b[static_cast<size_t>(r)].*column.Field) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TSNMP_Load_Result loaded = Parse_SNMP_Trap(bytes, "SNMP_Trap.xml");
    if (loaded.Status == TSNMP_Load_Status::Unusable) {
        if (loaded.Problem.empty() || !loaded.Tables.Read.empty() || !loaded.Tables.Write.empty()) std::abort();
        return 0;
    }
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        if (loaded.Tables[kind].size() > static_cast<size_t>(SNMP_Table_Rows)) std::abort();
    (void)Controllo_dati(loaded.Tables);

    const TSNMP_Load_Result again = Parse_SNMP_Trap(SNMP_Trap_Text(loaded.Tables), "SNMP_Trap.xml");
    if (again.Status != TSNMP_Load_Status::Ok || again.Dropped_Rows()) std::abort();
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        if (!Same_Used_Rows(loaded.Tables[kind], again.Tables[kind], kind)) std::abort();
    return 0;
}
