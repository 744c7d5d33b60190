/*
 * Modal editor for the SNMP read and write tables, one grid per tab page. Each non-spontaneous
 * show reloads both grids from SNMP_Trap.xml and builds an I/O map from the project's saved files.
 * That map fills a read-only "where" column at the end of each grid, and the label under the tabs
 * repeats it for the current row. Every later edit of a stored cell recomputes its row's where
 * text; loading_ holds this back while the grids are filled. OK commits any open cell editor, runs
 * the checks, asks again after a partial load, then writes the file and closes.
 */
#include "snmp/screens/snmp_trap_access.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "image/io_map.h"
#include "image/snmp_io_pick.h"
#include "snmp/screens/io_map_pick.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_grid.h"
#include "snmp/snmp_trap_file.h"
#include "widgets/editor_frame.h"
#include "widgets/qt_grid.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {

// The starting size; FormShow later widens it by Where_Width, but not beyond the screen.
constexpr int Client_Width = 1256;
constexpr int Client_Height = 337;
const QColor Where_Warning_Colour(255, 224, 178);  // a row that misses the devices' data
constexpr int Where_Width = 420;                    // enough for most "where" texts

// The texts "0" to "count-1"; 8 gives "0".."7", and 0 gives an empty list.
QStringList Numbers(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) items << QString::number(i);
    return items;
}

// Each std::string is converted with QString::fromStdString, which treats it as UTF-8.
QStringList Q(const std::vector<std::string>& texts)
{
    QStringList items;
    for (const std::string& text : texts) items << QString::fromStdString(text);
    return items;
}

// The editor of each stored column, the same in both tables except the position list's size.
void Set_Column_Editor(QtGrid& grid, int col, std::string TSNMP_Row::*field, TSNMP_Table_Kind kind)
{
    // Member pointers are compared one by one, so a field not named in this chain falls through to
    // a plain text column with no length limit.
    if (field == &TSNMP_Row::FEnable || field == &TSNMP_Row::FOn_Change || field == &TSNMP_Row::FOn_Command ||
        field == &TSNMP_Row::FOn_Timer)
        grid.Set_Column(col, TColumnKind::Check_Box);
    else if (field == &TSNMP_Row::FCommunity_Name)
        grid.Set_Column(col, TColumnKind::Editable_List, SNMP_Name_Length, {QStringLiteral("Public"), QStringLiteral("Private")});
    else if (field == &TSNMP_Row::FType)
        grid.Set_Column(col, TColumnKind::Pick_List, 0, {QStringLiteral("Int"), QStringLiteral("String")});
    else if (field == &TSNMP_Row::FPosition)
        grid.Set_Column(col, TColumnKind::Pick_List, 0, Numbers(kind == TSNMP_Table_Kind::Read ? NByte_IN : NByte_OUT));
    else if (field == &TSNMP_Row::FBit)
        grid.Set_Column(col, TColumnKind::Pick_List, 0, Numbers(8));
    else if (field == &TSNMP_Row::FConversion)
        grid.Set_Column(col, TColumnKind::Pick_List, 0, Q(SNMP_Conversion_Texts()));
    else if (field == &TSNMP_Row::FDescription)
        grid.Set_Column(col, TColumnKind::Text, SNMP_Name_Length);
    else
        grid.Set_Column(col, TColumnKind::Text);
}

// The widest value a column usually holds, so loaded rows read without resizing by hand.
QString Sample_Text(std::string TSNMP_Row::*field)
{
    // SNMP_Name_Length characters, the longest name these columns accept.
    if (field == &TSNMP_Row::FCommunity_Name || field == &TSNMP_Row::FDescription) return QString(SNMP_Name_Length, u'n');
    if (field == &TSNMP_Row::FType) return QStringLiteral("String");
    if (field == &TSNMP_Row::FTime) return QStringLiteral("1000000000");
    if (field == &TSNMP_Row::FIP_Address) return QStringLiteral("255.255.255.255");
    if (field == &TSNMP_Row::FConversion) return QStringLiteral("Float * 100");
    // An empty sample leaves the width to the header and padding alone.
    return {};
}

