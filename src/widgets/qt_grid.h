#pragma once
// The editors' table widget: a QTableWidget seen through the shared grid interface, so the row
// operations, the Enter jump and the header auto-size work on it. Row 0 of the interface is the
// column header; interface row r (r >= 1) is widget row r - 1; column 0 holds the row numbers.
#include <QAbstractItemDelegate>
#include <QColor>
#include <QStringList>
#include <QTableWidget>

#include <vector>

#include "common/table_grid.h"
#include "common/table_options.h"

class QtGrid : public QTableWidget, public TTableGrid {
    Q_OBJECT
public:
    // `options` supplies the two table options, read at each key press and double-click.
    explicit QtGrid(const TTableOptions& options, QWidget* parent = nullptr);

    // Columns including column 0; rows including the header row. Column 0 is numbered 1..rows-1.
    void Set_Size(int cols, int rows);
    // Editor kind of a column: maximum length for text (0: none), items for the lists.
    void Set_Column(int col, TColumnKind kind, int max_length = 0, const QStringList& items = {});
    void Set_Column_Visible(int col, bool visible);
    void Set_Header_Hint(int col, const QString& hint);
    // Items of one list cell, replacing the column's items for that cell.
    void Set_Cell_Items(int col, int row, const QStringList& items);
    // The editor of one cell, replacing the column's kind for that cell (text or a list; a
    // check-box column stays one).
    void Set_Cell_Editor(int col, int row, TColumnKind kind);
    void Set_Cell_Read_Only(int col, int row, bool read_only);
    void Set_Cell_Colour(int col, int row, const QColor& colour);
    void Merge_Cells(int col, int row, int col_span, int row_span);
    // The last `count` columns only show what the program writes there: the grid interface (row
    // operations, the Enter jump, the row clipboard) ends before them; Cell and Set_Cell still
    // reach them.
    void Set_Shown_Only_Columns(int count) { shown_only_ = count; }

    // The grid interface.
    int Col_Count() const override { return columnCount() - shown_only_; }
    int Row_Count() const override { return rowCount() + 1; }
    std::string Cell(int col, int row) const override;
    void Set_Cell(int col, int row, const std::string& text) override;
    TColumnKind Column_Kind(int col) const override;
    bool Column_Visible(int col) const override { return col >= 0 && col < columnCount() && !isColumnHidden(col); }
    int Current_Col() const override { return currentColumn(); }
    int Current_Row() const override { return currentRow() + 1; }
    void Set_Current(int col, int row) override;
    void Auto_Size_Column(int col) override;

    // For the editor delegate.
    struct ColumnSpec {
        TColumnKind kind = TColumnKind::Text;
        int max_length = 0;
        QStringList items;
    };
    const ColumnSpec& Column_Spec(int col) const;
    QStringList Items_For(int col, int row) const;
    TColumnKind Editor_Kind(int col, int row) const;

signals:
    void Cell_Clicked(int col, int row);
    void Cell_Double_Clicked(int col, int row);
    void Check_Box_Changed(int col, int row);  // by the user only
    void Combo_Changed(int col, int row, const QString& text);
    void Edit_Done(int col, int row);  // an editor closed

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QTableWidgetItem* Item(int col, int row) const;  // null for the header row or out of range
    void Shape_Item(QTableWidgetItem* item, int col) const;
    void Jump_On_Enter();

    const TTableOptions& options_;
    std::vector<ColumnSpec> columns_;
    bool setting_ = false;  // set while the program (not the user) writes cells
    int shown_only_ = 0;
};
