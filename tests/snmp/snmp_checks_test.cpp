/*
 * Unit tests for the SNMP trap row and table checks: Check_SNMP_Row is compared by text id for
 * both table kinds, and Controllo_dati by its full message over whole tables. Good_Row starts each
 * case from a row that passes both kinds, so each case changes only the fields under test, and
 * value_or(0) turns a pass into 0. The table tests show that read rows are checked before write
 * rows, that checking stops at the first blank community name, that disabled rows are skipped, and
 * that descriptions are compared only after every row check passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/text_table.h"
#include "snmp/snmp_checks.h"

namespace {

// All "on" flags are "N", so no time is needed; 16 bits from bit 0 at position 0 is a valid Int.
TSNMP_Row Good_Row()
{
    TSNMP_Row row = Blank_SNMP_Row();
    row.FCommunity_Name = "Public";
    row.FType = "Int";
    row.FOn_Change = row.FOn_Command = row.FOn_Timer = "N";
    row.FPosition = "0";
    row.FBit = "0";
    row.FNumBits = "16";
    row.FIP_Address = "192.168.0.7";
    row.FConversion = "None";
    return row;
}

// A change to apply to Good_Row, with the text id expected from each table kind.
struct RowCase {
    const char* what;
    std::function<void(TSNMP_Row&)> change;
    int read_text;   // 0: passes
    int write_text;  // 0: passes
};

TEST(SnmpChecks, EachRowTestWithItsMessageInBothTables)
{
    // Where the write column holds 0 but the read column does not (the time and address cases),
    // the write table does not run that check. Cases with two bad fields show which check comes
    // first: "a-b" with a blank type and conversion stops at the community name. A position with a
    // trailing blank fails, yet blanks around the parts of an address are accepted.
    const RowCase cases[] = {
        {"good row", [](TSNMP_Row&) {}, 0, 0},
        {"community with a dash", [](TSNMP_Row& r) { r.FCommunity_Name = "public-1"; }, 1476, 1478},
        {"community with a blank", [](TSNMP_Row& r) { r.FCommunity_Name = "Pub lic"; }, 1476, 1478},
        {"community non-ASCII", [](TSNMP_Row& r) { r.FCommunity_Name = "caf\xC3\xA9"; }, 1476, 1478},
        {"community of 15 characters", [](TSNMP_Row& r) { r.FCommunity_Name = "Public789012345"; }, 0, 0},
        {"community of 16 characters", [](TSNMP_Row& r) { r.FCommunity_Name = "Public7890123456"; }, 1500, 1502},
        {"type blank", [](TSNMP_Row& r) { r.FType = "  "; }, 1461, 1469},
        {"timer on, time 0", [](TSNMP_Row& r) { r.FOn_Timer = "Y"; r.FTime = "0"; }, 1462, 0},
        {"timer on (lower case), time empty", [](TSNMP_Row& r) { r.FOn_Timer = "y"; r.FTime = ""; }, 1462, 0},
        {"timer on, time not decimal", [](TSNMP_Row& r) { r.FOn_Timer = "Y"; r.FTime = "0x10"; }, 1462, 0},
        {"timer on, time too long", [](TSNMP_Row& r) { r.FOn_Timer = "Y"; r.FTime = "1000000001"; }, 1462, 0},
        {"timer on, time at the top", [](TSNMP_Row& r) { r.FOn_Timer = "Y"; r.FTime = "1000000000"; }, 0, 0},
        {"timer off, time empty", [](TSNMP_Row& r) { r.FOn_Timer = "N"; r.FTime = ""; }, 0, 0},
        {"position blank", [](TSNMP_Row& r) { r.FPosition = ""; }, 1463, 1470},
        {"start bit blank", [](TSNMP_Row& r) { r.FBit = " "; }, 1464, 1471},
        {"position 70000", [](TSNMP_Row& r) { r.FPosition = "70000"; }, 1550, 1551},
        {"position -1", [](TSNMP_Row& r) { r.FPosition = "-1"; }, 1550, 1551},
        {"position with a trailing blank", [](TSNMP_Row& r) { r.FPosition = "100 "; }, 1550, 1551},
        {"position 1438", [](TSNMP_Row& r) { r.FPosition = "1438"; }, 1550, 1551},
        {"position 1437", [](TSNMP_Row& r) { r.FPosition = "1437"; }, 0, 0},
        {"start bit 8", [](TSNMP_Row& r) { r.FBit = "8"; }, 1552, 1553},
        {"start bit 7", [](TSNMP_Row& r) { r.FBit = "7"; }, 0, 0},
        {"string from bit 3", [](TSNMP_Row& r) { r.FType = "String"; r.FBit = "3"; }, 1465, 1472},
        {"string of 17 bytes", [](TSNMP_Row& r) { r.FType = "String"; r.FNumBits = "17"; }, 1467, 1474},
        {"string of 16 bytes", [](TSNMP_Row& r) { r.FType = "String"; r.FNumBits = "16"; }, 0, 0},
        {"string of 0 bytes", [](TSNMP_Row& r) { r.FType = "String"; r.FNumBits = "0"; }, 1467, 1474},
        {"any other type is a string", [](TSNMP_Row& r) { r.FType = "Float"; r.FBit = "1"; }, 1465, 1472},
        {"int of 64 bits", [](TSNMP_Row& r) { r.FNumBits = "64"; }, 0, 0},
        {"int of 65 bits", [](TSNMP_Row& r) { r.FNumBits = "65"; }, 1466, 1473},
        {"int of no bits", [](TSNMP_Row& r) { r.FNumBits = ""; }, 1466, 1473},
        {"lower-case int of 40 bits from bit 5", [](TSNMP_Row& r) { r.FType = "int"; r.FBit = "5"; r.FNumBits = "40"; }, 0, 0},
        {"description Temp1", [](TSNMP_Row& r) { r.FDescription = "Temp1"; }, 1477, 1479},
        {"description 1temp", [](TSNMP_Row& r) { r.FDescription = "1temp"; }, 1477, 1479},
        {"description temp_1", [](TSNMP_Row& r) { r.FDescription = "temp_1"; }, 1477, 1479},
        {"description temp1", [](TSNMP_Row& r) { r.FDescription = "temp1"; }, 0, 0},
        {"description tEMP1", [](TSNMP_Row& r) { r.FDescription = "tEMP1"; }, 0, 0},
        {"description of 15 characters", [](TSNMP_Row& r) { r.FDescription = "temp56789012345"; }, 0, 0},
        {"description of 16 characters", [](TSNMP_Row& r) { r.FDescription = "temp567890123456"; }, 1501, 1503},
        {"address empty", [](TSNMP_Row& r) { r.FIP_Address = ""; }, 1468, 0},
        {"address of three parts", [](TSNMP_Row& r) { r.FIP_Address = "192.168.2"; }, 1468, 0},
        {"address with a part of 256", [](TSNMP_Row& r) { r.FIP_Address = "192.168.2.256"; }, 1468, 0},
        {"address with blanks around the parts", [](TSNMP_Row& r) { r.FIP_Address = " 192 . 168 . 2 . 205 "; }, 0, 0},
        {"conversion blank", [](TSNMP_Row& r) { r.FConversion = ""; }, 1485, 1486},
        {"first failing test wins",
         [](TSNMP_Row& r) { r.FCommunity_Name = "a-b"; r.FType = ""; r.FConversion = ""; }, 1476, 1478},
        {"type before time", [](TSNMP_Row& r) { r.FType = ""; r.FOn_Timer = "Y"; }, 1461, 1469},
        {"description before address", [](TSNMP_Row& r) { r.FDescription = "X"; r.FIP_Address = ""; }, 1477, 1479},
        {"address before conversion", [](TSNMP_Row& r) { r.FIP_Address = "x"; r.FConversion = ""; }, 1468, 1486},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSNMP_Row row = Good_Row();
        c.change(row);
        EXPECT_EQ(Check_SNMP_Row(TSNMP_Table_Kind::Read, row).value_or(0), c.read_text);
        EXPECT_EQ(Check_SNMP_Row(TSNMP_Table_Kind::Write, row).value_or(0), c.write_text);
    }
}

// Each table holds SNMP_Table_Rows blank rows.
TSNMP_Tables Blank_Tables()
{
    TSNMP_Tables tables;
    tables.Read.assign(SNMP_Table_Rows, Blank_SNMP_Row());
    tables.Write.assign(SNMP_Table_Rows, Blank_SNMP_Row());
    return tables;
}

// Returns the failure's message, or "pass" when no check fails.
std::string Check_Message(const TSNMP_Tables& tables)
{
    const auto failure = Controllo_dati(tables);
    return failure ? failure->Message() : "pass";
}

TEST(SnmpChecks, EmptyTablesPass)
{
    EXPECT_EQ(Check_Message(Blank_Tables()), "pass");
    // Default tables with no rows at all also pass.
    EXPECT_EQ(Check_Message(TSNMP_Tables()), "pass");
}

// The row number in the message is the 1-based grid row, so Read[2] is reported as row 3, and
// Read[1] is skipped because it is disabled.
TEST(SnmpChecks, MessageNamesTheGridRowAndStopsAtTheFirstBlankCommunityName)
{
    TSNMP_Tables tables = Blank_Tables();
    tables.Read[0] = Good_Row();
    tables.Read[1] = Good_Row();
    tables.Read[1].FEnable = "N";
    tables.Read[1].FType = "";  // disabled: not tested
    tables.Read[2] = Good_Row();
    tables.Read[2].FType = "";
    EXPECT_EQ(Check_Message(tables), "Error row 3!! [SNMP Read] Type must be selected");

    // Row 3's community name blank: row 4's bad data is never reached.
    tables.Read[2] = Blank_SNMP_Row();
    tables.Read[3] = Good_Row();
    tables.Read[3].FNumBits = "99";
    EXPECT_EQ(Check_Message(tables), "pass");
}

TEST(SnmpChecks, ReadTableIsCheckedBeforeTheWriteTable)
{
    TSNMP_Tables tables = Blank_Tables();
    tables.Write[0] = Good_Row();
    tables.Write[0].FBit = "";
    // Read[4] follows blank rows, so its bad start bit is ignored and the write row's error is
    // reported.
    tables.Read[4] = Good_Row();  // after blank rows: not used
    tables.Read[4].FBit = "";
    EXPECT_EQ(Check_Message(tables), "Error row 1!! [SNMP Write] Start Bit must be selected");
    // A failing Read[0] takes precedence over the write row's error.
    tables.Read[0] = Good_Row();
    tables.Read[0].FConversion = "";
    EXPECT_EQ(Check_Message(tables), "Error row 1!! [SNMP Read] Conversion must be selected");
}

TEST(SnmpChecks, DescriptionsOfEnabledUsedRowsMustDiffer)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> read, write;  // (enable, description)
        const char* expect;
    };
    const char* repeated = "Error!! The Descriptions must be all differents";
    const Case cases[] = {
        {"all different", {{"Y", "temp1"}, {"Y", "temp2"}}, {{"Y", "out1"}}, "pass"},
        {"same in read and write", {{"Y", "temp1"}}, {{"Y", "temp1"}}, repeated},
        {"same within one table", {{"Y", "a"}, {"N", "b"}, {"Y", "a"}}, {}, repeated},
        {"the other one disabled", {{"Y", "temp1"}}, {{"N", "temp1"}}, "pass"},
        {"exact comparison", {{"Y", "temp1"}, {"Y", "tEMP1"}}, {}, "pass"},
        {"two empty descriptions", {{"Y", ""}}, {{"y", ""}}, repeated},
        {"one empty description", {{"Y", ""}}, {{"Y", "x"}}, "pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSNMP_Tables tables = Blank_Tables();
        // Fills the first rows of each table with good rows, then sets each one's enable and
        // description from the case.
        for (auto [rows, table] : {std::pair{&c.read, &tables.Read}, std::pair{&c.write, &tables.Write}})
            for (size_t i = 0; i < rows->size(); ++i) {
                (*table)[i] = Good_Row();
                (*table)[i].FEnable = (*rows)[i].first;
                (*table)[i].FDescription = (*rows)[i].second;
            }
        EXPECT_EQ(Check_Message(tables), c.expect);
    }
}

// The duplicate "same" in the read table goes unreported, because the write row's type error comes
// first.
TEST(SnmpChecks, RowTestsComeBeforeTheUniquenessTest)
{
    TSNMP_Tables tables = Blank_Tables();
    tables.Read[0] = tables.Read[1] = Good_Row();
    tables.Read[0].FDescription = tables.Read[1].FDescription = "same";
    tables.Write[0] = Good_Row();
    tables.Write[0].FType = "";
    EXPECT_EQ(Check_Message(tables), "Error row 1!! [SNMP Write] Type must be selected");
}

}  // namespace
