/*
 * Lists the devices that answer a DCP identify on a chosen network interface and marks each
 * against the configured device list handed to Show_For or Prepare. The constructor builds and
 * wires the widgets. Prepare fills the interface list and shows empty results. Btn_ScanClick opens
 * a client, remembers the interface in the workspace settings and fills found_, and Show_Results
 * rebuilds both tables and the configured-device combo from lines_. The actions on the selected
 * found device each open their own client; assign and reset end in Finish, which scans again.
 * Show_For clears devices_ after exec, so later calls that need the list report an error.
 */
#include "online/screens/dcp_scan.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cstdio>

#include "common/text_table.h"
#include "online/dcp_assignment.h"
#include "online/online_texts.h"
#include "pargen/pargen_data.h"
#include "shell/settings.h"
#include "widgets/editor_frame.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Formats "0x" and four lowercase hex digits, e.g. 42 gives "0x002a"; that is seven characters
// with the terminator, so the eight-byte buffer is enough.
QString Hex4(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return QString::fromLatin1(text);
}

// Header text indices; the order must match the ten cells Show_Results passes to Set_Row for each
// found device.
const int Found_Columns[] = {Text_Mac_Address, Text_Name_Of_Station, Text_Configuration, Text_Ip_Address,
                             Text_Subnet_Mask, Text_Gateway,        Text_Vendor_Id,     Text_Device_Id,
                             Text_Type_Of_Station, Text_Catalog_Match};
const int Configured_Columns[] = {Text_Configured_Device, Text_Configuration};

// Read-only tables that select one whole row at a time; the last column takes the spare width.
QTableWidget* Make_Table(QWidget* parent, const char* name, int columns)
{
    auto* table = new QTableWidget(0, columns, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Fills one row from column 0; the table takes ownership of each new item and deletes any item it
// replaces.
void Set_Row(QTableWidget* table, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setToolTip(cells[c]);  // long file names are cut in the cell
        table->setItem(row, c, item);
    }
}

}  // namespace

TFDcp_Scan::TFDcp_Scan(TWorkspace& ws, MessageSink& sink, QWidget* parent) : QDialog(parent), ws_(ws), sink_(sink)
{
    setObjectName(QStringLiteral("FDcp_Scan"));
    setModal(true);
    P_Title = new TitlePanel(this);

    L_Interface = new QLabel(this);
    CB_Interface = new QComboBox(this);
    CB_Interface->setObjectName(QStringLiteral("CB_Interface"));
    CB_Interface->setMinimumWidth(260);
    Btn_Scan = new QPushButton(this);
    Btn_Scan->setObjectName(QStringLiteral("Btn_Scan"));
    auto* top = new QHBoxLayout;
    top->setSpacing(Button_Spacing);
    top->setContentsMargins(10, 8, 10, 4);
    top->addWidget(L_Interface);
    top->addWidget(CB_Interface);
    top->addWidget(Btn_Scan);
    top->addStretch(1);

    G_Found = Make_Table(this, "G_Found", static_cast<int>(std::size(Found_Columns)));
    // Nine widths for ten columns: the catalog match column is left to the stretch of the last
    // section.
    const int widths[] = {125, 140, 200, 105, 105, 105, 70, 70, 180};
    for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) G_Found->setColumnWidth(c, widths[c]);
    G_Configured = Make_Table(this, "G_Configured", static_cast<int>(std::size(Configured_Columns)));
    G_Configured->setColumnWidth(0, 220);
    G_Configured->setMaximumHeight(150);

    L_Configured = new QLabel(this);
    CB_Configured = new QComboBox(this);
    CB_Configured->setObjectName(QStringLiteral("CB_Configured"));
    CB_Configured->setMinimumWidth(180);
    Btn_Assign = new QPushButton(this);
    Btn_Assign->setObjectName(QStringLiteral("Btn_Assign"));
    Btn_Add = new QPushButton(this);
    Btn_Add->setObjectName(QStringLiteral("Btn_Add"));
    Btn_Blink = new QPushButton(this);
    Btn_Blink->setObjectName(QStringLiteral("Btn_Blink"));
    Btn_Reset = new QPushButton(this);
    Btn_Reset->setObjectName(QStringLiteral("Btn_Reset"));
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    // Keeps Enter from clicking a focused or default button, which could otherwise start a reset.
    for (QPushButton* b : {Btn_Scan, Btn_Assign, Btn_Add, Btn_Blink, Btn_Reset, Btn_Close}) b->setAutoDefault(false);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Button_Spacing);
    actions->setContentsMargins(10, 6, 10, 6);
    actions->addWidget(L_Configured);
    actions->addWidget(CB_Configured);
    actions->addWidget(Btn_Assign);
    actions->addSpacing(20);
    for (QPushButton* b : {Btn_Add, Btn_Blink, Btn_Reset}) actions->addWidget(b);
    actions->addStretch(1);

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(Button_Spacing);
    bottom->setContentsMargins(10, 6, 10, 10);
    bottom->addWidget(L_Status, 1);
    bottom->addWidget(Btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addLayout(top);
    auto* tables = new QVBoxLayout;
    tables->setContentsMargins(10, 4, 10, 0);
    tables->setSpacing(6);
    tables->addWidget(G_Found, 1);
    tables->addWidget(G_Configured);
    layout->addLayout(tables, 1);
    layout->addLayout(actions);
    layout->addLayout(bottom);

    connect(Btn_Scan, &QPushButton::clicked, this, &TFDcp_Scan::Btn_ScanClick);
    connect(Btn_Assign, &QPushButton::clicked, this, &TFDcp_Scan::Btn_AssignClick);
    connect(Btn_Add, &QPushButton::clicked, this, &TFDcp_Scan::Btn_AddClick);
    connect(Btn_Blink, &QPushButton::clicked, this, &TFDcp_Scan::Btn_BlinkClick);
    connect(Btn_Reset, &QPushButton::clicked, this, &TFDcp_Scan::Btn_ResetClick);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    G_Found->setWordWrap(false);
    resize(1340, 560);
    // Called last because it sets the text of every widget created above.
    Set_Lang();
}

