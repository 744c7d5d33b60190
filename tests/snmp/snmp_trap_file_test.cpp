/*
 * Tests the SNMP trap tables, from the row helpers to the XML file. The helpers decide which rows
 * are used and what index number each row gets. On the file side, the tests check the exact text
 * written and parsing with fallbacks for missing attributes. They also check a save-and-load round
 * trip, the 256-row limit, and how unusable, missing or unwritable files are reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "snmp/snmp_trap_file.h"
#include "../temp_dir.h"

namespace {

// Builds a fully filled read row so that each attribute has a value to compare; only the community
// name and description vary.
TSNMP_Row Read_Row(std::string community, std::string description)
{
    TSNMP_Row row = Blank_SNMP_Row();
    row.FCommunity_Name = std::move(community);
    row.FType = "Int";
    row.FPosition = "10";
    row.FBit = "0";
    row.FNumBits = "16";
    row.FDescription = std::move(description);
    row.FIP_Address = "192.168.0.7";
    row.FConversion = "None";
    return row;
}

TEST(SnmpRows, UsedRowsEndBeforeTheFirstBlankCommunityName)
{
    const auto table = [](std::initializer_list<const char*> names) {
        TSNMP_Table rows;
        for (const char* name : names) rows.push_back(Read_Row(name, ""));
        return rows;
    };
    EXPECT_EQ(Used_Row_Count(table({})), 0);
    EXPECT_EQ(Used_Row_Count(table({"Public", "Private", "x"})), 3);
    // Spaces count as blank, so the table ends at the second row and the later "Public" is not
    // counted.
    EXPECT_EQ(Used_Row_Count(table({"Public", "   ", "Public"})), 1);
    EXPECT_EQ(Used_Row_Count(table({"Public", "\t", "Public"})), 1);
    // A blank first row leaves no used rows at all, whatever follows.
    EXPECT_EQ(Used_Row_Count(table({"", "Public"})), 0);
    EXPECT_EQ(Used_Row_Count(table({" a ", "Public"})), 2);  // blanks around a name do not end the table
}

// Only "Y" in either case counts: "N", "" and "YES" each get 0, and a row past the used ones is
// still numbered.
TEST(SnmpRows, IndexNumbersCountEnabledRowsOfTheWholeTableUsedOrNot)
{
    TSNMP_Table rows(6, Blank_SNMP_Row());
    rows[0].FCommunity_Name = "Public";
    rows[1].FEnable = "N";
    rows[2].FEnable = "y";
    rows[3].FEnable = "";
    rows[4].FEnable = "YES";
    // rows[5] stays enabled though no row from 1 on is used
    EXPECT_EQ(Index_Numbers(rows), (std::vector<int>{1, 0, 2, 0, 0, 3}));
}

// The third read row has a blank community, so it and every row after it are left out. " Private "
// keeps its spaces. Quotes, "<" and "&" are escaped while ">" is not, and the write element
// carries only the nine write attributes.
TEST(SnmpTrapFile, WritesUsedRowsOnlyWithEveryAttributeInColumnOrderUntrimmed)
{
    TSNMP_Tables tables;
    tables.Read = {Read_Row("Public", "temp1"), Read_Row(" Private ", ""), Read_Row("", "after"),
                   Read_Row("Public", "lost")};
    tables.Read[1].FEnable = "N";
    tables.Read[1].FMnemonic = " a \"note\" <&> ";
    TSNMP_Row write = Blank_SNMP_Row();
    write.FCommunity_Name = "Public";
    write.FType = "String";
    write.FOn_Timer = "Y";  // not a write column: never written
    tables.Write = {write};

    EXPECT_EQ(SNMP_Trap_Text(tables),
              "<SNMP_Trap><SNMP_Trap_Read>"
              "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" "
              "Time=\"\" Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"temp1\" IP_Address=\"192.168.0.7\" "
              "Conversion=\"None\" Mnemonic=\"\"/>"
              "<row Enable=\"N\" Community_Name=\" Private \" Type=\"Int\" On_Change=\"\" On_Command=\"\" "
              "On_Timer=\"\" Time=\"\" Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"\" "
              "IP_Address=\"192.168.0.7\" Conversion=\"None\" Mnemonic=\" a &quot;note&quot; &lt;&amp;> \"/>"
              "</SNMP_Trap_Read><SNMP_Trap_Write>"
              "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"String\" Position=\"\" Bit=\"\" NumBits=\"\" "
              "Description=\"\" Conversion=\"\" Mnemonic=\"\"/>"
              "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.001-->");
}

// Full tables of blank rows have no used rows, so both table elements are written self-closed.
TEST(SnmpTrapFile, TablesWithoutUsedRowsGiveEmptyElements)
{
    TSNMP_Tables tables;
    tables.Read.assign(SNMP_Table_Rows, Blank_SNMP_Row());
    tables.Write.assign(SNMP_Table_Rows, Blank_SNMP_Row());
    EXPECT_EQ(SNMP_Trap_Text(tables),
              "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.001-->");
}

TEST(SnmpTrapFile, MissingAttributesTakeTheirFallbacks)
{
    // The root is named Any, one row element is named other, and text stands between rows; all of
    // these are accepted.
    const TSNMP_Load_Result loaded = Parse_SNMP_Trap(
        "<Any><SNMP_Trap_Read>"
        "<row/>"
        "<other Community_Name='Public' Enable='N' On_Timer='Y' Conversion=''/>"
        "text between rows is not a row"
        "</SNMP_Trap_Read><SNMP_Trap_Write><row Type='Int'/></SNMP_Trap_Write></Any>",
        "SNMP_Trap.xml");
    ASSERT_EQ(loaded.Status, TSNMP_Load_Status::Ok);
    ASSERT_EQ(loaded.Tables.Read.size(), 2u);

    const TSNMP_Row& bare = loaded.Tables.Read[0];
    // Missing attributes fall back to Enable "Y", the three On_ flags "N", Conversion "None", and
    // empty text for the rest.
    EXPECT_EQ(bare.FEnable, "Y");
    EXPECT_EQ(bare.FOn_Change, "N");
    EXPECT_EQ(bare.FOn_Command, "N");
    EXPECT_EQ(bare.FOn_Timer, "N");
    EXPECT_EQ(bare.FConversion, "None");
    for (const std::string* empty : {&bare.FCommunity_Name, &bare.FType, &bare.FTime, &bare.FPosition, &bare.FBit,
                                     &bare.FNumBits, &bare.FDescription, &bare.FIP_Address, &bare.FMnemonic})
        EXPECT_EQ(*empty, "");

    const TSNMP_Row& given = loaded.Tables.Read[1];  // element name not compared; present attributes win
    EXPECT_EQ(given.FCommunity_Name, "Public");
    EXPECT_EQ(given.FEnable, "N");
    EXPECT_EQ(given.FOn_Timer, "Y");
    EXPECT_EQ(given.FOn_Change, "N");
    EXPECT_EQ(given.FConversion, "");  // present though empty: not a fallback

    ASSERT_EQ(loaded.Tables.Write.size(), 1u);
    EXPECT_EQ(loaded.Tables.Write[0].FType, "Int");
    EXPECT_EQ(loaded.Tables.Write[0].FEnable, "Y");
    EXPECT_EQ(loaded.Tables.Write[0].FConversion, "None");
}

TEST(SnmpTrapFile, ReadsOnlyTheTableColumnsAndTheCallersFallbacks)
{
    // A write row's trap attributes are not write columns; a caller may choose other fallbacks.
    TSNMP_Row missing = TSNMP_Row();
    // The fallback row differs from the blank one, so the match below can only come from the
    // fallback passed in.
    missing.FEnable = "";
    const TSNMP_Load_Result loaded = Parse_SNMP_Trap(
        "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write><row On_Timer='Y' Time='5' IP_Address='1.2.3.4'/>"
        "</SNMP_Trap_Write></SNMP_Trap>",
        "f.xml", missing);
    ASSERT_EQ(loaded.Tables.Write.size(), 1u);
    // On_Timer, Time and IP_Address are not write columns, so they are ignored and the row equals
    // the fallback entirely.
    EXPECT_EQ(loaded.Tables.Write[0], missing);
}

TEST(SnmpTrapFile, SavedTablesLoadBackAsTheirUsedRows)
{
    TempDir dir;
    const auto path = dir.path() / "SNMP_Trap.xml";
    TSNMP_Tables tables;
    // A full 256-row read table, so nothing is dropped on load.
    for (int i = 0; i < SNMP_Table_Rows; ++i) tables.Read.push_back(Read_Row("Public", "v" + std::to_string(i)));
    // Control characters, quotes, markup, non-ASCII bytes and trailing spaces must all survive the
    // save and load unchanged.
    tables.Read[3].FMnemonic = "\ttab, line\nfeed, return\r, \"quotes\", <&>, caf\xC3\xA9 ";
    tables.Read[4].FTime = "  12 ";
    // The second write row has a blank name, so it is not used and is not saved.
    tables.Write = {Read_Row("Private", "w"), Read_Row("  ", "gone")};

    ASSERT_EQ(Write_SNMP_Trap_File(path, tables), "");
    const TSNMP_Load_Result loaded = Read_SNMP_Trap_File(path);
    ASSERT_EQ(loaded.Status, TSNMP_Load_Status::Ok);
    EXPECT_FALSE(loaded.Dropped_Rows());
    EXPECT_EQ(loaded.Tables.Read, tables.Read);

    // Write rows keep only the write columns; the others read as their fallbacks.
    TSNMP_Row expected_write = tables.Write[0];
    expected_write.FOn_Change = expected_write.FOn_Command = expected_write.FOn_Timer = "N";
    expected_write.FIP_Address = "";
    EXPECT_EQ(loaded.Tables.Write, TSNMP_Table{expected_write});
}

// 300 rows against a limit of 256: the first 256 are kept and 300 - 256 = 44 are counted as
// dropped.
TEST(SnmpTrapFile, RowsPastTheTableSizeAreDroppedAndCounted)
{
    std::string text = "<SNMP_Trap><SNMP_Trap_Read>";
    for (int i = 0; i < 300; ++i) text += "<row Description='r" + std::to_string(i + 1) + "'/>";
    text += "</SNMP_Trap_Read><SNMP_Trap_Write><row/></SNMP_Trap_Write></SNMP_Trap>";

    const TSNMP_Load_Result loaded = Parse_SNMP_Trap(text, "/p/SNMP_Trap.xml");
    EXPECT_EQ(loaded.Status, TSNMP_Load_Status::Ok);
    ASSERT_EQ(loaded.Tables.Read.size(), 256u);
    EXPECT_EQ(loaded.Tables.Read.back().FDescription, "r256");
    EXPECT_EQ(loaded.Dropped_Read_Rows, 44);
    EXPECT_EQ(loaded.Dropped_Write_Rows, 0);
    const std::string message = loaded.Dropped_Rows_Message("/p/SNMP_Trap.xml");
    EXPECT_NE(message.find("/p/SNMP_Trap.xml"), std::string::npos) << message;
    EXPECT_NE(message.find("44 rows of SNMP Read"), std::string::npos) << message;
    // The message names only the table that lost rows.
    EXPECT_EQ(message.find("SNMP Write"), std::string::npos) << message;
}

TEST(SnmpTrapFile, UnusableFilesAreReportedByNameAndGiveNoRows)
{
    struct Case { const char* text; const char* says; };
    // The cases are empty text, an unclosed element, each table element missing, a name that
    // differs only in case, and a prolog with a comment before an empty root.
    const Case cases[] = {
        {"", "not well-formed"},
        {"<SNMP_Trap><SNMP_Trap_Read><row/>", "not well-formed"},
        {"<SNMP_Trap><SNMP_Trap_Read><row Community_Name='a'/></SNMP_Trap_Read></SNMP_Trap>", "no SNMP_Trap_Write"},
        {"<SNMP_Trap><SNMP_Trap_Write/></SNMP_Trap>", "no SNMP_Trap_Read"},
        {"<SNMP_Trap><snmp_trap_read/><SNMP_Trap_Write/></SNMP_Trap>", "no SNMP_Trap_Read"},  // names are exact
        {"<?xml version='1.0'?><!-- c --><SNMP_Trap/>", "no SNMP_Trap_Read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TSNMP_Load_Result loaded = Parse_SNMP_Trap(c.text, "/proj/SNMP_Trap.xml");
        EXPECT_EQ(loaded.Status, TSNMP_Load_Status::Unusable);
        // Every problem names the file it came from.
        EXPECT_NE(loaded.Problem.find("/proj/SNMP_Trap.xml"), std::string::npos) << loaded.Problem;
        EXPECT_NE(loaded.Problem.find(c.says), std::string::npos) << loaded.Problem;
        EXPECT_TRUE(loaded.Tables.Read.empty());
        EXPECT_TRUE(loaded.Tables.Write.empty());
    }
}

TEST(SnmpTrapFile, MissingFileAndFolderInTheWay)
{
    TempDir dir;
    const TSNMP_Load_Result missing = Read_SNMP_Trap_File(dir.path() / "SNMP_Trap.xml");
    EXPECT_EQ(missing.Status, TSNMP_Load_Status::Missing);
    // A missing file is its own status and carries no problem text.
    EXPECT_TRUE(missing.Problem.empty());
    EXPECT_TRUE(missing.Tables.Read.empty() && missing.Tables.Write.empty());

    // A folder at the file's path makes the load unusable rather than missing.
    std::filesystem::create_directory(dir.path() / "SNMP_Trap.xml");
    EXPECT_EQ(Read_SNMP_Trap_File(dir.path() / "SNMP_Trap.xml").Status, TSNMP_Load_Status::Unusable);
}

TEST(SnmpTrapFile, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    TempDir dir;
    const auto path = dir.path() / "SNMP_Trap.xml";
    dir.Write("kept.xml", "old");
    // A link in place of the file: never written through.
    std::filesystem::create_symlink("kept.xml", path);
    TSNMP_Tables tables;
    tables.Read = {Read_Row("Public", "a")};
    const std::string error = Write_SNMP_Trap_File(path, tables);
    // The error names the file, and the link's target still holds "old", so the write left the old
    // content in place.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(dir.Read("SNMP_Trap.xml"), "old");
}

}  // namespace
