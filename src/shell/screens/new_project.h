#pragma once
// "New Configuration": asks for a name and creates the configuration folder.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/message_sink.h"
#include "widgets/title_panel.h"
#include "shell/workspace.h"

class TFNew_Project : public QDialog {
    Q_OBJECT
public:
    TFNew_Project(TWorkspace& ws, MessageSink& messages, QWidget* parent = nullptr);
    void Set_Lang();

    // Creates the configuration named in the field; closes with OK on success, else shows the
    // message and stays open so the name can be corrected.
    void Btn_OKClick();

    TitlePanel* P_Title;
    QLabel* L_Name;
    QLineEdit* E_Name;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TWorkspace& ws_;
    MessageSink& messages_;
};