void TFDcp_Scan::Set_Lang()
{
    setWindowTitle(T(Text_Scan_Network));
    P_Title->Set_Subtitle(T(Text_Scan_Network));
    L_Interface->setText(T(Text_Network_Interface));
    Btn_Scan->setText(T(Text_Scan));
    QStringList found, configured;
    for (const int index : Found_Columns) found << T(index);
    for (const int index : Configured_Columns) configured << T(index);
    G_Found->setHorizontalHeaderLabels(found);
    G_Configured->setHorizontalHeaderLabels(configured);
    L_Configured->setText(T(Text_Configured_Device));
    Btn_Assign->setText(T(Text_Assign_Configured_Name));
    Btn_Add->setText(T(Text_Add_To_Network));
    Btn_Blink->setText(T(Text_Blink));
    Btn_Reset->setText(T(Text_Reset_To_Factory));
    Btn_Close->setText(T(Text_Close));
}

void TFDcp_Scan::Show_For(TDevice_List& devices)
{
    // exec blocks until the dialog closes; devices_ then stops pointing at the caller's list.
    Prepare(devices);
    exec();
    devices_ = nullptr;
}

void TFDcp_Scan::Prepare(TDevice_List& devices)
{
    devices_ = &devices;
    // Clears any previous scan, so a reopened dialog starts with an empty found table.
    found_ = {};
    L_Status->clear();
    Fill_Interfaces();
    Show_Results();
}

void TFDcp_Scan::Fill_Interfaces()
{
    CB_Interface->clear();
    for (const Network_Interface& item : List_Network_Interfaces())
        CB_Interface->addItem(Q(item.Name + "  (" + Mac_Text(item.Mac) + ")"), Q(item.Name));
    const int remembered = CB_Interface->findData(Q(ws_.Dcp_Interface));
    // findData returns -1 when the remembered interface is gone; the combo then keeps its first
    // entry.
    if (remembered >= 0) CB_Interface->setCurrentIndex(remembered);
}

std::unique_ptr<Dcp_Client> TFDcp_Scan::Open_Client()
{
    const std::string name = CB_Interface->currentData().toString().toStdString();
    // A Packet_Error from the constructor is shown to the user and turns into null, so callers
    // just return.
    try {
        return std::make_unique<Dcp_Client>(name);
    } catch (const Packet_Error& error) {
        sink_.Error(error.what());  // without the privilege: what to do about it
        return nullptr;
    }
}

void TFDcp_Scan::Btn_ScanClick()
{
    auto client = Open_Client();
    if (!client) return;
    const std::string name = CB_Interface->currentData().toString().toStdString();
    // The setting changes only after a client opened on this interface; a failed save is reported,
    // but the scan still runs.
    if (name != ws_.Dcp_Interface) {
        ws_.Dcp_Interface = name;
        if (const std::string error = Save_Setting(ws_); !error.empty()) sink_.Error(error);
    }
    // Identify_All blocks the interface until it returns; the wait cursor shows that and is
    // restored right after.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    found_ = client->Identify_All();
    QGuiApplication::restoreOverrideCursor();
    L_Status->setText(found_.Devices.empty() ? T(Text_No_Device_Answered) : QString());
    Show_Results();
}

