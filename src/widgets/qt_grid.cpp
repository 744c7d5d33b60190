/*
 * Wraps QTableWidget in a grid addressed as (col, row), where row 0 is the header and row r is
 * table row r-1. Column 0 numbers the rows and is read-only. Each column has a kind, a length
 * limit and list items, and a cell may override its editor kind and items through custom item
 * roles. Check-box columns keep their "Y"/"N" text in a role behind the box. The setting_ flag
 * marks changes made by code, so the itemChanged handler reports only ticks made by the user.
 * Set_Size must come before Set_Column, which ignores columns not yet allocated.
 */
#include "widgets/qt_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Roles above Qt::UserRole, so they do not collide with Qt's own item data.
constexpr int Items_Role = Qt::UserRole + 1;  // per-cell list items
constexpr int Check_Text_Role = Qt::UserRole + 2;  // the text behind a check box
constexpr int Editor_Kind_Role = Qt::UserRole + 3;  // per-cell editor kind

Qt::CheckState Check_State_Of(const QString& text)
{
    // Only "Y" in either case is checked; "N", "", or any other text shows unchecked.
    return text.compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
}

// Creates the editor a column's kind asks for.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(QtGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Delegate indexes are table rows; adding 1 turns them into grid rows for the per-cell
        // lookups.
        const int col = index.column(), row = index.row() + 1;
        const auto& column = grid_->Column_Spec(col);
        switch (grid_->Editor_Kind(col, row)) {
        case TColumnKind::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            if (column.max_length > 0) edit->setMaxLength(column.max_length);
            return edit;
        }
        case TColumnKind::Pick_List:
        case TColumnKind::Editable_List: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(grid_->Editor_Kind(col, row) == TColumnKind::Editable_List);
            combo->addItems(grid_->Items_For(col, row));
            if (combo->isEditable() && column.max_length > 0) combo->lineEdit()->setMaxLength(column.max_length);
            // Fires on every change, including each keystroke in an editable list, with the grid
            // coordinates captured when the editor was made.
            connect(combo, &QComboBox::currentTextChanged, grid_,
                    [grid = grid_, col, row](const QString& text) { emit grid->Combo_Changed(col, row, text); });
            return combo;
        }
        case TColumnKind::Check_Box:
            // No editor is made; the item's check state changes directly and itemChanged turns it
            // into text.
            return nullptr;  // toggled in place
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // Blocked so that loading the value does not emit Combo_Changed as if the user had
            // picked.
            const QSignalBlocker block(combo);
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A loaded text that is not in the list shows as no pick; leaving the list without
            // picking keeps it.
            if (!combo->isEditable() && combo->currentIndex() < 0) return;
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QtGrid* grid_;
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtGrid::QtGrid(const TTableOptions& options, QWidget* parent) : QTableWidget(parent), options_(options)
{
    // The grid is the delegate's parent and owner.
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);

    // A double-click on a header cell or on the divider after it sizes the column, both only with
    // the option on: the table's own divider handling (which always sizes) is replaced.
    QHeaderView* header = horizontalHeader();
    // Removes the grid's existing connections to the divider double-click, so only the handler
    // below sizes on a divider.
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    for (const auto signal : {&QHeaderView::sectionDoubleClicked, &QHeaderView::sectionHandleDoubleClicked})
        connect(header, signal, this, [this](int col) { Table_DblClick_AutoSize(*this, options_, 0, col); });
    // Row signals are converted to grid rows, so row 1 is the first data row.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) { emit Cell_Clicked(col, row + 1); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { emit Cell_Double_Clicked(col, row + 1); });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Column 0, non-check columns and changes made by code with setting_ set are ignored.
        if (setting_ || item->column() == 0 || Column_Kind(item->column()) != TColumnKind::Check_Box) return;
        // Other item changes, such as a new background, leave the box as its text says and are
        // skipped here.
        if (item->checkState() == Check_State_Of(item->data(Check_Text_Role).toString())) return;
        // The user ticked or cleared the box: its text becomes "Y" or "N".
        setting_ = true;
        item->setData(Check_Text_Role, item->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
        setting_ = false;
        emit Check_Box_Changed(item->column(), item->row() + 1);
    });
}