// Header texts from column 0 and hint texts from column 1, by table.
const std::vector<int>& Header_Texts(TSNMP_Table_Kind kind)
{
    // Text indexes, each used through Text() as a header; the read list has 15 entries and the
    // write list 10.
    static const std::vector<int> read = {1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423,
                                          1424, 1425, 1426, 1427, 1428, 1481, 1429};
    static const std::vector<int> write = {1430, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1482, 1438};
    return kind == TSNMP_Table_Kind::Read ? read : write;
}
const std::vector<int>& Hint_Texts(TSNMP_Table_Kind kind)
{
    // Each hint list is one entry shorter than its header list, because hints start at column 1
    // and column 0 has none.
    static const std::vector<int> read = {1439, 1440, 1441, 1442, 1443, 1444, 1445,
                                          1446, 1447, 1448, 1449, 1450, 1483, 1451};
    static const std::vector<int> write = {1452, 1453, 1454, 1455, 1456, 1457, 1458, 1484, 1459};
    return kind == TSNMP_Table_Kind::Read ? read : write;
}

}  // namespace

// The grids are set up before L_Where exists, so their signals can fire while it is still null;
// Show_Current_Where checks for that.
TFSNMP_Trap_Access::TFSNMP_Trap_Access(TWorkspace& ws, MessageSink& sink, QWidget* parent)
    : QDialog(parent), ws_(ws), sink_(sink)
{
    setObjectName(QStringLiteral("FSNMP_Trap_Access"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    P_Title = new TitlePanel(this);

    PC_SNMP = new QTabWidget(this);
    PC_SNMP->setObjectName(QStringLiteral("PC_SNMP"));
    TS_SNMP_Read = new QWidget(PC_SNMP);
    TS_SNMP_Write = new QWidget(PC_SNMP);
    ASG_SNMP_Read = new QtGrid(ws_, TS_SNMP_Read);
    ASG_SNMP_Read->setObjectName(QStringLiteral("ASG_SNMP_Read"));
    ASG_SNMP_Write = new QtGrid(ws_, TS_SNMP_Write);
    ASG_SNMP_Write->setObjectName(QStringLiteral("ASG_SNMP_Write"));
    // Each page's layout holds only its grid.
    for (auto [page, grid] : {std::pair{TS_SNMP_Read, ASG_SNMP_Read}, std::pair{TS_SNMP_Write, ASG_SNMP_Write}}) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(grid);
    }
    // The tab texts stay blank here; Set_Lang fills them.
    PC_SNMP->addTab(TS_SNMP_Read, QString());
    PC_SNMP->addTab(TS_SNMP_Write, QString());
    Set_Up_Grid(*ASG_SNMP_Read, TSNMP_Table_Kind::Read);
    Set_Up_Grid(*ASG_SNMP_Write, TSNMP_Table_Kind::Write);

    const auto make_button = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);  // Enter belongs to the grids
        return button;
    };
    Btn_DeleteRow = make_button("Btn_DeleteRow");
    Btn_InsertRow = make_button("Btn_InsertRow");
    Btn_CopyRow = make_button("Btn_CopyRow");
    Btn_PasteRow = make_button("Btn_PasteRow");
    Btn_PickFromMap = make_button("Btn_PickFromMap");
    Btn_OK = make_button("Btn_OK");
    Btn_Cancel = make_button("Btn_Cancel");

    L_Where = new QLabel(this);
    L_Where->setObjectName(QStringLiteral("L_Where"));
    L_Where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Where->setContentsMargins(6, 3, 6, 3);
    L_Where->setAutoFillBackground(true);
    auto* pages = new QVBoxLayout;
    pages->addWidget(PC_SNMP);
    pages->addWidget(L_Where);
    QHBoxLayout* buttons = Button_Row({Btn_DeleteRow, Btn_InsertRow, Btn_CopyRow, Btn_PasteRow}, {Btn_OK, Btn_Cancel});
    // The pick stands apart from the row operations: it fills a row, it does not move rows.
    buttons->insertSpacing(4, 16);
    buttons->insertWidget(5, Btn_PickFromMap);
    Frame_Editor(this, P_Title, pages, buttons);

    connect(Btn_OK, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DeleteRow, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_DeleteRowClick);
    connect(Btn_InsertRow, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_InsertRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_PasteRowClick);
    connect(Btn_PickFromMap, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_PickFromMapClick);
    // A tab switch makes the label show the other table's current row.
    connect(PC_SNMP, &QTabWidget::currentChanged, this, &TFSNMP_Trap_Access::Show_Current_Where);

    resize(Client_Width, Client_Height);
    // Set_Lang also sets the column widths, so it runs after both grids have their columns.
    Set_Lang();
}

