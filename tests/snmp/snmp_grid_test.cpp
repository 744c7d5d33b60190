/*
 * Checks how SNMP table rows move between a table and an in-memory grid. Filling a grid writes
 * each row's index, its enable mark and the values of the kind's columns, and clears what was
 * there before. Reading the grid back gives rows again. Renumbering rewrites the index column so
 * that only enabled rows get a number.
 */
#include <gtest/gtest.h>

#include "snmp/snmp_grid.h"

namespace {

TEST(SnmpGrid, FillResetsEveryRowThenWritesTheRowsInColumnOrder)
{
    // One row more than the table holds, so rows 1 to SNMP_Table_Rows each take a table row. Every
    // cell is first set to "old" so that the fill must clear it.
    TMemoryGrid grid(10, SNMP_Table_Rows + 1);
    for (int r = 1; r <= SNMP_Table_Rows; ++r)
        for (int c = 0; c < 10; ++c) grid.Set_Cell(c, r, "old");

    TSNMP_Row row;
    row.FCommunity_Name = "Public";
    row.FType = "String";
    row.FPosition = "7";
    row.FBit = "0";
    row.FNumBits = "4";
    row.FDescription = "out1";
    row.FMnemonic = "m";
    row.FTime = "not a write column";
    Fill_SNMP_Grid(grid, TSNMP_Table_Kind::Write, {row});

    // Column 8 shows "None" although the test never set the row's conversion.
    const std::vector<std::string> expected = {"1", "Y", "Public", "String", "7", "0", "4", "out1", "None", "m"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(grid.Cell(c, 1), expected[static_cast<size_t>(c)]) << c;
    for (int c = 2; c < 10; ++c) EXPECT_EQ(grid.Cell(c, 2), "") << c;
    // The last row is still numbered and enabled although only one row was given; the size check
    // below shows SNMP_Table_Rows is 256.
    EXPECT_EQ(grid.Cell(0, 256), "256");
    EXPECT_EQ(grid.Cell(1, 256), "Y");

    const TSNMP_Table back = SNMP_Grid_Rows(grid, TSNMP_Table_Kind::Write);
    ASSERT_EQ(back.size(), 256u);
    TSNMP_Row expected_row = Blank_SNMP_Row();
    // Only the write columns are copied from the given row, so values such as FTime are expected
    // to come back blank.
    for (const TSNMP_Column& column : SNMP_Columns(TSNMP_Table_Kind::Write)) expected_row.*column.Field = row.*column.Field;
    EXPECT_EQ(back[0], expected_row);
    EXPECT_EQ(back[1], Blank_SNMP_Row());
}

TEST(SnmpGrid, RenumberCountsEnabledRowsOnly)
{
    TMemoryGrid grid(15, 6);
    Fill_SNMP_Grid(grid, TSNMP_Table_Kind::Read, {});
    grid.Set_Cell(1, 2, "N");
    grid.Set_Cell(1, 4, "y");
    grid.Set_Cell(1, 5, "");
    Renumber_SNMP_Grid(grid, TSNMP_Table_Kind::Read);
    // The "N" row and the empty row get no number, while the lowercase "y" still counts, so row 4
    // is numbered 2.
    const std::vector<std::string> expected = {"1", "", "2", "3", ""};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.Cell(0, r), expected[static_cast<size_t>(r - 1)]) << r;
}

}  // namespace
