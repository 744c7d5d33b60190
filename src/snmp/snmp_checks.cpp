#include "snmp/snmp_checks.h"

#include <set>

#include "common/converters.h"
#include "common/number_rule.h"
#include "common/text_table.h"

namespace {

bool Is_Int(const TSNMP_Row& row) { return Upper_Ascii(row.FType) == "INT"; }
bool Blank(const std::string& text) { return Trim(text).empty(); }
// Not a decimal integer counts as -1, which every range here refuses.
bool In_Range(const std::string& text, int low, int high)
{
    const int32_t value = Decimal_Number(text, -1);
    return value >= low && value <= high;
}
// Longer than its image field holds (the character rule lets only one-byte characters through).
bool Too_Long(const std::string& text) { return text.size() > SNMP_Name_Length; }

// Digits only, as the editor's drop-downs give them: a hand-edited " 100", "100 " or "0x64" would
// otherwise compile as some other byte.
bool Plain_Number_In(const std::string& text, int low, int high)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(text);
    return value >= low && value <= high;
}

struct TRow_Test {
    bool (*fails)(const TSNMP_Row&);
    int read_text;   // 0: not a read table test
    int write_text;  // 0: not a write table test
};

// Both tables' tests in their order; each table runs those it has a message for.
const TRow_Test Row_Tests[] = {
    {[](const TSNMP_Row& r) { return Check_Error_CommName_Desc(r.FCommunity_Name, false); }, 1476, 1478},
    {[](const TSNMP_Row& r) { return Too_Long(r.FCommunity_Name); }, 1500, 1502},
    {[](const TSNMP_Row& r) { return Blank(r.FType); }, 1461, 1469},
    {[](const TSNMP_Row& r) { return Upper_Ascii(r.FOn_Timer) == "Y" && !In_Range(r.FTime, 1, 1000000000); }, 1462, 0},
    {[](const TSNMP_Row& r) { return Blank(r.FPosition); }, 1463, 1470},
    {[](const TSNMP_Row& r) { return Blank(r.FBit); }, 1464, 1471},
    {[](const TSNMP_Row& r) { return !Plain_Number_In(r.FPosition, 0, NByte_IN - 1); }, 1550, 0},
    {[](const TSNMP_Row& r) { return !Plain_Number_In(r.FPosition, 0, NByte_OUT - 1); }, 0, 1551},
    {[](const TSNMP_Row& r) { return !Plain_Number_In(r.FBit, 0, 7); }, 1552, 1553},
    {[](const TSNMP_Row& r) { return !Is_Int(r) && Trim(r.FBit) != "0"; }, 1465, 1472},
    {[](const TSNMP_Row& r) { return Is_Int(r) && !In_Range(r.FNumBits, 1, 64); }, 1466, 1473},
    {[](const TSNMP_Row& r) { return !Is_Int(r) && !In_Range(r.FNumBits, 1, 16); }, 1467, 1474},
    {[](const TSNMP_Row& r) { return Check_Error_CommName_Desc(r.FDescription, true); }, 1477, 1479},
    {[](const TSNMP_Row& r) { return Too_Long(r.FDescription); }, 1501, 1503},
    {[](const TSNMP_Row& r) { return !Split_IP_Address(r.FIP_Address).valid; }, 1468, 0},
    {[](const TSNMP_Row& r) { return Blank(r.FConversion); }, 1485, 1486},
};

bool Is_Letter_Or_Digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string TSNMP_Check_Failure::Message() const
{
    if (Grid_Row <= 0) return Text(Text_Index);
    return Text(1460) + std::to_string(Grid_Row) + Text(Text_Index);
}

bool Check_Error_CommName_Desc(std::string_view text, bool description_mode)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool allowed = description_mode && i == 0 ? c >= 'a' && c <= 'z' : Is_Letter_Or_Digit(c);
        if (!allowed) return true;
    }
    return false;
}

std::optional<int> Check_SNMP_Row(TSNMP_Table_Kind kind, const TSNMP_Row& row)
{
    for (const TRow_Test& test : Row_Tests) {
        const int text = kind == TSNMP_Table_Kind::Read ? test.read_text : test.write_text;
        if (text != 0 && test.fails(row)) return text;
    }
    return std::nullopt;
}

std::optional<int> Check_SNMP_Place(TSNMP_Table_Kind kind, const TSNMP_Row& row)
{
    // A missing attribute is read as 0, the number the editor shows for it.
    const bool read = kind == TSNMP_Table_Kind::Read;
    if (!row.FPosition.empty() && !Plain_Number_In(row.FPosition, 0, (read ? NByte_IN : NByte_OUT) - 1))
        return read ? 1550 : 1551;
    if (!row.FBit.empty() && !Plain_Number_In(row.FBit, 0, 7)) return read ? 1552 : 1553;
    return std::nullopt;
}

std::optional<TSNMP_Check_Failure> Controllo_dati(const TSNMP_Tables& tables)
{
    std::set<std::string> SL_Check_Desc;
    bool repeated = false;
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        const TSNMP_Table& table = tables[kind];
        const int used = Used_Row_Count(table);
        for (int r = 0; r < used; ++r) {
            const TSNMP_Row& row = table[static_cast<size_t>(r)];
            if (!Is_Enabled_Row(row)) continue;
            if (const auto text = Check_SNMP_Row(kind, row)) return TSNMP_Check_Failure{*text, r + 1};
            repeated = !SL_Check_Desc.insert(row.FDescription).second || repeated;
        }
    }
    // Reported only once every row passed its own tests.
    if (repeated) return TSNMP_Check_Failure{1480, 0};
    return std::nullopt;
}
