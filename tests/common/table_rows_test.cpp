/*
 * Tests row editing on an in-memory TTableGrid. Row 0 is the header and column 0 holds the row
 * number; delete and insert shift only the data columns of the data rows. Copy stores a row in the
 * shared Row_Clipboard, which paste reads back, asking or warning through a message sink.
 * Enter-key jumping and header double-click auto-size act only when their TTableOptions flag is
 * set.
 */
#include "common/table_grid.h"

#include <gtest/gtest.h>

#include "common/text_table.h"
#include "../recording_message_sink.h"

namespace {

// Header + 9 data rows; columns: N, Enable (check box), Name, Value.
// Data row r holds Name "n<r>" and Value "v<r>", Enable "Y" on odd rows.
TMemoryGrid Filled_Table(int rows = 10)
{
    // The constructor takes columns, then rows, and Set_Cell takes column, then row. Column 0 of
    // the data rows is never written here, yet the expected rows show the row number there.
    TMemoryGrid grid(4, rows);
    grid.Set_Column_Kind(1, TColumnKind::Check_Box);
    grid.Set_Cell(0, 0, "N");
    grid.Set_Cell(1, 0, "Enable");
    grid.Set_Cell(2, 0, "Name");
    grid.Set_Cell(3, 0, "Value");
    for (int r = 1; r < rows; ++r) {
        grid.Set_Cell(1, r, r % 2 ? "Y" : "N");
        grid.Set_Cell(2, r, "n" + std::to_string(r));
        grid.Set_Cell(3, r, "v" + std::to_string(r));
    }
    return grid;
}

// Joins every column with '|'; a row that is empty apart from its number reads "9|||".
std::string Row(const TTableGrid& grid, int r)
{
    std::string s;
    for (int c = 0; c < grid.Col_Count(); ++c) s += (c ? "|" : "") + grid.Cell(c, r);
    return s;
}

class TableRows : public ::testing::Test {
protected:
    // Texts 900-902 are set so the messages can be compared with known wording. The clipboard is
    // shared across tests, so it is cleared here; otherwise a copy left by another test would feed
    // the paste cases.
    void SetUp() override
    {
        Texts().Set(900, "Row Already used. Do you want to overwrite the values?");
        Texts().Set(901, "Error in the Copy values!!! Copy a valid row before Paste it");
        Texts().Set(902, "Error!!! Copy a valid row before Paste it");
        Row_Clipboard().clear();
    }
    RecordingMessageSink sink;
};

}  // namespace

// Deleting row 3 moves rows 4 to 9 up by one, so row 3 now holds n4, v4 and Enable "N", since 4 is
// even. The last row is emptied except for its number, and the row count stays 10.
TEST_F(TableRows, DeleteMovesRowsUpAndEmptiesTheLast)
{
    TMemoryGrid grid = Filled_Table();
    Delete_Table_Row(grid, 3);
    EXPECT_EQ(Row(grid, 2), "2|N|n2|v2");
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(Row(grid, r), std::to_string(r) + "|" + ((r + 1) % 2 ? "Y" : "N") + "|n" + std::to_string(r + 1) + "|v" +
                                    std::to_string(r + 1));
    EXPECT_EQ(Row(grid, 9), "9|||");  // row number kept
    EXPECT_EQ(grid.Row_Count(), 10);

    // Deleting the last row only empties it.
    TMemoryGrid last = Filled_Table();
    Delete_Table_Row(last, 9);
    EXPECT_EQ(Row(last, 8), "8|N|n8|v8");
    EXPECT_EQ(Row(last, 9), "9|||");
}

TEST_F(TableRows, InsertMovesRowsDownAndLosesTheLast)
{
    // Inserting at row 2 blanks that row, and ticks Enable only when mark is true. The old row 2
    // moves to row 3, and the old row 9 falls off the end, so row 9 then holds n8.
    const struct { int row; bool mark; const char* inserted; const char* next; } cases[] = {
        {2, true, "2|Y||", "3|N|n2|v2"},
        {2, false, "2|||", "3|N|n2|v2"},
        {9, true, "9|Y||", ""},  // the last row: its content is simply lost
    };
    for (const auto& c : cases) {
        TMemoryGrid grid = Filled_Table();
        Insert_Table_Row(grid, c.row, c.mark);
        EXPECT_EQ(Row(grid, c.row), c.inserted) << c.row;
        // Inserting at row 9 has no next row to check.
        if (c.row < 9) {
            EXPECT_EQ(Row(grid, c.row + 1), c.next);
            EXPECT_EQ(Row(grid, 9), "9|N|n8|v8");
        }
        EXPECT_EQ(Row(grid, 1), "1|Y|n1|v1");
    }
}

// The header row, a negative row and a row past the end are ignored by delete, insert and copy
// alike, and copy then leaves the clipboard empty.
TEST_F(TableRows, RowsOutsideTheDataAreLeftAlone)
{
    TMemoryGrid grid = Filled_Table();
    const TMemoryGrid before = grid;
    for (int r : {0, -1, 10}) {
        Delete_Table_Row(grid, r);
        Insert_Table_Row(grid, r, true);
        Copy_Table_Row(grid, r);
    }
    for (int r = 0; r < 10; ++r) EXPECT_EQ(Row(grid, r), Row(before, r));
    EXPECT_TRUE(Row_Clipboard().empty());
}

