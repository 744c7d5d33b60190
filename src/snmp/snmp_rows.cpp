/*
 * Defines the two tables' column lists, which bind file attributes and grid columns to TSNMP_Row
 * fields through member pointers. It also holds the row helpers shared by the editor, the file and
 * the generator: blank rows, used-row counting, the enabled test and index numbers.
 */
#include "snmp/snmp_rows.h"

#include "common/converters.h"

TSNMP_Row Blank_SNMP_Row()
{
    TSNMP_Row row;
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        for (const TSNMP_Column& column : SNMP_Columns(kind)) row.*column.Field = "";
    row.FEnable = "Y";
    return row;
}

const std::vector<TSNMP_Column>& SNMP_Columns(TSNMP_Table_Kind kind)
{
    // Function-local statics are built once, and the returned reference stays valid for the rest
    // of the program.
    static const std::vector<TSNMP_Column> read = {
        {"Enable", &TSNMP_Row::FEnable},
        {"Community_Name", &TSNMP_Row::FCommunity_Name},
        {"Type", &TSNMP_Row::FType},
        {"On_Change", &TSNMP_Row::FOn_Change},
        {"On_Command", &TSNMP_Row::FOn_Command},
        {"On_Timer", &TSNMP_Row::FOn_Timer},
        {"Time", &TSNMP_Row::FTime},
        {"Position", &TSNMP_Row::FPosition},
        {"Bit", &TSNMP_Row::FBit},
        {"NumBits", &TSNMP_Row::FNumBits},
        {"Description", &TSNMP_Row::FDescription},
        {"IP_Address", &TSNMP_Row::FIP_Address},
        {"Conversion", &TSNMP_Row::FConversion},
        {"Mnemonic", &TSNMP_Row::FMnemonic},
    };
    static const std::vector<TSNMP_Column> write = {
        {"Enable", &TSNMP_Row::FEnable},
        {"Community_Name", &TSNMP_Row::FCommunity_Name},
        {"Type", &TSNMP_Row::FType},
        {"Position", &TSNMP_Row::FPosition},
        {"Bit", &TSNMP_Row::FBit},
        {"NumBits", &TSNMP_Row::FNumBits},
        {"Description", &TSNMP_Row::FDescription},
        {"Conversion", &TSNMP_Row::FConversion},
        {"Mnemonic", &TSNMP_Row::FMnemonic},
    };
    return kind == TSNMP_Table_Kind::Read ? read : write;
}

const std::vector<std::string>& SNMP_Conversion_Texts()
{
    static const std::vector<std::string> texts = {"None", "Float", "Float * 10", "Float * 100", "Float / 10",
                                                   "Float / 100"};
    return texts;
}

int Used_Row_Count(const TSNMP_Table& table)
{
    int count = 0;
    // Stops at the first blank name even when later rows are named: names "A", "  ", "B" give 1.
    while (count < static_cast<int>(table.size()) && !Trim(table[static_cast<size_t>(count)].FCommunity_Name).empty())
        ++count;
    return count;
}

// No trimming: " Y" is not enabled, while "y" is.
bool Is_Enabled_Row(const TSNMP_Row& row) { return Upper_Ascii(row.FEnable) == "Y"; }

std::vector<int> Index_Numbers(const TSNMP_Table& table)
{
    std::vector<int> numbers;
    numbers.reserve(table.size());
    int next = 0;
    // Enable values "Y", "N", "y" give 1, 0, 2.
    for (const TSNMP_Row& row : table) numbers.push_back(Is_Enabled_Row(row) ? ++next : 0);
    return numbers;
}
