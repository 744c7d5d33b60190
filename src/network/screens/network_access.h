#pragma once
// The network editor: the devices the converter drives, taken from the device catalog, with their
// names of station, addresses and cycle timing; the way into each device's modules definition.
#include <functional>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "common/message_sink.h"
#include "network/network_edits.h"
#include "network/network_file.h"
#include "pargen/pargen_data.h"
#include "shell/workspace.h"

class QtGrid;
class TitlePanel;
class TFPROFINET_Modules_Def;

class TFPROFINET_Network_Access : public QDialog {
    Q_OBJECT
public:
    TFPROFINET_Network_Access(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);
    ~TFPROFINET_Network_Access() override;

    void Set_Lang();

    // Shows the device catalog and gives back the device the user picked; nothing when the user
    // cancelled or picked no device. Unset: the catalog is not available and nothing is added.
    std::function<std::optional<TCatalog_Choice>()> Pick_From_Catalog;
    // Shows the devices on the wire against this screen's list, which it may extend. Unset: the
    // button does nothing.
    std::function<void()> Scan_Network;

    // Runs the connection test of the device at `position` of the network file `network_text`.
    // Unset: the button does nothing.
    std::function<void(const std::string& network_text, uint32_t position)> Test_Connection;

    // The screen's list, loaded at every opening.
    TDevice_List List_PROFINET_Device;
    // The device of the selected grid row, or null.
    TPROFINET_Device* Selected_Device();

    void Load_PROFINET_Network_Project();
    // Saves the list; false (after telling the user) when it was not written.
    bool Save_PROFINET_Netword_Project();

    // The button and edit actions, also reached by the double-clicks and by leaving the edits.
    void Btn_Add_CatalogClick();
    void Btn_Delete_DeviceClick();
    void Btn_ModulesClick();
    void Btn_Scan_NetworkClick();
    void Btn_Test_ConnectionClick();
    void E_Dev_DevProp_NameStationExit();
    void E_Dev_DevProp_IPAddressExit();
    void CB_Dev_CycTime_UpdateChange(int index);
    void CB_Dev_CycTime_AnswerChange(int index);

    TFPROFINET_Modules_Def* Modules_Def() const { return modules_def_; }

    TitlePanel* P_Title;
    QtGrid* ACG_ListDevice;
    QPushButton* Btn_Add_Catalog;
    QPushButton* Btn_Delete_Device;
    QPushButton* Btn_Modules;
    QPushButton* Btn_Scan_Network;
    QPushButton* Btn_Test_Connection;
    QScrollArea* P_Properties;  // scrolls with the wheel
    QGroupBox* GB_DevProp;
    QLineEdit* E_Dev_DevProp_NameStation;
    QLineEdit* E_Dev_DevProp_IPAddress;
    QCheckBox* CB_Dev_DevProp_New_Session_SPI;
    QGroupBox* GB_CycTime;
    QComboBox* CB_Dev_CycTime_Update;
    QComboBox* CB_Dev_CycTime_Answer;
    QLabel* L_Dev_CycTime_AnswerTime;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Btn_OKClick();
    void Show_Device_List();
    void Show_Marks();
    void Show_Properties();
    void Show_Answer_Time();
    void Report_Load();
    void Grid_Double_Click(int row);

    TWorkspace& ws_;
    MessageSink& sink_;
    TFPROFINET_Modules_Def* modules_def_;
    QLabel* L_Dev_DevProp_NameStation;
    QLabel* L_Dev_DevProp_IPAddress;
    QLabel* L_Dev_CycTime_Update;
    QLabel* L_Dev_CycTime_Answer;

    TParGen_Data controller_;    // the controller's address and mask, for the network checks
    TNetwork_Load_Result load_;  // what the last opening read (status, devices left out)
    bool filling_ = false;       // set while the program fills the properties panel
    bool checking_ = false;      // set while an edit's check shows its message
};
