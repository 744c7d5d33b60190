/*
 * A modal dialog that runs the connection test for one device of the network being edited and
 * shows its rows in a three-column grid. Prepare stores the project folder, the unsaved network
 * text and the position, and refreshes the interface list. Run starts the test on a worker thread.
 * The result comes back to the window's thread through a queued call to Show_Result, which fills
 * the grid and the summary. While a test runs, Run and Close are disabled and a second start is
 * ignored.
 */
#include "online/screens/connection_test_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "online/connection_texts.h"
#include "platform/packet_socket.h"
#include "widgets/editor_frame.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {
// QString::fromStdString reads the std::string as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TFConnection_Test::TFConnection_Test(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FConnection_Test"));
    setModal(true);
    P_Title = new TitlePanel(this);
    L_Interface = new QLabel(this);
    CB_Interface = new QComboBox(this);
    CB_Interface->setObjectName(QStringLiteral("CB_Interface"));
    CB_Interface->setMinimumWidth(160);
    Btn_Run = new QPushButton(this);
    Btn_Run->setObjectName(QStringLiteral("Btn_Run"));
    Grid_Result = new QTableWidget(0, 3, this);
    Grid_Result->setObjectName(QStringLiteral("Grid_Result"));
    Grid_Result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Result->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Result->verticalHeader()->hide();
    Grid_Result->horizontalHeader()->setStretchLastSection(true);
    Grid_Result->setColumnWidth(0, 170);
    Grid_Result->setColumnWidth(1, 240);
    Grid_Result->setWordWrap(true);
    L_Summary = new QLabel(this);
    L_Summary->setObjectName(QStringLiteral("L_Summary"));
    L_Summary->setWordWrap(true);
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    // With auto-default off, neither button becomes the default button when it gets focus.
    for (QPushButton* b : {Btn_Run, Btn_Close}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->setSpacing(Button_Spacing);
    top->addWidget(L_Interface);
    top->addWidget(CB_Interface);
    top->addWidget(Btn_Run);
    top->addStretch(1);
    auto* body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(Grid_Result, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(Button_Spacing);
    bottom->addWidget(L_Summary, 1);
    bottom->addWidget(Btn_Close);
    Frame_Editor(this, P_Title, body, bottom);

    connect(Btn_Run, &QPushButton::clicked, this, &TFConnection_Test::Btn_RunClick);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 420);
    Set_Lang();
}

TFConnection_Test::~TFConnection_Test()
{
    // The worker is joined here, so the destructor waits for a running test to end before the
    // members that the worker's functor reaches through this are destroyed.
    if (worker_.joinable()) worker_.join();
}

void TFConnection_Test::Set_Lang()
{
    setWindowTitle(T(Text_Test_Connection));
    P_Title->Set_Subtitle(T(Text_Test_Connection));
    L_Interface->setText(T(Text_Test_Interface));
    Btn_Run->setText(T(Text_Test_Run));
    Btn_Close->setText(T(1644));
    Grid_Result->setHorizontalHeaderLabels({T(Text_Test_Step), T(Text_Test_Where), T(Text_Test_Result)});
}

void TFConnection_Test::Prepare(const std::filesystem::path& project_dir, std::string network_text, uint32_t position)
{
    project_dir_ = project_dir;
    network_text_ = std::move(network_text);
    position_ = position;
    // The chosen interface stays current across calls when it is still listed after the refresh;
    // otherwise the first listed interface is current.
    const QString chosen = CB_Interface->currentText();
    CB_Interface->clear();
    for (const Network_Interface& i : List_Network_Interfaces()) CB_Interface->addItem(Q(i.Name));
    if (const int at = CB_Interface->findText(chosen); at >= 0) CB_Interface->setCurrentIndex(at);
    Grid_Result->setRowCount(0);
    L_Summary->clear();
}

void TFConnection_Test::Btn_RunClick()
{
    // The click is ignored while a test runs or when no interface is listed.
    if (running_ || CB_Interface->currentText().isEmpty()) return;
    // A finished earlier worker is joined before its std::thread is replaced, since assigning to a
    // joinable std::thread calls std::terminate.
    if (worker_.joinable()) worker_.join();
    running_ = true;
    Btn_Run->setEnabled(false);
    Btn_Close->setEnabled(false);
    Grid_Result->setRowCount(0);
    L_Summary->clear();
    // The test waits on the wire for up to its budget: off the window's thread.
    worker_ = std::thread([this, find = Make_Finder(CB_Interface->currentText().toStdString()),
                           project = project_dir_, text = network_text_, position = position_] {
        // No timing is passed, so the test runs with TExchange_Timing's defaults.
        TConnection_Test_Result result = Test_Connection_Of_Network(project, text, position, find);
        // Widgets are touched only on the window's thread: the result is moved into a functor that
        // is queued to this object.
        QMetaObject::invokeMethod(this, [this, result = std::move(result)] { Show_Result(result); },
                                  Qt::QueuedConnection);
    });
}

void TFConnection_Test::Show_Result(const TConnection_Test_Result& result)
{
    // running_ is reset here rather than in the worker, so it changes together with the buttons on
    // the window's thread.
    running_ = false;
    Btn_Run->setEnabled(true);
    Btn_Close->setEnabled(true);
    Grid_Result->setRowCount(static_cast<int>(result.Rows.size()));
    for (int r = 0; r < static_cast<int>(result.Rows.size()); ++r) {
        const TTest_Row& row = result.Rows[static_cast<size_t>(r)];
        // Step is a text index and is looked up; Where is shown as it is; the result cell joins
        // the outcome's text and the detail.
        const QString cells[] = {T(row.Step), Q(row.Where), Q(Row_Outcome_Text(row, [](int i) { return Text(i); }))};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The tooltip repeats the full text of a cell that is narrower than its content.
            item->setToolTip(cells[c]);
            // Rows that failed are drawn in dark red, and other rows keep the default colour.
            if (!row.Ok) item->setForeground(QColor(0xB0, 0x00, 0x00));
            Grid_Result->setItem(r, c, item);
        }
    }
    Grid_Result->resizeRowsToContents();
    L_Summary->setText(T(result.Passed ? Text_Test_Passed : Text_Test_Failed));
    L_Summary->setStyleSheet(result.Passed ? "color: #006000; font-weight: bold" : "color: #B00000; font-weight: bold");
}
