/*
 * Edits the list of PROFINET devices kept in the project's network file. The grid shows one row
 * per device, with a warning mark from the network checks, and the panel below edits the selected
 * device's station name, IP address, session flag and cycle times. Each show the program asks for
 * reloads the file, and only OK writes the list back, so Cancel drops every change. The filling_
 * flag silences the property handlers while code fills the controls, and checking_ silences
 * focus-out checks while a refused edit is shown.
 */
#include "network/screens/network_access.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "common/converters.h"
#include "common/number_format.h"
#include "network/modules_definition.h"
#include "network/network_checks.h"
#include "network/screens/modules_def.h"
#include "widgets/editor_frame.h"
#include "widgets/qt_grid.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"
#include "widgets/wheel_scroll.h"

namespace {

constexpr int Client_Width = 1150;
constexpr int Client_Height = 583;
constexpr int Device_Columns = 6;
// The properties panel has a fixed height and scrolls when its content is taller.
constexpr int Properties_Height = 190;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Gives the edit an object name so it can be found by name.
QLineEdit* Make_Edit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

TFPROFINET_Network_Access::TFPROFINET_Network_Access(TWorkspace& ws, MessageSink& sink, QWidget* parent)
    : QDialog(parent), ws_(ws), sink_(sink)
{
    setObjectName(QStringLiteral("FPROFINET_Network_Access"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    P_Title = new TitlePanel(this);

    ACG_ListDevice = new QtGrid(ws_, this);
    ACG_ListDevice->setObjectName(QStringLiteral("ACG_ListDevice"));
    // The list is read-only, selects whole rows, and starts with the caption row plus one empty
    // row.
    ACG_ListDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_ListDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_ListDevice->Set_Size(Device_Columns, 2);
    ACG_ListDevice->horizontalHeader()->setStretchLastSection(true);
    const int widths[Device_Columns] = {80, 220, 160, 200, 330, 120};
    for (int c = 0; c < Device_Columns; ++c) ACG_ListDevice->setColumnWidth(c, widths[c]);
    // The filter sits on the viewport so that eventFilter also sees double-clicks below the last
    // row, where no cell signal is sent.
    ACG_ListDevice->viewport()->installEventFilter(this);

    Btn_Add_Catalog = new QPushButton(this);
    Btn_Add_Catalog->setObjectName(QStringLiteral("Btn_Add_Catalog"));
    Btn_Delete_Device = new QPushButton(this);
    Btn_Delete_Device->setObjectName(QStringLiteral("Btn_Delete_Device"));
    Btn_Modules = new QPushButton(this);
    Btn_Modules->setObjectName(QStringLiteral("Btn_Modules"));
    Btn_Scan_Network = new QPushButton(this);
    Btn_Scan_Network->setObjectName(QStringLiteral("Btn_Scan_Network"));
    Btn_Scan_Network->setAutoDefault(false);
    Btn_Test_Connection = new QPushButton(this);
    Btn_Test_Connection->setObjectName(QStringLiteral("Btn_Test_Connection"));
    Btn_Test_Connection->setAutoDefault(false);

    // Properties of the selected device, in a panel that scrolls with the wheel.
    P_Properties = new QScrollArea(this);
    P_Properties->setObjectName(QStringLiteral("P_Properties"));
    P_Properties->setWidgetResizable(true);
    P_Properties->setFrameShape(QFrame::NoFrame);
    P_Properties->setFixedHeight(Properties_Height);
    auto* properties = new QWidget(P_Properties);
    auto* properties_layout = new QHBoxLayout(properties);
    properties_layout->setContentsMargins(0, 0, 0, 0);

    GB_DevProp = new QGroupBox(properties);
    GB_DevProp->setObjectName(QStringLiteral("GB_DevProp"));
    auto* prop_form = new QFormLayout(GB_DevProp);
    L_Dev_DevProp_NameStation = new QLabel(GB_DevProp);
    E_Dev_DevProp_NameStation = Make_Edit(GB_DevProp, "E_Dev_DevProp_NameStation");
    prop_form->addRow(L_Dev_DevProp_NameStation, E_Dev_DevProp_NameStation);
    L_Dev_DevProp_IPAddress = new QLabel(GB_DevProp);
    E_Dev_DevProp_IPAddress = Make_Edit(GB_DevProp, "E_Dev_DevProp_IPAddress");
    prop_form->addRow(L_Dev_DevProp_IPAddress, E_Dev_DevProp_IPAddress);
    CB_Dev_DevProp_New_Session_SPI = new QCheckBox(GB_DevProp);
    CB_Dev_DevProp_New_Session_SPI->setObjectName(QStringLiteral("CB_Dev_DevProp_New_Session_SPI"));
    prop_form->addRow(CB_Dev_DevProp_New_Session_SPI);

    GB_CycTime = new QGroupBox(GB_DevProp);
    GB_CycTime->setObjectName(QStringLiteral("GB_CycTime"));
    auto* timing_form = new QFormLayout(GB_CycTime);
    L_Dev_CycTime_Update = new QLabel(GB_CycTime);
    CB_Dev_CycTime_Update = new QComboBox(GB_CycTime);
    CB_Dev_CycTime_Update->setObjectName(QStringLiteral("CB_Dev_CycTime_Update"));
    CB_Dev_CycTime_Update->setMinimumWidth(120);
    timing_form->addRow(L_Dev_CycTime_Update, CB_Dev_CycTime_Update);
    L_Dev_CycTime_Answer = new QLabel(GB_CycTime);
    CB_Dev_CycTime_Answer = new QComboBox(GB_CycTime);
    CB_Dev_CycTime_Answer->setObjectName(QStringLiteral("CB_Dev_CycTime_Answer"));
    CB_Dev_CycTime_Answer->setMinimumWidth(120);
    // The entry at index i shows factor First_Answer_Factor + i, and a device's FAnswerTime is
    // used as that index.
    for (int factor = First_Answer_Factor; factor <= Last_Answer_Factor; ++factor)
        CB_Dev_CycTime_Answer->addItem(QString::number(factor));
    L_Dev_CycTime_AnswerTime = new QLabel(GB_CycTime);
    L_Dev_CycTime_AnswerTime->setObjectName(QStringLiteral("L_Dev_CycTime_AnswerTime"));
    L_Dev_CycTime_AnswerTime->setMinimumWidth(80);
    auto* answer_row = new QHBoxLayout;
    answer_row->addWidget(CB_Dev_CycTime_Answer);
    answer_row->addWidget(L_Dev_CycTime_AnswerTime);
    answer_row->addStretch(1);
    timing_form->addRow(L_Dev_CycTime_Answer, answer_row);
    prop_form->addRow(GB_CycTime);

    properties_layout->addWidget(GB_DevProp, 1);
    properties_layout->addStretch(1);
    P_Properties->setWidget(properties);
    Scroll_With_Wheel(P_Properties);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    for (QPushButton* button : {Btn_Add_Catalog, Btn_Delete_Device, Btn_Modules, Btn_Test_Connection, Btn_OK, Btn_Cancel}) {
        button->setAutoDefault(false);  // Enter means nothing here
        button->setDefault(false);
    }
    auto* body = new QVBoxLayout;
    body->setSpacing(8);
    body->addWidget(ACG_ListDevice, 1);
    body->addLayout(Button_Row({Btn_Add_Catalog, Btn_Delete_Device, Btn_Modules, Btn_Test_Connection}, {Btn_Scan_Network}));
    body->addWidget(P_Properties);
    Frame_Editor(this, P_Title, body, Button_Row({}, {Btn_OK, Btn_Cancel}));

    // One modules dialog is reused for every device; Btn_ModulesClick sets its Device each time.
    modules_def_ = new TFPROFINET_Modules_Def(ws_, this);

    connect(Btn_Add_Catalog, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_Add_CatalogClick);
    connect(Btn_Delete_Device, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_Delete_DeviceClick);
    connect(Btn_Modules, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_ModulesClick);
    connect(Btn_Scan_Network, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_Scan_NetworkClick);
    connect(Btn_Test_Connection, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_Test_ConnectionClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Show_Device_List blocks this signal while it rebuilds and then calls Show_Properties itself.
    connect(ACG_ListDevice, &QTableWidget::currentCellChanged, this, [this] { Show_Properties(); });
    // The row passed here is a grid row, so Grid_Double_Click treats 1 to the device count as
    // devices.
    connect(ACG_ListDevice, &QtGrid::Cell_Double_Clicked, this, [this](int, int row) { Grid_Double_Click(row); });
    E_Dev_DevProp_NameStation->installEventFilter(this);
    E_Dev_DevProp_IPAddress->installEventFilter(this);
    connect(CB_Dev_DevProp_New_Session_SPI, &QCheckBox::toggled, this, [this](bool checked) {
        // setChecked in Show_Properties also fires toggled; filling_ keeps that from writing back
        // to the device.
        if (TPROFINET_Device* device = Selected_Device(); device && !filling_) device->FNewSessionSPI = checked;
    });
    // activated comes only from the user and not from setCurrentIndex, so refills and restores do
    // not reach the handlers.
    connect(CB_Dev_CycTime_Update, &QComboBox::activated, this, &TFPROFINET_Network_Access::CB_Dev_CycTime_UpdateChange);
    connect(CB_Dev_CycTime_Answer, &QComboBox::activated, this, &TFPROFINET_Network_Access::CB_Dev_CycTime_AnswerChange);

    resize(Client_Width, Client_Height);
    Set_Lang();
    // Before any load the list is empty: one blank row is shown and the property panel is
    // disabled.
    Show_Device_List();
}

TFPROFINET_Network_Access::~TFPROFINET_Network_Access() = default;

void TFPROFINET_Network_Access::Set_Lang()
{
    setWindowTitle(T(1100));
    P_Title->Set_Subtitle(T(1101));
    // Device column captions are text numbers 1102 to 1107, in column order.
    for (int c = 0; c < Device_Columns; ++c) ACG_ListDevice->Set_Cell(c, 0, Text(1102 + c));
    Btn_Add_Catalog->setText(T(1108));
    Btn_Add_Catalog->setToolTip(T(1109));
    Btn_Delete_Device->setText(T(1110));
    Btn_Delete_Device->setToolTip(T(1111));
    Btn_Modules->setText(T(1112));
    Btn_Modules->setToolTip(T(1113));
    Btn_Scan_Network->setText(T(1625));
    Btn_Test_Connection->setText(T(1660));
    GB_DevProp->setTitle(T(1114));
    L_Dev_DevProp_NameStation->setText(T(1115));
    E_Dev_DevProp_NameStation->setToolTip(T(1116));
    L_Dev_DevProp_IPAddress->setText(T(1117));
    E_Dev_DevProp_IPAddress->setToolTip(T(1118));
    GB_CycTime->setTitle(T(1119));
    L_Dev_CycTime_Update->setText(T(1120));
    CB_Dev_CycTime_Update->setToolTip(T(1121));
    L_Dev_CycTime_Answer->setText(T(1122));
    CB_Dev_CycTime_Answer->setToolTip(T(1123));
    Btn_OK->setText(T(1124));
    Btn_OK->setToolTip(T(1125));
    Btn_Cancel->setText(T(1126));
    Btn_Cancel->setToolTip(T(1127));
    CB_Dev_DevProp_New_Session_SPI->setText(T(1136));
    CB_Dev_DevProp_New_Session_SPI->setToolTip(T(1137));
}

void TFPROFINET_Network_Access::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();  // not when coming back from minimised
}

void TFPROFINET_Network_Access::FormShow()
{
    // Load and list come first, so that the first device can be selected; grid cell (1, 1) is
    // column 1 of the first device's row.
    Load_PROFINET_Network_Project();
    Show_Device_List();
    if (!List_PROFINET_Device.empty()) ACG_ListDevice->Set_Current(1, 1);
    // Brings the property panel back to its top for the new list.
    P_Properties->ensureVisible(0, 0);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Told once the screen is on view.
    QMetaObject::invokeMethod(this, [this] { Report_Load(); }, Qt::QueuedConnection);
}

void TFPROFINET_Network_Access::Load_PROFINET_Network_Project()
{
    // The whole load result is kept: Report_Load tells of its status, its dropped devices and its
    // unrestored choices, and Btn_OKClick asks before a save would lose them.
    load_ = ::Load_PROFINET_Network_Project(ws_.File_PROFINET_Network, GSDML_Folder(ws_.Project_Dir));
    List_PROFINET_Device = std::move(load_.Devices);
    // A moved-from vector is valid but unspecified, so it is cleared and holds no devices beside
    // List_PROFINET_Device.
    load_.Devices.clear();
    // In this file the controller data only feeds Check_Network for the marks.
    controller_ = Load_ParGen(ws_.File_ParGen).Data;
}

void TFPROFINET_Network_Access::Report_Load()
{
    // A malformed file gets its own error; dropped devices and unrestored choices share one
    // warning, separated by a blank line when both are present.
    if (load_.Status == TNetwork_Load_Status::Malformed) sink_.Error(load_.Message);
    std::string told;
    if (!load_.Dropped.empty()) told = Dropped_Devices_Text(ws_.File_PROFINET_Network, load_.Dropped);
    if (!load_.Not_Restored.empty()) {
        if (!told.empty()) told += "\n\n";
        told += "These choices could not be restored from the file and show the description's defaults:";
        for (const std::string& note : load_.Not_Restored) told += "\n" + note;
    }
    if (!told.empty()) sink_.Warning(told);
}

bool TFPROFINET_Network_Access::Save_PROFINET_Netword_Project()
{
    // An empty string means the save worked; any other text is shown as the error.
    const std::string error = ::Save_PROFINET_Netword_Project(ws_.File_PROFINET_Network, List_PROFINET_Device);
    if (!error.empty()) sink_.Error(error);
    return error.empty();
}

void TFPROFINET_Network_Access::Btn_OKClick()
{
    // A file that did not read is replaced only when the user says so.
    if (load_.Status == TNetwork_Load_Status::Malformed &&
        !sink_.Confirm(Overwrite_Malformed_Question(ws_.File_PROFINET_Network)))
        return;
    // Nor one that loses what could not be loaded from it.
    if (const std::string question = Losing_Save_Question(ws_.File_PROFINET_Network, load_);
        !question.empty() && !sink_.Confirm(question))
        return;
    // When the save fails the dialog stays open, keeping the edits.
    if (!Save_PROFINET_Netword_Project()) return;
    accept();
}

TPROFINET_Device* TFPROFINET_Network_Access::Selected_Device()
{
    // Qt's current row is the device index, with the caption row not counted; no current row, or
    // the blank row of an empty list, gives null.
    const int row = ACG_ListDevice->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= List_PROFINET_Device.size()) return nullptr;
    return &List_PROFINET_Device[static_cast<size_t>(row)];
}

void TFPROFINET_Network_Access::Show_Device_List()
{
    // Remembered because setRowCount(0) drops the current cell.
    const int current = ACG_ListDevice->currentRow();
    // At least one row, so an empty network still shows a blank row that a double-click turns into
    // an add; 0 devices gives 1 row, a grid of 2.
    const int rows = static_cast<int>(std::max<size_t>(List_PROFINET_Device.size(), 1));
    const QSignalBlocker block(ACG_ListDevice);
    ACG_ListDevice->setRowCount(0);  // fresh cells: no mark or hint of a former device stays
    ACG_ListDevice->Set_Size(Device_Columns, rows + 1);
    ACG_ListDevice->Set_Cell(0, 1, "");
    for (size_t i = 0; i < List_PROFINET_Device.size(); ++i) {
        const TPROFINET_Device& device = List_PROFINET_Device[i];
        const int row = static_cast<int>(i) + 1;
        // Column 0 shows the 0-based index, the same number Test_Connection receives for the
        // selected device.
        ACG_ListDevice->Set_Cell(0, row, std::to_string(i));
        // A device without a description shows only its index.
        if (!device.FGSDML) continue;
        const TProfileBody& body = device.FGSDML->ProfileBody;
        ACG_ListDevice->Set_Cell(1, row, body.DeviceIdentity.FVendorName);
        ACG_ListDevice->Set_Cell(2, row, body.DeviceFunction.Family.FMainFamily);
        ACG_ListDevice->Set_Cell(3, row, body.DeviceFunction.Family.FProductFamily);
        ACG_ListDevice->Set_Cell(4, row, device.FGSDML->FGSDML_FileName);
    }
    // The former row comes back only while it still exists: with row 2 current and 2 devices left,
    // rows is 2 and no row is selected.
    if (current >= 0 && current < rows && !List_PROFINET_Device.empty()) ACG_ListDevice->setCurrentCell(current, 1);
    Show_Marks();
    Show_Properties();
}

void TFPROFINET_Network_Access::Show_Marks()
{
    // Check_Network gives one list of reasons per device, marked on Qt row i of column 0.
    const auto marks = Check_Network(List_PROFINET_Device, controller_);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (size_t i = 0; i < marks.size(); ++i) {
        QTableWidgetItem* item = ACG_ListDevice->item(static_cast<int>(i), 0);
        if (!item) continue;
        QString hint;
        // Reasons are joined one per line, so reasons "a" and "b" give the hint "a\nb".
        for (const std::string& reason : marks[i]) hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) + Q(reason);
        // A device with no reasons loses its icon and gets an empty hint, which clears a mark from
        // before.
        item->setIcon(marks[i].empty() ? QIcon() : warning);
        item->setToolTip(hint);
    }
}

void TFPROFINET_Network_Access::Show_Properties()
{
    // filling_ stays set for the whole refill, so each setText, setChecked and setCurrentIndex
    // below leaves the device unchanged.
    filling_ = true;
    TPROFINET_Device* device = Selected_Device();
    GB_DevProp->setEnabled(device != nullptr);
    // Each device has its own update times, so the list is cleared and refilled from the device;
    // it stays empty when none is selected.
    CB_Dev_CycTime_Update->clear();
    if (!device) {
        E_Dev_DevProp_NameStation->clear();
        E_Dev_DevProp_IPAddress->clear();
        CB_Dev_DevProp_New_Session_SPI->setChecked(false);
        CB_Dev_CycTime_Answer->setCurrentIndex(-1);
        L_Dev_CycTime_AnswerTime->clear();
    } else {
        E_Dev_DevProp_NameStation->setText(Q(device->FNameOfStation));
        E_Dev_DevProp_IPAddress->setText(Q(device->FIPAddress));
        CB_Dev_DevProp_New_Session_SPI->setChecked(device->FNewSessionSPI);
        for (const std::string& time : device->UpdateTimeVal) CB_Dev_CycTime_Update->addItem(Q(time));
        // A stored index past the list shows no selection: FUpdateTime 4 with three entries gives
        // -1.
        CB_Dev_CycTime_Update->setCurrentIndex(device->FUpdateTime < CB_Dev_CycTime_Update->count() ? device->FUpdateTime : -1);
        CB_Dev_CycTime_Answer->setCurrentIndex(device->FAnswerTime < CB_Dev_CycTime_Answer->count() ? device->FAnswerTime : -1);
        Show_Answer_Time();
    }
    filling_ = false;
}

void TFPROFINET_Network_Access::Show_Answer_Time()
{
    // With no device this does nothing; Show_Properties clears the label itself in that case.
    if (const TPROFINET_Device* device = Selected_Device()) L_Dev_CycTime_AnswerTime->setText(Q(Answer_Time_Text(*device)));
}

bool TFPROFINET_Network_Access::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving either edit ends the edit. While Refuse runs this is skipped, since the error it
    // shows takes the focus and would trigger the check again.
    if (event->type() == QEvent::FocusOut && !checking_) {
        if (watched == E_Dev_DevProp_NameStation) E_Dev_DevProp_NameStationExit();
        if (watched == E_Dev_DevProp_IPAddress) E_Dev_DevProp_IPAddressExit();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ACG_ListDevice->viewport()) {
        // A double-click below the rows adds a device, as one on the empty row does.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The double-click fell outside every cell.
        if (!ACG_ListDevice->indexAt(mouse->position().toPoint()).isValid()) {
            Btn_Add_CatalogClick();
            // The event is consumed, so it goes no further.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
// A refused edit: the field shows the device's value again, the message is shown, the field gets the focus back.
void Refuse(QLineEdit* edit, const std::string& kept, const std::string& message, MessageSink& sink, bool& checking)
{
    checking = true;
    edit->setText(Q(kept));
    sink.Error(message);
    edit->setFocus();
    edit->selectAll();
    checking = false;
}
}  // namespace

void TFPROFINET_Network_Access::E_Dev_DevProp_NameStationExit()
{
    TPROFINET_Device* device = Selected_Device();
    // filling_ keeps a refill from counting as an edit.
    if (!device || filling_) return;
    const std::string text = E_Dev_DevProp_NameStation->text().toStdString();
    if (text == device->FNameOfStation) return;
    // Only the length is checked here; a refused name is put back, and the device keeps its old
    // one.
    if (const auto failure = Check_Name_Of_Station_Length(text)) {
        Refuse(E_Dev_DevProp_NameStation, device->FNameOfStation, Text(failure->Text_Index), sink_, checking_);
        return;
    }
    device->FNameOfStation = text;
    // The marks are recomputed, because the network checks now see the new name.
    Show_Marks();
}

void TFPROFINET_Network_Access::E_Dev_DevProp_IPAddressExit()
{
    TPROFINET_Device* device = Selected_Device();
    // filling_ keeps a refill from counting as an edit.
    if (!device || filling_) return;
    const std::string text = E_Dev_DevProp_IPAddress->text().toStdString();
    if (text == device->FIPAddress) return;  // leaving an untouched field is no edit
    if (const auto failure = Check_IP_Address(text)) {
        Refuse(E_Dev_DevProp_IPAddress, device->FIPAddress, Text(failure->Text_Index), sink_, checking_);
        return;
    }
    device->FIPAddress = Joined_IP_Address(text);  // its four trimmed parts
    // The field shows the form that was stored, not the text as typed.
    E_Dev_DevProp_IPAddress->setText(Q(device->FIPAddress));
    Show_Marks();
}

void TFPROFINET_Network_Access::CB_Dev_CycTime_UpdateChange(int index)
{
    TPROFINET_Device* device = Selected_Device();
    if (!device || filling_) return;
    // Choose_Update_Time decides the new index and what is stored; the result carries any failure
    // and which list should take the focus.
    const TTiming_Choice choice = Choose_Update_Time(*device, index);
    filling_ = true;
    CB_Dev_CycTime_Update->setCurrentIndex(device->FUpdateTime);  // the stored index, refused or not
    filling_ = false;
    // The answer time is recomputed from the device as it now stands.
    Show_Answer_Time();
    if (!choice.Failure) return;
    // The error text is the message for the failure's text number followed by its suffix.
    sink_.Error(Text(choice.Failure->Text_Index) + choice.Failure->Suffix);
    (choice.Focus_Update_List ? CB_Dev_CycTime_Update : CB_Dev_CycTime_Answer)->setFocus();
}

void TFPROFINET_Network_Access::CB_Dev_CycTime_AnswerChange(int index)
{
    TPROFINET_Device* device = Selected_Device();
    if (!device || filling_) return;
    // Choose_Answer_Time decides the new index; the label first shows the chosen time, even when
    // the choice is refused.
    const TTiming_Choice choice = Choose_Answer_Time(*device, index);
    L_Dev_CycTime_AnswerTime->setText(Q(Format_General(choice.Answer_Time_Ms)));
    if (!choice.Failure) return;
    sink_.Error(Text(choice.Failure->Text_Index) + choice.Failure->Suffix);
    // The list and label come back to the answer index the device keeps.
    filling_ = true;
    CB_Dev_CycTime_Answer->setCurrentIndex(device->FAnswerTime);
    filling_ = false;
    Show_Answer_Time();
    CB_Dev_CycTime_Answer->setFocus();
}

void TFPROFINET_Network_Access::Grid_Double_Click(int row)
{
    // Grid rows 1 to the device count are devices and open their modules; any other row adds a
    // device.
    if (row >= 1 && static_cast<size_t>(row) <= List_PROFINET_Device.size())
        Btn_ModulesClick();
    else
        Btn_Add_CatalogClick();
}

void TFPROFINET_Network_Access::Btn_Add_CatalogClick()
{
    // Room is checked before the catalog opens, so no pick is wasted.
    if (const auto refused = Check_Room_For_Device(List_PROFINET_Device)) {
        sink_.Error(Text(refused->Text_Index));
        return;
    }
    // With no catalog callback set, nothing happens; cancelling the pick also changes nothing.
    if (!Pick_From_Catalog) return;
    const std::optional<TCatalog_Choice> choice = Pick_From_Catalog();
    if (!choice) return;
    if (const std::string error = Add_Device(List_PROFINET_Device, GSDML_Folder(ws_.Project_Dir), *choice); !error.empty()) {
        sink_.Error(error);
        return;
    }
    Show_Device_List();
    // Selects the last device row of the refreshed list.
    ACG_ListDevice->Set_Current(1, static_cast<int>(List_PROFINET_Device.size()));
}

void TFPROFINET_Network_Access::Btn_Delete_DeviceClick()
{
    // Qt's row index, which is the device index.
    const int row = ACG_ListDevice->currentRow();
    if (row < 0) {
        sink_.Error(Text(1128));
        return;
    }
    // The blank row of an empty list has no device, so nothing happens.
    if (static_cast<size_t>(row) >= List_PROFINET_Device.size()) return;
    List_PROFINET_Device.erase(List_PROFINET_Device.begin() + row);
    // The description copy stays: another device or a later add may use it.
    Show_Device_List();
    // The same index is kept, clamped to the list: deleting row 2 of 3 selects row 1, the new
    // last, while deleting row 0 selects the device that moved up.
    if (!List_PROFINET_Device.empty())
        ACG_ListDevice->setCurrentCell(std::min(row, static_cast<int>(List_PROFINET_Device.size()) - 1), 1);
}

void TFPROFINET_Network_Access::Btn_ModulesClick()
{
    TPROFINET_Device* device = Selected_Device();
    if (!device) {
        sink_.Error(Text(1130));
        return;
    }
    // The dialog gets a pointer into List_PROFINET_Device; Prepare_Temp_Data copies that device,
    // and exec's show rebuilds the tables.
    modules_def_->Device = device;
    modules_def_->Prepare_Temp_Data();
    // Only the modules dialog's OK commits the working copy; Cancel leaves the device as it was.
    if (modules_def_->exec() == QDialog::Accepted) Commit_Modules_Definition(*device, modules_def_->Work());
}

void TFPROFINET_Network_Access::Btn_Scan_NetworkClick()
{
    if (!Scan_Network) return;
    Scan_Network();
    Show_Device_List();  // "Add to network" may have added devices
}

void TFPROFINET_Network_Access::Btn_Test_ConnectionClick()
{
    // The row is read before the check; once Selected_Device succeeds it is a device index from 0
    // to count - 1, so the cast keeps its value.
    const int row = ACG_ListDevice->currentRow();
    if (!Selected_Device()) {
        sink_.Error(Text(1682));
        return;
    }
    // The network as it stands in the editor, saved or not: what OK would write.
    if (Test_Connection) Test_Connection(PROFINET_Network_Text(List_PROFINET_Device), static_cast<uint32_t>(row));
}