void TFDcp_Scan::Show_Results()
{
    // Empty list used for matching when no device list is held, before Prepare or after Show_For.
    static const TDevice_List none;
    const TDevice_List& configured = devices_ ? *devices_ : none;
    // Recomputed on every refresh; each line ties a found index and a configured index, a negative
    // index meaning there is none on that side.
    lines_ = Match_Configuration(configured, found_.Devices);
    const TPROFINET_Catalog* catalog = Catalog ? Catalog() : nullptr;

    G_Found->setRowCount(static_cast<int>(found_.Devices.size()));
    for (size_t i = 0; i < found_.Devices.size(); ++i) {
        const Dcp_Device& device = found_.Devices[i];
        QString match = T(Text_Not_In_Catalog);
        if (catalog) {
            QStringList files;
            for (const TCatalog_Match& m : Catalog_Matches(*catalog, device.Vendor_Id, device.Device_Id))
                files << Q(m.Document->FGSDML_FileName);
            if (!files.isEmpty()) match = files.join(QStringLiteral(", "));
        }
        QString state;
        // Cell stays empty when no line names this found device; when several do, the last one
        // wins.
        for (const TMatch_Line& line : lines_)
            if (line.Found == static_cast<int>(i)) state = Q(Match_Text(line));
        Set_Row(G_Found, static_cast<int>(i),
                {Q(Mac_Text(device.Mac)), Q(device.Name_Of_Station), state, Q(Ipv4_Text(device.Ip)),
                 Q(Ipv4_Text(device.Netmask)), Q(Ipv4_Text(device.Gateway)), Hex4(device.Vendor_Id),
                 Hex4(device.Device_Id), Q(device.Type_Of_Station), match});
    }
    // Selects the first row only when nothing is selected, so a refresh keeps the user's choice.
    if (!found_.Devices.empty() && G_Found->currentRow() < 0) G_Found->selectRow(0);

    G_Configured->setRowCount(static_cast<int>(configured.size()));
    // The text chosen before the rebuild, chosen again afterwards if a device of that name is
    // still listed.
    const QString current = CB_Configured->currentText();
    CB_Configured->clear();
    for (const TMatch_Line& line : lines_) {
        if (line.Configured < 0) continue;
        // Rows are written at the configured device's own index, so the table keeps the order of
        // the device list.
        const QString name = Q(configured[static_cast<size_t>(line.Configured)].FNameOfStation);
        Set_Row(G_Configured, line.Configured, {name, Q(Match_Text(line))});
        CB_Configured->addItem(name);
    }
    if (const int keep = CB_Configured->findText(current); keep >= 0) CB_Configured->setCurrentIndex(keep);
}

const Dcp_Device* TFDcp_Scan::Selected_Found() const
{
    const int row = G_Found->currentRow();
    // Guards against a selected row with no device behind it.
    if (row < 0 || static_cast<size_t>(row) >= found_.Devices.size()) return nullptr;
    return &found_.Devices[static_cast<size_t>(row)];
}

void TFDcp_Scan::Finish(const std::optional<TNetwork_Failure>& failure)
{
    // On failure nothing is scanned again, so the tables still show the state before the action.
    if (failure) {
        sink_.Error(Failure_Text(*failure));
        return;
    }
    const int row = G_Found->currentRow();
    // Scans again to show what the device now reports; this replaces found_ and the table rows.
    Btn_ScanClick();
    // The row number is restored, not the device: after the rescan it may hold a different device
    // if the order of answers changed.
    if (row >= 0 && row < G_Found->rowCount()) G_Found->selectRow(row);
    // Set after the scan, which overwrites the status text.
    L_Status->setText(T(Text_Done));
}

void TFDcp_Scan::Btn_AssignClick()
{
    const Dcp_Device* device = Selected_Found();
    const int configured = CB_Configured->currentIndex();
    if (!device || !devices_ || configured < 0 || static_cast<size_t>(configured) >= devices_->size()) {
        sink_.Error(Text(Text_Pick_Found_Device));
        return;
    }
    auto client = Open_Client();
    if (!client) return;
    // The controller parameters are read from the file on each assign; a missing or unreadable
    // file gives its defaults.
    const TParGen_Data controller = Load_ParGen(ws_.File_ParGen).Data;
    Finish(Assign_Configured(*client, device->Mac, (*devices_)[static_cast<size_t>(configured)], controller));
}

void TFDcp_Scan::Btn_AddClick()
{
    const Dcp_Device* device = Selected_Found();
    if (!device || !devices_) {
        sink_.Error(Text(Text_Pick_Found_Device));
        return;
    }
    // Stands in when no catalog is loaded, so Add_Found_Device always gets a catalog reference.
    static const TPROFINET_Catalog empty;
    const TPROFINET_Catalog* catalog = Catalog ? Catalog() : nullptr;
    if (const std::string error = Add_Found_Device(*devices_, GSDML_Folder(ws_.Project_Dir), catalog ? *catalog : empty, *device);
        !error.empty()) {
        sink_.Error(error);
        return;
    }
    // Only the device list changed, not the network, so the results are rematched without a new
    // scan.
    Show_Results();
    L_Status->setText(T(Text_Done));
}

void TFDcp_Scan::Btn_BlinkClick()
{
    const Dcp_Device* device = Selected_Found();
    if (!device) {
        sink_.Error(Text(Text_Pick_Found_Device));
        return;
    }
    if (auto client = Open_Client()) {
        const auto failure = Flash_Led(*client, device->Mac);
        if (failure) sink_.Error(Failure_Text(*failure));
        else L_Status->setText(T(Text_Done));
    }
}

void TFDcp_Scan::Btn_ResetClick()
{
    const Dcp_Device* device = Selected_Found();
    if (!device) {
        sink_.Error(Text(Text_Pick_Found_Device));
        return;
    }
    // Asks before opening a client, so a refusal touches neither the network nor the interface.
    if (!sink_.Confirm(Text(Text_Confirm_Reset))) return;
    if (auto client = Open_Client()) Finish(Reset_To_Factory(*client, device->Mac));
}