// Grid coordinates are (column, row): row 0 is the header and column 0 the index. With 14 stored
// columns, those fill columns 1..14, the where column is 15, and the grid has 16 columns and
// SNMP_Table_Rows+1 rows.
void TFSNMP_Trap_Access::Set_Up_Grid(QtGrid& grid, TSNMP_Table_Kind kind)
{
    const auto& columns = SNMP_Columns(kind);
    const int where = Where_Column(kind);
    grid.Set_Size(where + 1, SNMP_Table_Rows + 1);
    grid.Set_Shown_Only_Columns(1);
    for (size_t c = 0; c < columns.size(); ++c) Set_Column_Editor(grid, static_cast<int>(c) + 1, columns[c].Field, kind);
    grid.Set_Column(where, TColumnKind::Text);
    // The where cells of every data row are read-only; only Update_Where writes them.
    for (int r = 1; r <= SNMP_Table_Rows; ++r) grid.Set_Cell_Read_Only(where, r, true);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    grid.horizontalHeader()->setStretchLastSection(true);  // the where column takes the room left
    // Every change of a stored cell, typed or made by a row operation, may move the row.
    connect(&grid, &QTableWidget::cellChanged, this, [this, kind, where](int widget_row, int col) {
        // QTableWidget rows start at 0 for the first data row, while grid rows count the header as
        // 0, hence the +1. The index column and the where column are skipped; Update_Where's own
        // write to the where column would otherwise call it again.
        if (!loading_ && col > 0 && col != where) Update_Where(kind, widget_row + 1);
    });
    // Show_Current_Where takes none of the signal's arguments; Qt allows a slot with fewer
    // parameters.
    connect(&grid, &QTableWidget::currentCellChanged, this, &TFSNMP_Trap_Access::Show_Current_Where);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](const QPoint& at) { Show_Grid_Menu(grid, at); });
    // Only an Enable click renumbers: the row operations leave the index column as it is.
    connect(&grid, &QtGrid::Check_Box_Changed, this, [&grid, kind](int col, int) {
        // Only column 1 check boxes renumber; other check box columns leave the index column
        // alone.
        if (col == 1) Renumber_SNMP_Grid(grid, kind);
    });
}

// Headers go into row 0 through Text(), and hints through T(). Hints are also kept in
// Hint_SNMP_Read and Hint_SNMP_Write, which are cleared first, so calling this again does not pile
// them up.
void TFSNMP_Trap_Access::Set_Lang()
{
    setWindowTitle(T(1400));
    P_Title->Set_Subtitle(T(1401));
    Btn_OK->setText(T(1402));
    Btn_OK->setToolTip(T(1410));
    Btn_Cancel->setText(T(1403));
    Btn_Cancel->setToolTip(T(1411));
    Btn_DeleteRow->setText(T(1404));
    Btn_DeleteRow->setToolTip(T(1412));
    Btn_InsertRow->setText(T(1405));
    Btn_InsertRow->setToolTip(T(1413));
    Btn_CopyRow->setText(T(1406));
    Btn_CopyRow->setToolTip(T(1414));
    Btn_PasteRow->setText(T(1407));
    Btn_PasteRow->setToolTip(T(1415));
    Btn_PickFromMap->setText(T(1579));
    Btn_PickFromMap->setToolTip(T(1580));
    PC_SNMP->setTabText(0, T(1408));
    PC_SNMP->setTabText(1, T(1409));

    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        QtGrid& grid = Grid(kind);
        QStringList& hints = kind == TSNMP_Table_Kind::Read ? Hint_SNMP_Read : Hint_SNMP_Write;
        hints.clear();
        const auto& headers = Header_Texts(kind);
        for (size_t c = 0; c < headers.size(); ++c) grid.Set_Cell(static_cast<int>(c), 0, Text(headers[c]));
        for (int index : Hint_Texts(kind)) hints << T(index);
        // value() gives an empty hint for a column past the end of the list; the where column's
        // hint is then set on its own.
        for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Header_Hint(c, hints.value(c - 1));
        grid.Set_Cell(Where_Column(kind), 0, Text(1570));
        grid.Set_Header_Hint(Where_Column(kind), T(kind == TSNMP_Table_Kind::Read ? 1571 : 1572));
        const auto& columns = SNMP_Columns(kind);
        // Twice the style's focus-frame margin plus 12 pixels, added to each sample's text width.
        const int padding = 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 12;
        for (int c = 0; c < grid.columnCount(); ++c) {
            // Column 0 and the where column have no sample, so they get max(header size hint,
            // padding). A column whose sample is "String" gets the wider of its header and the
            // width of "String" plus padding.
            const QString sample = c > 0 && c <= static_cast<int>(columns.size())
                                       ? Sample_Text(columns[static_cast<size_t>(c - 1)].Field)
                                       : QString();
            grid.setColumnWidth(c, std::max(grid.horizontalHeader()->sectionSizeHint(c),
                                            grid.fontMetrics().horizontalAdvance(sample) + padding));
        }
    }
}

