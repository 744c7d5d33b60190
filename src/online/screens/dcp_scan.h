#pragma once
// "Scan network": the devices that answer on a network interface, what the catalog and the
// configuration say of each, and the ways to name, address, blink, reset or add one.
#include <functional>
#include <memory>
#include <optional>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "catalog/catalog.h"
#include "common/message_sink.h"
#include "network/network_edits.h"
#include "network/network_file.h"
#include "online/dcp_client.h"
#include "online/dcp_match.h"
#include "shell/workspace.h"

class TitlePanel;

class TFDcp_Scan : public QDialog {
    Q_OBJECT
public:
    TFDcp_Scan(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);

    void Set_Lang();

    // The loaded catalog, for the descriptions that fit a found device; unset or null: none.
    std::function<const TPROFINET_Catalog*()> Catalog;

    // Shows the screen over the network editor's device list, which the marks are made against
    // and "Add to network" appends to.
    void Show_For(TDevice_List& devices);
    // What Show_For does before it waits for the user.
    void Prepare(TDevice_List& devices);

    // The interface list from the machine, the remembered one chosen.
    void Fill_Interfaces();
    void Btn_ScanClick();
    void Btn_AssignClick();
    void Btn_AddClick();
    void Btn_BlinkClick();
    void Btn_ResetClick();

    const Dcp_Scan_Result& Found() const { return found_; }

    TitlePanel* P_Title;
    QComboBox* CB_Interface;
    QPushButton* Btn_Scan;
    QTableWidget* G_Found;
    QTableWidget* G_Configured;
    QComboBox* CB_Configured;
    QPushButton* Btn_Assign;
    QPushButton* Btn_Add;
    QPushButton* Btn_Blink;
    QPushButton* Btn_Reset;
    QPushButton* Btn_Close;
    QLabel* L_Status;

private:
    void Show_Results();
    const Dcp_Device* Selected_Found() const;
    // The client on the chosen interface; null after telling the user why not.
    std::unique_ptr<Dcp_Client> Open_Client();
    // Tells a refusal, or says done and scans again to show the change.
    void Finish(const std::optional<TNetwork_Failure>& failure);

    TWorkspace& ws_;
    MessageSink& sink_;
    TDevice_List* devices_ = nullptr;
    Dcp_Scan_Result found_;
    std::vector<TMatch_Line> lines_;
    QLabel* L_Interface;
    QLabel* L_Configured;
};
