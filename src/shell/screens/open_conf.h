#pragma once
// "Open Configuration": lists the configuration folders and lets the user choose one.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "widgets/title_panel.h"
#include "shell/workspace.h"

class TFOpenConf : public QDialog {
    Q_OBJECT
public:
    TFOpenConf(TWorkspace& ws, MessageSink& messages, QWidget* parent = nullptr);
    void Set_Lang();

    // Fills the list and pre-selects the active configuration (else the first entry).
    void FormShow();

    std::string Name_Conf;  // the chosen configuration; empty when the list is empty

    TitlePanel* P_Title;
    QLabel* L_List;
    QListWidget* LB_Conf;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(int row);

    TWorkspace& ws_;
    MessageSink& messages_;
    // The folder names as listed: a name that is not valid UTF-8 is shown approximately but must
    // still open its own folder.
    std::vector<std::string> names_;
};
