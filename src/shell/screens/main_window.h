#pragma once
// The main window: the numbered steps of the work, the active configuration, the way into every
// other screen.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "common/message_sink.h"
#include "shell/workspace.h"

class TitlePanel;
class BusyIndicator;
class TFNew_Project;
class TFOpenConf;
class TFAbout;

class TFPlivornFirmWare : public QWidget {
    Q_OBJECT
public:
    // `ws` is already set up for the run (Setup_Workspace) and outlives the window.
    TFPlivornFirmWare(TWorkspace& ws, MessageSink& messages, QWidget* parent = nullptr);
    ~TFPlivornFirmWare() override;

    // Texts of the main window from the table, the configuration labels included.
    void Set_Lang();
    // Re-applies the texts: main window, New, Open, then every entry of Set_Lang_Of_Screens in order.
    void Change_Language();
    // Set_Lang of the screens created after the main window (Options, update, general parameters).
    std::vector<std::function<void()>> Set_Lang_Of_Screens;

    // What the step buttons run once the step gate has let them through; unset does nothing.
    std::function<void()> On_Prm_Gen;
    std::function<void()> On_PROFINET_Access;  // also waits for the catalog
    std::function<void()> On_SNMP_Trap;
    std::function<void()> On_SNMP_MIB;
    std::function<void()> On_Update_Device;
    // Shows the Options screen; true when it closed with OK. The window then writes the settings and
    // calls On_Options_Accepted (the update timer rule).
    std::function<bool()> On_Options;
    std::function<void()> On_Options_Accepted;
    // Runs once, when the window is first shown (the catalog loader starts here). Unset: nothing loads,
    // so the loading indicator is hidden at once.
    std::function<void()> On_First_Show;
    // Opens a link; the browser by default.
    std::function<void(const QUrl&)> Open_Link;

    // The loading indicator (animated picture and "Loading Catalog..."). While it is shown the
    // catalog's readers stay closed.
    void Show_Loading_Indicator(bool shown);
    // "Loading Catalog..." followed by how many of the catalog's files are done.
    void Show_Loading_Progress(size_t done, size_t total);
    bool Catalog_Loading() const;

    // Step 1 actions: show the screen and, on OK, make its configuration active.
    void Create_New_Project();
    void Open_Project();
    // Writes the settings file; a failure is shown as an error naming the file.
    void Save_Settings();

    TFNew_Project* New_Project_Screen() const { return new_project_; }
    TFOpenConf* Open_Conf_Screen() const { return open_conf_; }
    TFAbout* About_Screen() const { return about_; }

    TitlePanel* P_Title;
    QLabel* L_Begin;
    QLabel* L_Conf_1;
    QLabel* L_Conf_2;
    QToolButton* Btn_Info;
    QToolButton* Btn_Opz;
    QToolButton* Btn_Close;
    std::array<QLabel*, 6> L_Step;
    QPushButton* Btn_New;
    QPushButton* Btn_Open;
    QPushButton* Btn_Prm_Gen;
    QPushButton* Btn_PROFINET_Master_Access;
    QPushButton* Btn_SNMP_Trap;
    QPushButton* Btn_SNMP_MIB;
    QPushButton* Btn_CreateBin;
    QLabel* LL_Web;
    QLabel* LL_Update;  // filled and shown by the periodic update check
    BusyIndicator* I_Loading;
    QLabel* L_Loading;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Lay_Out();
    void Connect_Buttons();
    void Show_Configuration_Labels();
    bool Project_Gate();
    void Run_Step(const std::function<void()>& action);
    void Btn_PROFINET_Master_AccessClick();
    void Btn_OpzClick();

    TWorkspace& ws_;
    MessageSink& messages_;
    TFNew_Project* new_project_;
    TFOpenConf* open_conf_;
    TFAbout* about_;
    bool shown_once_ = false;
};
