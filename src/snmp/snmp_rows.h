#pragma once
// The SNMP read and write tables: which pieces of the converter's data areas the agent offers
// as variables (read rows, also sent as traps) and accepts from managers (write rows).
#include <string>
#include <vector>

// Rows per table, in the editor and in the image.
inline constexpr int SNMP_Table_Rows = 256;
// Sizes of the converter's input and output data areas (byte positions 0..size-1).
inline constexpr int NByte_IN = 1438;
inline constexpr int NByte_OUT = 1438;
// Longest community name or description: the image gives each a 16-byte field ending in a zero.
inline constexpr int SNMP_Name_Length = 15;

enum class TSNMP_Table_Kind { Read, Write };

// One row of either table, every field as the text typed or chosen. Write rows leave the
// trap fields (On_Change, On_Command, On_Timer, Time, IP_Address) unused. A new row holds the
// values a file row without attributes reads as.
struct TSNMP_Row {
    std::string FEnable = "Y";
    std::string FCommunity_Name;
    std::string FType;
    std::string FOn_Change = "N";
    std::string FOn_Command = "N";
    std::string FOn_Timer = "N";
    std::string FTime;
    std::string FPosition;
    std::string FBit;
    std::string FNumBits;
    std::string FDescription;
    std::string FIP_Address;
    std::string FConversion = "None";
    std::string FMnemonic;

    bool operator==(const TSNMP_Row&) const = default;
};

// A row of a freshly reset editor grid: enabled, every other cell empty.
TSNMP_Row Blank_SNMP_Row();

using TSNMP_Table = std::vector<TSNMP_Row>;

struct TSNMP_Tables {
    TSNMP_Table Read;
    TSNMP_Table Write;

    TSNMP_Table& operator[](TSNMP_Table_Kind kind) { return kind == TSNMP_Table_Kind::Read ? Read : Write; }
    const TSNMP_Table& operator[](TSNMP_Table_Kind kind) const
    {
        return kind == TSNMP_Table_Kind::Read ? Read : Write;
    }
    bool operator==(const TSNMP_Tables&) const = default;
};

// One stored column: its file attribute and its field. A table's grid column c (c >= 1; column 0
// is the index column) is entry c - 1 of its list; the file writes attributes in this order.
struct TSNMP_Column {
    const char* Attribute;
    std::string TSNMP_Row::*Field;
};
const std::vector<TSNMP_Column>& SNMP_Columns(TSNMP_Table_Kind kind);

// The conversion texts, in list order; the position of a text is the conversion code.
const std::vector<std::string>& SNMP_Conversion_Texts();

// The rows before the first one whose community name is blank after trimming: only these are
// checked and saved.
int Used_Row_Count(const TSNMP_Table& table);
// Enable, upper-cased, is "Y". (Used or not: callers decide which rows they look at.)
bool Is_Enabled_Row(const TSNMP_Row& row);
// The index column: for every row, its running number among the enabled rows of the whole
// table (used or not), or 0 for a row that is not enabled.
std::vector<int> Index_Numbers(const TSNMP_Table& table);