// Columns 1 to 3 are copied, column 0 is not, and hiding a column does not exclude it. Row 4 gives
// {"N", "n4", "v4"}.
TEST_F(TableRows, CopyTakesEveryDataColumnIncludingHidden)
{
    TMemoryGrid grid = Filled_Table();
    grid.Set_Column_Visible(3, false);
    Copy_Table_Row(grid, 4);
    EXPECT_EQ(Row_Clipboard(), (std::vector<std::string>{"N", "n4", "v4"}));
}

// The pasted row becomes "5|Y|n1|v1": row 1's data with row 5's number. A target holding only a
// ticked Enable box or only whitespace counts as unused and is pasted without asking. Any other
// text raises question 900, and the answer decides.
TEST_F(TableRows, PasteChecksAndQuestions)
{
    // target row content (Enable, Name, Value), copy flag, answer to the question,
    // the message expected (0: none), whether the row ends up overwritten
    const struct {
        const char* name;
        const char* enable; const char* text2; const char* text3;
        bool flag; bool answer; int message; bool overwritten;
    } cases[] = {
        {"no copy", "N", "", "", false, true, 902, false},
        {"only the Enable box ticked", "Y", "", "", true, true, 0, true},
        {"only blanks", "N", "   ", "\t", true, true, 0, true},
        {"used row, Yes", "N", "x", "", true, true, 900, true},
        {"used row, No", "N", "", "x", true, false, 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryGrid grid = Filled_Table();
        // The clipboard holds row 1 in every case, so in the "no copy" case it is the false flag
        // alone that yields error 902.
        Copy_Table_Row(grid, 1);
        grid.Set_Cell(1, 5, c.enable);
        grid.Set_Cell(2, 5, c.text2);
        grid.Set_Cell(3, 5, c.text3);
        const std::string before = Row(grid, 5);
        sink.messages.clear();
        // One answer is queued; it is used only when question 900 is asked.
        sink.answers = {c.answer};
        Paste_Table_Row(grid, 5, c.flag, sink);
        if (c.message) {
            ASSERT_EQ(sink.messages.size(), 1u);
            // 900 is shown as a question and 901/902 as errors.
            EXPECT_EQ(sink.messages[0].kind, c.message == 900 ? "confirm" : "error");
            EXPECT_EQ(sink.messages[0].text, Text(c.message));
        } else {
            EXPECT_TRUE(sink.messages.empty());
        }
        EXPECT_EQ(Row(grid, 5), c.overwritten ? "5|Y|n1|v1" : before);
    }
}

// The three-column grid copies two values, but the target has three data columns, so the paste
// gives error 901 and leaves the row unchanged.
TEST_F(TableRows, PasteFromATableOfAnotherWidthIsRefused)
{
    TMemoryGrid narrow(3, 5);
    narrow.Set_Cell(1, 1, "a");
    Copy_Table_Row(narrow, 1);
    TMemoryGrid grid = Filled_Table();
    const std::string before = Row(grid, 2);
    Paste_Table_Row(grid, 2, true, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, Text(901));
    EXPECT_EQ(Row(grid, 2), before);
}

// With the option on and Enter pressed, the cursor moves to the next visible data column, skipping
// hidden ones and column 0. After column 4 it moves to column 1 of the next row, and from the last
// row it wraps to row 1, not the header.
TEST(TableEnterJump, MovesAlongVisibleColumns)
{
    // 6 columns: N, 1, 2, 3 (hidden), 4, 5 (hidden); 4 rows (3 data rows)
    const struct {
        const char* name;
        bool option; int key; int col, row;
        int to_col, to_row; bool consumed;
    } cases[] = {
        {"option off", false, Key_Enter, 2, 1, 2, 1, false},
        {"other key", true, 'A', 2, 1, 2, 1, false},
        {"next column", true, Key_Enter, 1, 1, 2, 1, true},
        {"hidden column skipped", true, Key_Enter, 2, 2, 4, 2, true},
        {"last visible column: next row", true, Key_Enter, 4, 1, 1, 2, true},
        {"last visible column of the last row: row 1", true, Key_Enter, 4, 3, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryGrid grid(6, 4);
        grid.Set_Column_Visible(3, false);
        grid.Set_Column_Visible(5, false);
        TTableOptions ws;
        ws.Enable_Jump_Field_Tables = c.option;
        grid.Set_Current(c.col, c.row);
        // The key is passed as a variable because the call sets it to 0 when it handles Enter and
        // leaves it unchanged otherwise.
        int key = c.key;
        Table_Enter_Jump(grid, ws, key);
        EXPECT_EQ(grid.Current_Col(), c.to_col);
        EXPECT_EQ(grid.Current_Row(), c.to_row);
        EXPECT_EQ(key, c.consumed ? 0 : c.key);
    }
}

// Only a double-click on row 0 with the option set changes the width, to the longest text in the
// column counted in characters. "a longer één" is 12 characters but 14 bytes, so the width is 12;
// in the other cases it stays 0.
TEST(TableDblClickAutoSize, OnlyHeaderDoubleClickWithTheOption)
{
    const struct { bool option; int row; int width; } cases[] = {{true, 0, 12}, {true, 3, 0}, {false, 0, 0}};
    for (const auto& c : cases) {
        TMemoryGrid grid(3, 4);
        grid.Set_Cell(2, 0, "Name");
        grid.Set_Cell(2, 3, "a longer één");  // widths count characters, not bytes
        TTableOptions ws;
        ws.Enable_DblClick_AutoSize = c.option;
        Table_DblClick_AutoSize(grid, ws, c.row, 2);
        EXPECT_EQ(grid.Column_Width(2), c.width) << c.option << " row " << c.row;
    }
}