// rows counts the header, so Set_Size(4, 3) makes 4 columns and 2 table rows. Existing items and
// column specs are kept; new ones are created and every cell is reshaped for its column's kind.
void QtGrid::Set_Size(int cols, int rows)
{
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    setting_ = true;
    setColumnCount(cols);
    setRowCount(rows - 1);
    columns_.resize(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem);
        for (int r = 0; r < rows - 1; ++r) {
            if (!item(r, c)) setItem(r, c, new QTableWidgetItem);
            Shape_Item(item(r, c), c);
        }
    }
    // Column 0 is renumbered 1..rows-1, overwriting any text it held.
    for (int r = 0; r < rows - 1; ++r) item(r, 0)->setText(QString::number(r + 1));
    setting_ = false;
}

void QtGrid::Shape_Item(QTableWidgetItem* it, int col) const
{
    // Column 0 is neither selectable nor editable, and takes the button colour as its background.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (col == 0) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
        it->setTextAlignment(Qt::AlignCenter);
        return;
    }
    if (Column_Kind(col) == TColumnKind::Check_Box) {
        it->setFlags(flags | Qt::ItemIsUserCheckable);
        // Only on the first pass is the visible text moved behind the box and cleared. On later
        // passes the stored text is kept, so reshaping twice loses nothing.
        if (it->data(Check_Text_Role).isNull()) {
            it->setData(Check_Text_Role, it->text());
            it->setText(QString());
        }
        it->setCheckState(Check_State_Of(it->data(Check_Text_Role).toString()));
        return;
    }
    // A cell leaving a check-box column gets its stored text back as visible text and loses its
    // box.
    if (!it->data(Check_Text_Role).isNull()) {
        it->setText(it->data(Check_Text_Role).toString());
        it->setData(Check_Text_Role, QVariant());
        it->setData(Qt::CheckStateRole, QVariant());
    }
    it->setFlags(flags | Qt::ItemIsEditable);
}

void QtGrid::Set_Column(int col, TColumnKind kind, int max_length, const QStringList& items)
{
    // Columns beyond the current count are ignored, so Set_Size must run first.
    if (col < 0 || col >= columnCount()) return;
    columns_[static_cast<size_t>(col)] = {kind, max_length, items};
    setting_ = true;
    // Every existing row is reshaped, converting cell text to or from check-box form as the new
    // kind needs.
    for (int r = 0; r < rowCount(); ++r) Shape_Item(item(r, col), col);
    setting_ = false;
}

void QtGrid::Set_Column_Visible(int col, bool visible) { setColumnHidden(col, !visible); }

void QtGrid::Set_Header_Hint(int col, const QString& hint)
{
    if (auto* header = horizontalHeaderItem(col)) header->setToolTip(hint);
}

void QtGrid::Set_Cell_Items(int col, int row, const QStringList& items)
{
    // The per-cell list takes precedence over the column's list in Items_For.
    if (auto* it = Item(col, row)) it->setData(Items_Role, items);
}

void QtGrid::Set_Cell_Read_Only(int col, int row, bool read_only)
{
    auto* it = Item(col, row);
    if (!it || col == 0) return;
    // Read-only removes both editing and ticking. Clearing it reshapes the cell, which also resets
    // the box from its stored text.
    if (read_only)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable);
    else
        Shape_Item(it, col);
}

void QtGrid::Set_Cell_Colour(int col, int row, const QColor& colour)
{
    if (auto* it = Item(col, row)) it->setBackground(colour);
}

void QtGrid::Merge_Cells(int col, int row, int col_span, int row_span)
{
    // Nothing is merged unless the anchor cell exists; spans are given as (col_span, row_span) but
    // passed to setSpan rows first.
    if (Item(col, row)) setSpan(row - 1, col, row_span, col_span);
}

