/*
 * Implements the shared row operations over any TTableGrid, plus an in-memory grid. Row moves
 * touch only data columns, so column 0's numbers stay put; copy and paste share one clipboard
 * across all tables. The Enter jump and header double-click act only when their TTableOptions flag
 * is on.
 */
#include "common/table_grid.h"

#include <algorithm>

#include "common/converters.h"
#include "common/text_table.h"

namespace {

// Characters of UTF-8 text (continuation bytes not counted).
int Char_Count(const std::string& text)
{
    // Counts bytes that are not 10xxxxxx continuation bytes, so "é" (two bytes) counts one.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Empty_Data_Columns(TTableGrid& table, int row)
{
    for (int c = 1; c < table.Col_Count(); ++c) table.Set_Cell(c, row, "");
}

void Copy_Data_Columns(TTableGrid& table, int from_row, int to_row)
{
    for (int c = 1; c < table.Col_Count(); ++c) table.Set_Cell(c, to_row, table.Cell(c, from_row));
}

}  // namespace

// Sizes below one are raised to one, so even TMemoryGrid(0, 0) holds a single header cell and
// every index below stays valid.
TMemoryGrid::TMemoryGrid(int cols, int rows)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)),
      cells_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_)),
      kinds_(static_cast<size_t>(cols_), TColumnKind::Text), visible_(static_cast<size_t>(cols_), true),
      widths_(static_cast<size_t>(cols_), 0)
{
    // Column 0 of each data row gets its row number; row 0 stays empty.
    for (int r = 1; r < rows_; ++r) cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_)] = std::to_string(r);
}

std::string TMemoryGrid::Cell(int col, int row) const
{
    if (!In_Range(col, row)) return {};
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

void TMemoryGrid::Set_Cell(int col, int row, const std::string& text)
{
    if (!In_Range(col, row)) return;
    cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)] = text;
}

TColumnKind TMemoryGrid::Column_Kind(int col) const
{
    return col >= 0 && col < cols_ ? kinds_[static_cast<size_t>(col)] : TColumnKind::Text;
}

bool TMemoryGrid::Column_Visible(int col) const { return col >= 0 && col < cols_ && visible_[static_cast<size_t>(col)]; }

void TMemoryGrid::Set_Current(int col, int row)
{
    if (!In_Range(col, row)) return;
    current_col_ = col;
    current_row_ = row;
}

void TMemoryGrid::Auto_Size_Column(int col)
{
    if (col < 0 || col >= cols_) return;
    int widest = 0;
    for (int r = 0; r < rows_; ++r) widest = std::max(widest, Char_Count(Cell(col, r)));
    widths_[static_cast<size_t>(col)] = widest;
}

void TMemoryGrid::Set_Column_Kind(int col, TColumnKind kind)
{
    if (col < 0 || col >= cols_) return;
    kinds_[static_cast<size_t>(col)] = kind;
}

void TMemoryGrid::Set_Column_Visible(int col, bool visible)
{
    if (col >= 0 && col < cols_) visible_[static_cast<size_t>(col)] = visible;
}

int TMemoryGrid::Column_Width(int col) const { return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0; }

std::vector<std::string>& Row_Clipboard()
{
    // A function-local static: created on first use and shared by every caller for the program's
    // run.
    static std::vector<std::string> clipboard;
    return clipboard;
}

void Delete_Table_Row(TTableGrid& table, int row)
{
    if (!table.Is_Data_Row(row)) return;
    const int last = table.Row_Count() - 1;
    // Example with Row_Count 5: deleting row 2 copies 3 to 2 and 4 to 3, then empties row 4.
    for (int i = row; i < last; ++i) Copy_Data_Columns(table, i + 1, i);
    Empty_Data_Columns(table, last);
}

void Insert_Table_Row(TTableGrid& table, int row, bool mark)
{
    if (!table.Is_Data_Row(row)) return;
    // Copying from the bottom up moves each row before it is overwritten.
    for (int i = table.Row_Count() - 2; i >= row; --i) Copy_Data_Columns(table, i, i + 1);
    Empty_Data_Columns(table, row);
    if (mark && table.Col_Count() > 1) table.Set_Cell(1, row, "Y");
}

void Copy_Table_Row(TTableGrid& table, int row)
{
    if (!table.Is_Data_Row(row)) return;
    auto& clipboard = Row_Clipboard();
    clipboard.clear();
    for (int c = 1; c < table.Col_Count(); ++c) clipboard.push_back(table.Cell(c, row));
}

void Paste_Table_Row(TTableGrid& table, int row, bool copy_flag, MessageSink& sink)
{
    // The checks come in this order: no copy, width mismatch, then a row outside the data rows,
    // which is ignored without a message.
    if (!copy_flag) {
        sink.Error(Text(902));
        return;
    }
    const auto& clipboard = Row_Clipboard();
    if (static_cast<size_t>(table.Data_Col_Count()) != clipboard.size()) {
        sink.Error(Text(901));
        return;
    }
    if (!table.Is_Data_Row(row)) return;
    bool in_use = false;
    for (int c = 1; c < table.Col_Count() && !in_use; ++c)
        in_use = table.Column_Kind(c) != TColumnKind::Check_Box && !Trim(table.Cell(c, row)).empty();
    if (in_use && !sink.Confirm(Text(900))) return;
    for (int c = 1; c < table.Col_Count(); ++c) table.Set_Cell(c, row, clipboard[static_cast<size_t>(c - 1)]);
}

void Table_Enter_Jump(TTableGrid& table, const TTableOptions& options, int& key)
{
    if (!options.Enable_Jump_Field_Tables || key != Key_Enter) return;
    // The key is consumed even when no move follows, as on column 0 or the header row.
    key = 0;
    const int col = table.Current_Col(), row = table.Current_Row();
    if (col <= 0 || !table.Is_Data_Row(row)) return;

    // A hidden column is never a target: the user could not see what is typed there.
    int next_col = col + 1;
    while (next_col < table.Col_Count() && !table.Column_Visible(next_col)) ++next_col;
    if (next_col < table.Col_Count()) {
        table.Set_Current(next_col, row);
        return;
    }
    int first_col = 1;
    while (first_col < table.Col_Count() - 1 && !table.Column_Visible(first_col)) ++first_col;
    // Example: four columns, columns 1 and 2 visible and 3 hidden, Row_Count 6, current (2, 5): no
    // visible column follows, so the cell moves to (1, 1).
    table.Set_Current(first_col, row == table.Row_Count() - 1 ? 1 : row + 1);
}

void Table_DblClick_AutoSize(TTableGrid& table, const TTableOptions& options, int row, int col)
{
    // Column 0 may be sized too; clicks below the header do nothing.
    if (!options.Enable_DblClick_AutoSize || row != 0 || col < 0 || col >= table.Col_Count()) return;
    table.Auto_Size_Column(col);
}