QtGrid& TFSNMP_Trap_Access::Grid(TSNMP_Table_Kind kind) const
{
    return kind == TSNMP_Table_Kind::Read ? *ASG_SNMP_Read : *ASG_SNMP_Write;
}

TSNMP_Table_Kind TFSNMP_Trap_Access::Current_Kind() const
{
    // Any page other than the write page counts as Read.
    return PC_SNMP->currentWidget() == TS_SNMP_Write ? TSNMP_Table_Kind::Write : TSNMP_Table_Kind::Read;
}

QtGrid& TFSNMP_Trap_Access::Current_Grid() const { return Grid(Current_Kind()); }

int TFSNMP_Trap_Access::Where_Column(TSNMP_Table_Kind kind) const
{
    // One past the last stored column, since stored columns start at 1.
    return static_cast<int>(SNMP_Columns(kind).size()) + 1;
}

TSNMP_Tables TFSNMP_Trap_Access::Grid_Tables() const
{
    // Reads the grids as they stand now, uncommitted editor text excepted, into tables indexed by
    // kind.
    return {SNMP_Grid_Rows(*ASG_SNMP_Read, TSNMP_Table_Kind::Read),
            SNMP_Grid_Rows(*ASG_SNMP_Write, TSNMP_Table_Kind::Write)};
}

void TFSNMP_Trap_Access::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();  // not when coming back from minimised
}

// Runs on every non-spontaneous show, so reopening the dialog reloads both grids from disk and
// discards whatever they held.
void TFSNMP_Trap_Access::FormShow()
{
    Load_SNMP_Trap(ws_.Project_Dir);
    if (const QScreen* s = screen()) {
        // Room for the where column when the screen has it.
        const int wanted = Client_Width + Where_Width;
        // Example: with a width of 1256 the wanted width is 1676; on a screen 1600 pixels wide it
        // becomes 1580.
        if (width() < wanted) resize(std::min(wanted, s->availableGeometry().width() - 20), height());
        move(s->availableGeometry().center() - rect().center());
    }
}

void TFSNMP_Trap_Access::Load_SNMP_Trap(const std::filesystem::path& project_dir)
{
    const std::filesystem::path path = project_dir / "SNMP_Trap.xml";
    TSNMP_Load_Result loaded = Read_SNMP_Trap_File(path);
    // The editor does not change the network: its saved file says where the rows point.
    TWorkspace files;
    files.Project_Dir = project_dir;
    // A workspace of its own, built from project_dir alone, so ws_ is left untouched while the map
    // is computed.
    files.Set_Files();
    TIO_Map map = Compute_IO_Map(files);
    // A non-empty error turns off both the where texts and the pick from the map.
    io_map_error_ = map.Error;
    io_lookup_ = TIO_Lookup(std::move(map));
    // Keeps cellChanged from running Update_Where for every cell Fill_SNMP_Grid writes; each row
    // is updated once afterwards.
    loading_ = true;
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        QtGrid& grid = Grid(kind);
        // The position lists follow the data areas' sizes.
        const auto& columns = SNMP_Columns(kind);
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].Field == &TSNMP_Row::FPosition) Set_Column_Editor(grid, static_cast<int>(c) + 1, columns[c].Field, kind);
        Fill_SNMP_Grid(grid, kind, loaded.Tables[kind]);
        // Renumbers after the fill, so the index column matches the loaded rows.
        Renumber_SNMP_Grid(grid, kind);
        for (int r = 1; r <= SNMP_Table_Rows; ++r) Update_Where(kind, r);
        // Widget row 0 is the first data row; column 1 skips the index column.
        grid.setCurrentCell(0, 1);
        grid.scrollToTop();
    }
    loading_ = false;
    // A copy taken before the reload is forgotten, so Paste is told nothing was copied.
    Do_Copy_In_Read = false;
    Do_Copy_In_Write = false;

    // An unusable file reports its own Problem; otherwise the message about dropped rows is used,
    // and an empty message means nothing is reported.
    std::string problem = loaded.Status == TSNMP_Load_Status::Unusable ? loaded.Problem : loaded.Dropped_Rows_Message(path);
    // OK asks before overwriting whenever this is non-empty.
    partial_load_ = problem;
    // Told once the editor is on screen, over the tables it then shows.
    if (!problem.empty())
        QMetaObject::invokeMethod(this, [this, problem] { sink_.Error(problem); }, Qt::QueuedConnection);
}