const QtGrid::ColumnSpec& QtGrid::Column_Spec(int col) const
{
    // Out-of-range columns read a default-constructed spec instead of failing.
    static const ColumnSpec none;
    return col >= 0 && static_cast<size_t>(col) < columns_.size() ? columns_[static_cast<size_t>(col)] : none;
}

QStringList QtGrid::Items_For(int col, int row) const
{
    if (const auto* it = Item(col, row); it && !it->data(Items_Role).isNull()) return it->data(Items_Role).toStringList();
    return Column_Spec(col).items;
}

void QtGrid::Set_Cell_Editor(int col, int row, TColumnKind kind)
{
    // Check-box columns cannot get a per-cell editor and no cell can be made a check box, since
    // ticking is handled in place and not through an editor.
    if (auto* it = Item(col, row); it && kind != TColumnKind::Check_Box && Column_Kind(col) != TColumnKind::Check_Box)
        it->setData(Editor_Kind_Role, static_cast<int>(kind));
}

TColumnKind QtGrid::Editor_Kind(int col, int row) const
{
    if (const auto* it = Item(col, row); it && !it->data(Editor_Kind_Role).isNull())
        return static_cast<TColumnKind>(it->data(Editor_Kind_Role).toInt());
    return Column_Kind(col);
}

QTableWidgetItem* QtGrid::Item(int col, int row) const
{
    // Row 0 and anything outside the table give null, which every caller tests.
    if (row < 1 || row > rowCount() || col < 0 || col >= columnCount()) return nullptr;
    return item(row - 1, col);
}

std::string QtGrid::Cell(int col, int row) const
{
    // Row 0 reads and writes the header caption.
    if (row == 0) {
        const auto* header = col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr;
        return header ? header->text().toStdString() : std::string();
    }
    const auto* it = Item(col, row);
    if (!it) return {};
    // Check-box cells return their stored text, e.g. "Y", not the blank visible text.
    if (col > 0 && Column_Kind(col) == TColumnKind::Check_Box) return it->data(Check_Text_Role).toString().toStdString();
    return it->text().toStdString();
}

void QtGrid::Set_Cell(int col, int row, const std::string& text)
{
    if (row == 0) {
        if (auto* header = col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr)
            header->setText(Q(text));
        return;
    }
    auto* it = Item(col, row);
    if (!it) return;
    // Set so itemChanged does not report this as a user tick. Example: Set_Cell(2, 1, "y") in a
    // check-box column stores "y" and shows the box ticked.
    setting_ = true;
    if (col > 0 && Column_Kind(col) == TColumnKind::Check_Box) {
        it->setData(Check_Text_Role, Q(text));
        it->setCheckState(Check_State_Of(Q(text)));
    }
    else
        it->setText(Q(text));
    setting_ = false;
}

TColumnKind QtGrid::Column_Kind(int col) const { return Column_Spec(col).kind; }

void QtGrid::Set_Current(int col, int row)
{
    // Cells outside the grid leave the current cell unchanged.
    if (Item(col, row)) setCurrentCell(row - 1, col);
}

void QtGrid::Auto_Size_Column(int col)
{
    if (col >= 0 && col < columnCount()) resizeColumnToContents(col);
}

void QtGrid::Jump_On_Enter()
{
    int key = Key_Enter;
    // The key is passed by reference; the result is ignored here because the editor has already
    // closed.
    Table_Enter_Jump(*this, options_, key);
}

void QtGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While an editor is open its own Enter closes it; closeEditor then does the jump.
    if (enter && state() != EditingState) {
        int key = Key_Enter;
        Table_Enter_Jump(*this, options_, key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void QtGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The cell is read before the base call and reported afterwards, with Edit_Done.
    const int col = currentColumn(), row = currentRow() + 1;
    QTableWidget::closeEditor(editor, hint);
    emit Edit_Done(col, row);
    // Enter in an editor commits it with this hint; with the option on it also moves on.
    if (hint == QAbstractItemDelegate::SubmitModelCache) Jump_On_Enter();
}
