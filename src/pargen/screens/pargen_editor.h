#pragma once
// The general parameters editor: the converter's addresses and names on the PROFINET
// controller side and the SNMP agent side, the SNMP versions and v3 security.
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "pargen/pargen_data.h"
#include "common/message_sink.h"
#include "shell/workspace.h"

class TCollapsible_Panel;
class TitlePanel;

class TFParGen : public QDialog {
    Q_OBJECT
public:
    TFParGen(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);

    // Applies every caption and hint from the text table.
    void Set_Lang();

    bool Is_Change = false;

    using TOctet_Edits = std::array<QLineEdit*, 4>;

    TitlePanel* P_Title;
    QScrollArea* P_Panels;  // the scrolling area holding both panels
    TCollapsible_Panel* P_PROFINET_Master;
    TCollapsible_Panel* P_SNMP_Agent;

    TOctet_Edits E_PROFINET_Master_IP, E_PROFINET_Master_SM, E_PROFINET_Master_GAT;
    QCheckBox* CB_PROFINET_Master_GAT;
    QLineEdit* E_PROFINET_Master_NameStation;

    TOctet_Edits E_SNMP_Agent_IP, E_SNMP_Agent_SM, E_SNMP_Agent_GAT;
    QCheckBox* CB_SNMP_Agent_GAT;
    QLineEdit* E_SNMP_Agent_NameStation;
    QLineEdit* E_SNMP_Agent_Contact;
    QLineEdit* E_SNMP_Agent_Location;
    QCheckBox* CB_SNMP_Agent_Version1;
    QCheckBox* CB_SNMP_Agent_Version2;
    QCheckBox* CB_SNMP_Agent_Version3;
    QLineEdit* E_SNMP_Agent_User;
    QComboBox* CB_SNMP_Agent_SecurityLevel;
    QLineEdit* E_SNMP_Agent_Authority;
    QComboBox* CB_SNMP_Agent_AuthorityMode;
    QLineEdit* E_SNMP_Agent_Privacy;
    QComboBox* CB_SNMP_Agent_PrivacyMode;

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Btn_OKClick();
    void Btn_CancelClick();
    void Move_GroupBoxs();
    void Fill_Fields(const TParGen_Data& data);
    TParGen_Data Read_Fields() const;
    bool Octet_Key_Press(QLineEdit* edit);
    bool Panels_Wheel(QWheelEvent* event);
    void Watch_Changes();

    TWorkspace& ws_;
    MessageSink& sink_;

    // Caption labels whose text comes from the table.
    QLabel* L_PROFINET_Master_IP;
    QLabel* L_PROFINET_Master_SM;
    QLabel* L_PROFINET_Master_NameStation;
    QLabel* L_SNMP_Agent_IP;
    QLabel* L_SNMP_Agent_SM;
    QLabel* L_SNMP_Agent_NameStation;
    QLabel* L_SNMP_Agent_Contact;
    QLabel* L_SNMP_Agent_Location;
    QLabel* L_SNMP_Agent_Version;
    QLabel* L_SNMP_Agent_User;
    QLabel* L_SNMP_Agent_SecurityLevel;
    QLabel* L_SNMP_Agent_Authority;
    QLabel* L_SNMP_Agent_AuthorityMode;
    QLabel* L_SNMP_Agent_Privacy;
    QLabel* L_SNMP_Agent_PrivacyMode;
    QFormLayout* agent_form_;

    // The two sides' octet edits in "." order: IP1..4, SM1..4, GAT1..4.
    std::array<QLineEdit*, 12> master_octets_{};
    std::array<QLineEdit*, 12> agent_octets_{};
    int wheel_rest_ = 0;  // wheel movement short of a whole notch
};
