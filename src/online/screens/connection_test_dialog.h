#pragma once
// The connection test of one device: the network interface to test on, Run, and the steps of the
// test as a table (step, where, result), failed steps marked; the summary below.
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "online/connection_test.h"

class TitlePanel;

class TFConnection_Test : public QDialog {
    Q_OBJECT
public:
    explicit TFConnection_Test(QWidget* parent = nullptr);
    ~TFConnection_Test() override;  // waits for a running test: it ends within its time budget

    void Set_Lang();

    // Prepares the test of device `position` of `network_text` in the configuration `project_dir`.
    void Prepare(const std::filesystem::path& project_dir, std::string network_text, uint32_t position);
    // Starts the test on the chosen interface; the table fills when it ends.
    void Btn_RunClick();

    // How devices are found on an interface; tests replace it.
    std::function<TPeer_Finder(const std::string& interface_name)> Make_Finder = [](const std::string& name) {
        return Dcp_Peer_Finder(name);
    };

    QLabel* L_Interface;
    QComboBox* CB_Interface;
    QPushButton* Btn_Run;
    QTableWidget* Grid_Result;
    TitlePanel* P_Title;
    QLabel* L_Summary;
    QPushButton* Btn_Close;

private:
    void Show_Result(const TConnection_Test_Result& result);

    std::filesystem::path project_dir_;
    std::string network_text_;
    uint32_t position_ = 0;
    std::thread worker_;
    bool running_ = false;
};
