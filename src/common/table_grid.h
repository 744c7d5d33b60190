#pragma once
// The tables of the editors as the shared row operations see them: text cells by column and row,
// a fixed header row 0 and a fixed first column 0 (the row numbers). Data rows are 1..Row_Count()-1,
// data columns 1..Col_Count()-1, hidden columns included. A check-box column's cells hold "Y" or
// "N" once the user has clicked them; any other text is kept as it is and shows a clear box.
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "common/table_options.h"

enum class TColumnKind {
    Text,           // plain text, optionally with a maximum length
    Pick_List,      // drop-down list with fixed items
    Editable_List,  // drop-down list whose text may also be typed
    Check_Box,      // "Y" or "N"
};

class TTableGrid {
public:
    virtual ~TTableGrid() = default;

    virtual int Col_Count() const = 0;  // column 0 included
    virtual int Row_Count() const = 0;  // header row 0 included
    virtual std::string Cell(int col, int row) const = 0;
    // Out-of-range cells are ignored.
    virtual void Set_Cell(int col, int row, const std::string& text) = 0;

    virtual TColumnKind Column_Kind(int col) const = 0;
    virtual bool Column_Visible(int col) const = 0;

    virtual int Current_Col() const = 0;
    virtual int Current_Row() const = 0;
    virtual void Set_Current(int col, int row) = 0;

    // Sizes the column to its widest content (header included), without extra margin.
    virtual void Auto_Size_Column(int col) = 0;

    int Data_Col_Count() const { return Col_Count() - 1; }
    bool Is_Data_Row(int row) const { return row >= 1 && row < Row_Count(); }
};

// A grid held in memory: the model for the command line and for tests of the row operations.
class TMemoryGrid : public TTableGrid {
public:
    TMemoryGrid(int cols, int rows);

    int Col_Count() const override { return cols_; }
    int Row_Count() const override { return rows_; }
    std::string Cell(int col, int row) const override;
    void Set_Cell(int col, int row, const std::string& text) override;
    TColumnKind Column_Kind(int col) const override;
    bool Column_Visible(int col) const override;
    int Current_Col() const override { return current_col_; }
    int Current_Row() const override { return current_row_; }
    void Set_Current(int col, int row) override;
    // Width in characters of the widest cell of the column.
    void Auto_Size_Column(int col) override;

    void Set_Column_Kind(int col, TColumnKind kind);
    void Set_Column_Visible(int col, bool visible);
    int Column_Width(int col) const;

private:
    bool In_Range(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
    int cols_, rows_;
    std::vector<std::string> cells_;  // row-major
    std::vector<TColumnKind> kinds_;
    std::vector<bool> visible_;
    std::vector<int> widths_;
    int current_col_ = 1, current_row_ = 1;
};

// The one-row clipboard shared by every table: one text per data column of the row last copied.
std::vector<std::string>& Row_Clipboard();

// Row r's data moves out and the rows below move up one; the last row is emptied.
void Delete_Table_Row(TTableGrid& table, int row);
// Rows from r move down one (the last row's content is lost); row r is emptied, and with `mark`
// its data column 1 receives "Y".
void Insert_Table_Row(TTableGrid& table, int row, bool mark);
// Fills Row_Clipboard with the data columns of the row.
void Copy_Table_Row(TTableGrid& table, int row);
// Writes Row_Clipboard into the row: text 902 without a copy, text 901 when the widths differ,
// and asks text 900 before overwriting a row in use (any non-blank text cell).
void Paste_Table_Row(TTableGrid& table, int row, bool copy_flag, MessageSink& sink);

// The key code the grids pass for Enter (either Enter key).
inline constexpr int Key_Enter = 13;
// With options.Enable_Jump_Field_Tables on and `key` Enter: moves the current cell to the next visible
// data column, or to the start of the next row (row 1 after the last), and clears `key`.
void Table_Enter_Jump(TTableGrid& table, const TTableOptions& options, int& key);
// With options.Enable_DblClick_AutoSize on, a double-click on the header row sizes that column.
void Table_DblClick_AutoSize(TTableGrid& table, const TTableOptions& options, int row, int col);