std::string TFSNMP_Trap_Access::Save_SNMP_Trap(const std::filesystem::path& project_dir)
{
    // Empty on success; otherwise the message from Write_SNMP_Trap_File.
    return Write_SNMP_Trap_File(project_dir / "SNMP_Trap.xml", Grid_Tables());
}

bool TFSNMP_Trap_Access::Controllo_dati()
{
    // The :: reaches the free function of the same name instead of calling this member again.
    const auto failure = ::Controllo_dati(Grid_Tables());
    if (!failure) return true;
    sink_.Error(failure->Message());
    return false;
}

void TFSNMP_Trap_Access::Btn_OKClick()
{
    // A cell editor still open commits its text when it loses the focus: before the grids are read.
    Btn_OK->setFocus(Qt::OtherFocusReason);
    if (!Controllo_dati()) return;
    // The message about the partial load is shown again with the question; a refusal keeps the
    // dialog open and writes nothing.
    if (!partial_load_.empty() && !sink_.Confirm(partial_load_ + "\n\nReplace it with the tables shown?")) return;
    if (const std::string error = Save_SNMP_Trap(ws_.Project_Dir); !error.empty()) {
        sink_.Error(error);
        return;
    }
    // Cleared after a successful write, so a later OK in the same session does not ask again.
    partial_load_.clear();
    accept();
}

void TFSNMP_Trap_Access::Btn_DeleteRowClick()
{
    QtGrid& grid = Current_Grid();
    const int row = grid.Current_Row();
    if (!grid.Is_Data_Row(row)) return;
    // The confirmation text is followed by the grid row number, e.g. row 12 appends "12".
    if (!sink_.Confirm(Text(1475) + std::to_string(row))) return;
    Delete_Table_Row(grid, row);
}

void TFSNMP_Trap_Access::Btn_InsertRowClick()
{
    QtGrid& grid = Current_Grid();
    // Unlike Delete and Copy, this does not check for a data row; the current row is passed on as
    // it is.
    Insert_Table_Row(grid, grid.Current_Row(), true);
}

void TFSNMP_Trap_Access::Btn_CopyRowClick()
{
    QtGrid& grid = Current_Grid();
    if (!grid.Is_Data_Row(grid.Current_Row())) return;
    Copy_Table_Row(grid, grid.Current_Row());
    // Only one flag is set at a time, so a row copied in one table is not offered for pasting into
    // the other.
    Do_Copy_In_Read = Current_Kind() == TSNMP_Table_Kind::Read;
    Do_Copy_In_Write = Current_Kind() == TSNMP_Table_Kind::Write;
}

void TFSNMP_Trap_Access::Btn_PasteRowClick()
{
    QtGrid& grid = Current_Grid();
    const bool copied = Current_Kind() == TSNMP_Table_Kind::Read ? Do_Copy_In_Read : Do_Copy_In_Write;
    Paste_Table_Row(grid, grid.Current_Row(), copied, sink_);
}

