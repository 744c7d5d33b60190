#pragma once
// The update screen: checks that the converter answers, writes the update job and hands it to
// the updater program.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "update/ping_check.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class IcmpEchoClient;
class MessageSink;
class TitlePanel;
struct TWorkspace;

class TFBoot : public QDialog {
    Q_OBJECT
public:
    // `echo` replaces the system's echo client (tests); the screen does not own it.
    TFBoot(TWorkspace& workspace, MessageSink& sink, QWidget* parent = nullptr, IcmpEchoClient* echo = nullptr);
    ~TFBoot() override;

    int Form_Type = 1;  // 1: update over Ethernet, the only form this program shows
    int ping_res = 0;   // latest attempt: 0 none, 1 a reply with data, 2 no reply
    // False when the configuration's banks could not be made: only "Firmware", which sends no bank
    // file, can be chosen.
    bool Banks_Ready = true;

    void Set_Lang();
    bool Send_Ping();
    // Writes the job file from the screen's values; empty on success, else the message.
    std::string Compile_XML_Parameter();
    void Set_Ping_Clock(TPing_Clock clock) { ping_clock_ = std::move(clock); }

    TitlePanel* P_Title;
    QWidget* P_Address;
    QWidget* P_Options;
    QWidget* P_Buttons;
    QLabel* L_IP_Address;
    QLineEdit* E_IP1;
    QLineEdit* E_IP2;
    QLineEdit* E_IP3;
    QLineEdit* E_IP4;
    QLabel* L_Update_Options;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Offer_Available_Options();
    void Btn_UpdateClick();
    std::string Typed_Address() const;

    TWorkspace& workspace_;
    MessageSink& sink_;
    std::unique_ptr<IcmpEchoClient> own_echo_;
    IcmpEchoClient* echo_;
    TPing_Clock ping_clock_ = Steady_Ping_Clock();
    bool testing_ = false;
    bool closed_while_testing_ = false;
    std::string ping_not_permitted_;  // the system's refusal to ping, from the latest test
};
