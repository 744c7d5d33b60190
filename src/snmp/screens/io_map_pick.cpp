/*
 * A modal dialog that lists the map rows with data in one SNMP table's area, one sortable line per
 * row, and reports which map row was picked. The constructor fills a read-only table from
 * Pickable_Rows and tags every cell with the index of its map row, so a line still names its row
 * after sorting; Chosen and Select_Map_Row read that tag back. Set_Lang sets the texts, and OK is
 * enabled only while a line is selected.
 */
#include "snmp/screens/io_map_pick.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "image/snmp_io_lookup.h"
#include "image/snmp_io_pick.h"
#include "widgets/qt_message_sink.h"

namespace {

// Col_Count sets the column count; the order has to match the seven headers 1584 to 1590 that
// Set_Lang applies.
enum Column { Col_Device, Col_Station, Col_Slot, Col_Submodule, Col_First, Col_Length, Col_Mnemonic, Col_Count };
constexpr int Map_Row_Role = Qt::UserRole;
// The sort key has its own role so it never overwrites the map-row index.
constexpr int Sort_Role = Qt::UserRole + 1;

// Sorts by its key when it has one (numbers, slot and subslot), else by its text.
class TSort_Item : public QTableWidgetItem {
public:
    explicit TSort_Item(const QString& text, qlonglong key = -1) : QTableWidgetItem(text)
    {
        // A negative key stores nothing, so the cell sorts by its text.
        if (key >= 0) setData(Sort_Role, key);
        // Leaving out ItemIsEditable keeps cells read-only even apart from the table's edit
        // triggers.
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant mine = data(Sort_Role);
        const QVariant theirs = other.data(Sort_Role);
        // Keys are compared only when both cells have one; otherwise the comparison falls back to
        // locale-aware text.
        if (mine.isValid() && theirs.isValid()) return mine.toLongLong() < theirs.toLongLong();
        return text().localeAwareCompare(other.text()) < 0;
    }
};

}  // namespace

TFIO_Map_Pick::TFIO_Map_Pick(const TIO_Map& map, TSNMP_Table_Kind kind, int grid_row, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FIO_Map_Pick"));
    setModal(true);

    L_Info = new QLabel(this);
    L_Info->setWordWrap(true);
    ASG_Map = new QTableWidget(this);
    ASG_Map->setObjectName(QStringLiteral("ASG_Map"));
    ASG_Map->setColumnCount(Col_Count);
    ASG_Map->setSelectionBehavior(QAbstractItemView::SelectRows);
    ASG_Map->setSelectionMode(QAbstractItemView::SingleSelection);
    ASG_Map->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ASG_Map->setAlternatingRowColors(true);
    ASG_Map->verticalHeader()->hide();
    ASG_Map->horizontalHeader()->setStretchLastSection(true);
    ASG_Map->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const std::vector<size_t> rows = Pickable_Rows(map, kind);
    ASG_Map->setRowCount(static_cast<int>(rows.size()));
    for (int line = 0; line < static_cast<int>(rows.size()); ++line) {
        const TIO_Map_Row& row = map.Rows[rows[static_cast<size_t>(line)]];
        const TIO_Range& range = Range_For(row, kind);
        const auto put = [&](int col, const std::string& text, qlonglong key = -1) {
            auto* item = new TSort_Item(QString::fromStdString(text), key);
            if (key >= 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell of a line carries the map-row index, so any selected cell identifies the
            // row.
            item->setData(Map_Row_Role, static_cast<qulonglong>(rows[static_cast<size_t>(line)]));
            ASG_Map->setItem(line, col, item);
        };
        put(Col_Device, std::to_string(row.Position), row.Position);
        put(Col_Station, row.Name_Of_Station);
        // The slot goes in the high 32 bits and the subslot in the low bits, so "2.10" sorts after
        // "2.9"; slot 1, subslot 2 gives 4294967298.
        put(Col_Slot, std::to_string(row.Slot) + "." + std::to_string(row.Subslot),
            (qlonglong{row.Slot} << 32) + static_cast<uint32_t>(row.Subslot));
        put(Col_Submodule, row.Submodule);
        put(Col_First, std::to_string(range.Data_Start), range.Data_Start);
        put(Col_Length, std::to_string(range.Data_Count), range.Data_Count);
        put(Col_Mnemonic, row.Mnemonic);
        // The slot cell is right-aligned here whatever its key was.
        ASG_Map->item(line, Col_Slot)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Sorting is switched on only after filling, because with it on the table can re-sort rows
    // while setItem runs and scatter a line's cells.
    ASG_Map->setSortingEnabled(true);
    ASG_Map->sortByColumn(Col_First, Qt::AscendingOrder);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setDefault(true);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Info);
    layout->addWidget(ASG_Map, 1);
    layout->addLayout(buttons);

    const auto update_ok = [this] { Btn_OK->setEnabled(Chosen().has_value()); };
    connect(ASG_Map, &QTableWidget::itemSelectionChanged, this, update_ok);
    connect(ASG_Map, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Chosen()) accept();
    });
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        if (Chosen()) accept();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Set_Lang(kind, grid_row);
    // After sorting, row 0 is the line with the lowest first data index.
    if (ASG_Map->rowCount() > 0) ASG_Map->selectRow(0);
    // Called directly because an empty table emits no selection change, so OK would otherwise keep
    // its default state.
    update_ok();

    ASG_Map->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < Col_Count; ++c) width += ASG_Map->columnWidth(c);
    // The height fits at most 16 lines, and the width is at least 640.
    const int lines = std::min(ASG_Map->rowCount(), 16);
    resize(std::max(width + 60, 640),
           ASG_Map->horizontalHeader()->height() + lines * ASG_Map->verticalHeader()->defaultSectionSize() + 140);
}

void TFIO_Map_Pick::Set_Lang(TSNMP_Table_Kind kind, int grid_row)
{
    setWindowTitle(T(1581));
    const bool read = kind == TSNMP_Table_Kind::Read;
    // The read and write tables use different texts, each filled in with the grid row number.
    L_Info->setText(QString::fromStdString(Fill_Text(read ? 1582 : 1583, {std::to_string(grid_row)})));
    QStringList headers;
    for (int index = 1584; index <= 1590; ++index) headers << T(index);
    ASG_Map->setHorizontalHeaderLabels(headers);
    Btn_OK->setText(T(1598));
    Btn_Cancel->setText(T(1403));
}

std::optional<size_t> TFIO_Map_Pick::Chosen() const
{
    const QList<QTableWidgetItem*> selected = ASG_Map->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // With single selection, every selected cell belongs to one line, so the first one is enough.
    return static_cast<size_t>(selected.front()->data(Map_Row_Role).toULongLong());
}

bool TFIO_Map_Pick::Select_Map_Row(size_t map_row)
{
    for (int line = 0; line < ASG_Map->rowCount(); ++line)
        if (ASG_Map->item(line, 0)->data(Map_Row_Role).toULongLong() == map_row) {
            ASG_Map->selectRow(line);
            return true;
        }
    return false;
}