void TFSNMP_Trap_Access::Update_Where(TSNMP_Table_Kind kind, int row)
{
    QtGrid& grid = Grid(kind);
    // Starts from a blank row, so fields with no column in this table keep their blank values.
    TSNMP_Row stored = Blank_SNMP_Row();
    const auto& columns = SNMP_Columns(kind);
    // Copies each stored cell into the row field named by the column's member pointer.
    for (size_t c = 0; c < columns.size(); ++c) stored.*columns[c].Field = grid.Cell(static_cast<int>(c) + 1, row);
    // Without a usable map nothing is said: "not mapped" on every row would mislead.
    const std::optional<TRow_Target> target = io_map_error_.empty() ? io_lookup_.Where(kind, stored) : std::nullopt;
    const int col = Where_Column(kind);
    grid.Set_Cell(col, row, target ? io_lookup_.Target_Text(*target) : std::string());
    // The item may not exist, and then only the cell text was set.
    if (QTableWidgetItem* item = grid.item(row - 1, col)) {
        item->setToolTip(QString::fromStdString(grid.Cell(col, row)));
        // An empty QVariant removes an earlier warning colour; Show_Current_Where reads this same
        // role to colour the label.
        item->setData(Qt::BackgroundRole, target && !target->Is_Clean() ? QVariant(Where_Warning_Colour) : QVariant());
    }
    // The label only changes when the updated row is the one it shows.
    if (kind == Current_Kind() && row == grid.Current_Row()) Show_Current_Where();
}

void TFSNMP_Trap_Access::Show_Current_Where()
{
    if (!L_Where) return;  // the grids are being built
    const TSNMP_Table_Kind kind = Current_Kind();
    QtGrid& grid = Grid(kind);
    const int row = grid.Current_Row();
    // The header row and any non-data row give no item, so the label is emptied.
    const QTableWidgetItem* item = grid.Is_Data_Row(row) ? grid.item(row - 1, Where_Column(kind)) : nullptr;
    const QString where = item ? item->text() : QString();
    // An empty where text empties the label; otherwise text 1599 is filled with the row number and
    // the where text.
    L_Where->setText(where.isEmpty() ? QString() : QString::fromStdString(Fill_Text(1599, {std::to_string(row), where.toStdString()})));
    QPalette palette = L_Where->palette();
    palette.setColor(QPalette::Window, item && item->data(Qt::BackgroundRole).isValid()
                                           ? Where_Warning_Colour
                                           : this->palette().color(QPalette::Window));
    L_Where->setPalette(palette);
}

void TFSNMP_Trap_Access::Show_Grid_Menu(QtGrid& grid, const QPoint& at)
{
    const QModelIndex index = grid.indexAt(at);
    if (!index.isValid()) return;
    // Makes the clicked cell current, moving a click on column 0 to column 1, so the pick acts on
    // the clicked row.
    grid.setCurrentCell(index.row(), std::max(index.column(), 1));
    QMenu menu(&grid);
    // The menu action reuses the button's current text, so it follows Set_Lang.
    menu.addAction(Btn_PickFromMap->text(), this, &TFSNMP_Trap_Access::Btn_PickFromMapClick);
    menu.exec(grid.viewport()->mapToGlobal(at));
}

void TFSNMP_Trap_Access::Btn_PickFromMapClick()
{
    QtGrid& grid = Current_Grid();
    const TSNMP_Table_Kind kind = Current_Kind();
    const int row = grid.Current_Row();
    if (!grid.Is_Data_Row(row)) return;
    if (!io_map_error_.empty()) {
        sink_.Error(Text(1592) + io_map_error_);
        return;
    }
    // A usable map can still offer no rows for this table; that is shown as information, not as an
    // error.
    if (Pickable_Rows(io_lookup_.Map(), kind).empty()) {
        sink_.Information(Text(1591));
        return;
    }
    TFIO_Map_Pick pick(io_lookup_.Map(), kind, row, this);
    // Chosen() can be empty even after Accept; nothing is filled then.
    if (pick.exec() != QDialog::Accepted || !pick.Chosen()) return;
    // The tables are read from the grids, so unsaved edits in other rows count when the taken
    // descriptions are gathered.
    const TSNMP_Tables tables = Grid_Tables();
    // Grid row 1 is element 0 of the table.
    TSNMP_Row filled = tables[kind][static_cast<size_t>(row - 1)];
    Fill_Row_From_Map(filled, kind, io_lookup_.Map().Rows[*pick.Chosen()], Descriptions_Taken(tables, kind, row - 1));
    // Writing the row fires cellChanged with loading_ false, which refreshes its where text.
    Put_SNMP_Grid_Row(grid, kind, row, filled);
}
