#include "update/screens/boot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/icmp_echo.h"
#include "platform/process.h"
#include "common/converters.h"
#include "common/message_sink.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"
#include "update/update_job.h"
#include "shell/workspace.h"

TFBoot::TFBoot(TWorkspace& workspace, MessageSink& sink, QWidget* parent, IcmpEchoClient* echo)
    : QDialog(parent), workspace_(workspace), sink_(sink), echo_(echo)
{
    if (!echo_) {
        own_echo_ = Make_System_Echo_Client();
        echo_ = own_echo_.get();
    }
    setObjectName("TFBoot");
    setModal(true);

    P_Title = new TitlePanel(this);
    P_Title->setMinimumWidth(380);

    P_Address = new QWidget(this);
    L_IP_Address = new QLabel(P_Address);
    auto* address_row = new QHBoxLayout;
    address_row->setSpacing(4);
    QLineEdit** fields[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    const char* names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(QStringLiteral("0"), P_Address);
        field->setObjectName(names[i]);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(56);
        field->installEventFilter(this);
        *fields[i] = field;
        if (i > 0) address_row->addWidget(new QLabel(QStringLiteral("."), P_Address));
        address_row->addWidget(field);
    }
    address_row->addStretch();
    auto* address_layout = new QVBoxLayout(P_Address);
    address_layout->setContentsMargins(12, 10, 12, 6);
    address_layout->addWidget(L_IP_Address);
    address_layout->addLayout(address_row);

    P_Options = new QWidget(this);
    L_Update_Options = new QLabel(P_Options);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName("CB_Update_Options");
    CB_Update_Options->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName("CB_Update_Option_Read_Back");
    auto* options_row = new QHBoxLayout;
    options_row->addWidget(CB_Update_Options);
    options_row->addSpacing(12);
    options_row->addWidget(CB_Update_Option_Read_Back);
    options_row->addStretch();
    auto* options_layout = new QVBoxLayout(P_Options);
    options_layout->setContentsMargins(12, 6, 12, 6);
    options_layout->addWidget(L_Update_Options);
    options_layout->addLayout(options_row);

    P_Buttons = new QWidget(this);
    Btn_Cancel = new QPushButton(P_Buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setAutoDefault(false);
    Btn_Update = new QPushButton(P_Buttons);
    Btn_Update->setObjectName("Btn_Update");
    Btn_Update->setAutoDefault(false);
    auto* buttons_layout = new QHBoxLayout(P_Buttons);
    buttons_layout->setContentsMargins(12, 10, 12, 12);
    buttons_layout->addStretch();
    buttons_layout->addWidget(Btn_Cancel);
    buttons_layout->addWidget(Btn_Update);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addWidget(P_Address);
    layout->addWidget(P_Options);
    layout->addWidget(P_Buttons);
    // The window is exactly as tall as its panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    Set_Lang();
}

TFBoot::~TFBoot() = default;

void TFBoot::Set_Lang()
{
    setWindowTitle(T(1002));
    P_Title->Set_Subtitle(T(1003));
    L_IP_Address->setText(T(1006));
    E_IP1->setToolTip(T(1021));
    E_IP2->setToolTip(T(1022));
    E_IP3->setToolTip(T(1023));
    E_IP4->setToolTip(T(1024));
    L_Update_Options->setText(T(1014));
    const int option = CB_Update_Options->currentIndex();
    CB_Update_Options->clear();
    CB_Update_Options->addItems({T(1015), T(1016), T(1017)});
    CB_Update_Options->setCurrentIndex(option < 0 ? 0 : option);
    Offer_Available_Options();
    CB_Update_Options->setToolTip(T(1032));
    CB_Update_Option_Read_Back->setText(T(1018));
    CB_Update_Option_Read_Back->setToolTip(T(1033));
    Btn_Cancel->setText(T(1019));
    Btn_Cancel->setToolTip(T(1034));
    Btn_Update->setText(T(1020));
    Btn_Update->setToolTip(T(1035));
}

void TFBoot::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFBoot::FormShow()
{
    Set_Lang();
    P_Address->show();
    P_Options->show();
    if (!workspace_.Last_IP_Address.empty()) {
        const TIP_Parts address = Split_IP_Address(workspace_.Last_IP_Address);
        if (address.valid) {
            QLineEdit* fields[] = {E_IP1, E_IP2, E_IP3, E_IP4};
            for (int i = 0; i < 4; ++i) fields[i]->setText(QString::fromStdString(address.parts[static_cast<size_t>(i)]));
        }
    }
    CB_Update_Options->setCurrentIndex(
        workspace_.Update_Option_Index >= 0 && workspace_.Update_Option_Index < CB_Update_Options->count()
            ? workspace_.Update_Option_Index
            : 0);
    Offer_Available_Options();
    CB_Update_Option_Read_Back->setChecked(workspace_.Update_Read_Back);
    E_IP1->setFocus();
}

void TFBoot::Offer_Available_Options()
{
    constexpr int firmware = static_cast<int>(TUpdate_Option::Firmware);
    auto* items = qobject_cast<QStandardItemModel*>(CB_Update_Options->model());
    for (int i = 0; items && i < items->rowCount(); ++i) items->item(i)->setEnabled(Banks_Ready || i == firmware);
    if (!Banks_Ready) CB_Update_Options->setCurrentIndex(firmware);
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Period) {
        // The dot separates the fields and never enters one; it steps to the next field.
        QLineEdit* next = watched == E_IP1 ? E_IP2 : watched == E_IP2 ? E_IP3 : watched == E_IP3 ? E_IP4 : nullptr;
        if (next) {
            next->setFocus();
            next->selectAll();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::string TFBoot::Typed_Address() const
{
    return (E_IP1->text() + '.' + E_IP2->text() + '.' + E_IP3->text() + '.' + E_IP4->text()).toStdString();
}

bool TFBoot::Send_Ping()
{
    ping_not_permitted_.clear();
    // A screen closed during the test ends it at once: the hidden screen must not go on pinging
    // while the main window takes clicks again.
    const auto keep_processing = [this] {
        QCoreApplication::processEvents();
        if (testing_ && closed_while_testing_) throw std::runtime_error("update screen closed");
    };
    const TPing_Result result = ::Send_Ping(*echo_, Typed_Address(), keep_processing, ping_clock_);
    ping_res = result.ping_res;
    if (result.not_permitted) ping_not_permitted_ = result.error;
    return result.reachable;
}

std::string TFBoot::Compile_XML_Parameter()
{
    return ::Compile_XML_Parameter(workspace_, Update_Job_For(workspace_, Typed_Address(),
                                                              CB_Update_Options->currentIndex(),
                                                              CB_Update_Option_Read_Back->isChecked()));
}

void TFBoot::done(int result)
{
    if (testing_) closed_while_testing_ = true;
    QDialog::done(result);
}

void TFBoot::Btn_UpdateClick()
{
    if (testing_) return;
    // Without banks nothing but the firmware may be sent, whatever the drop-down was made to show.
    if (!Banks_Ready && Update_Option_From_Index(CB_Update_Options->currentIndex()) != TUpdate_Option::Firmware) return;
    // The screen keeps processing events during the test; Execute stays off so it cannot start
    // a second test inside the first, and the address stays as tested so the job names the
    // converter that answered.
    testing_ = true;
    closed_while_testing_ = false;
    Btn_Update->setEnabled(false);
    P_Address->setEnabled(false);
    const bool reachable = Send_Ping();
    P_Address->setEnabled(true);
    testing_ = false;

    if (closed_while_testing_) {
        // Cancelled during the test: nothing is written or started.
        Btn_Update->setEnabled(true);
        return;
    }
    if (reachable) {
        workspace_.Last_IP_Address = Typed_Address();
        workspace_.Update_Option_Index = CB_Update_Options->currentIndex();
        workspace_.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
        const std::string error = Compile_XML_Parameter();
        if (!error.empty()) {
            // The updater must never run an old job in place of this one.
            sink_.Error(error);
        } else {
            // Windows are repainted during the wait; the user's input, timers (the update check
            // would start a blocking request inside the wait) and sockets wait for its end.
            const std::filesystem::path updater = Updater_Program(workspace_.Program_Dir);
            Start_Program(updater.string(), Updater_Parameters(workspace_, updater), false, [] {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                                QEventLoop::X11ExcludeTimers);
            });
            // Input held back during the wait reaches a disabled Execute: a click made while the
            // updater ran does not start another update.
            QCoreApplication::processEvents();
        }
    } else if (!ping_not_permitted_.empty()) {
        // Not the address's fault: the system does not let the program ping. Say so and how to allow it.
        sink_.Error(ping_not_permitted_);
    } else if (ping_res == 2) {
        sink_.Warning(Text(1036));
    } else {
        sink_.Error(Text(1037));
    }
    Btn_Update->setEnabled(true);
}
