#pragma once
// The Options screen: language, connection options with the manual update check, and the two
// table-editing conveniences. OK copies the choices into the workspace; Cancel stores nothing.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <string>

#include "shell/language_page.h"
#include "common/message_sink.h"
#include "shell/workspace.h"

class TitlePanel;

class TFSoftOptions : public QDialog {
    Q_OBJECT
public:
    TFSoftOptions(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);

    // Re-applies every caption from the text table (also on a language change).
    void Set_Lang();
    // What happens each time the screen is shown: language list, page 1, boxes from the workspace.
    void FormShow();
    // CB_Update is enabled exactly when CB_En_Con is ticked; the check button exactly when
    // CB_Update is enabled and ticked. A disabled CB_Update keeps its tick.
    void Update_CheckBox();
    void Update_Lang_Page();
    // Asks before switching to the language of slot k (1..6) of the page shown.
    void Pick_Language(int slot);

    const std::string& Language_In_Use() const { return language_in_use_; }
    const TLangPage& Lang_Page() const { return lang_page_; }

    // Set by the main window: re-applies the texts of its screens after a language change.
    std::function<void()> Change_Language;
    // The version check behind "Check Available Update"; asks the maker's service by default.
    std::function<bool()> Version_Check;

    QTabWidget* PC_Options;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    std::array<QLabel*, TLangPage::Slots_Per_Page> I_L{};  // flag pictures
    std::array<QLabel*, TLangPage::Slots_Per_Page> L_L{};  // language names
    QLabel* L_Selected_Language;
    QLabel* L_Page;
    QPushButton* Btn_Previous;
    QPushButton* Btn_Next;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CheckOutcome { None, Newer, Up_To_Date };
    void Btn_Check_UpdateClick();
    void Show_Check_Outcome();
    void Btn_OKClick();

    TWorkspace& ws_;
    MessageSink& sink_;
    TitlePanel* title_;
    QWidget* page_language_;
    QWidget* page_connection_;
    QWidget* page_settings_;
    TLangPage lang_page_;
    std::string language_in_use_;
    CheckOutcome check_outcome_ = CheckOutcome::None;
};
