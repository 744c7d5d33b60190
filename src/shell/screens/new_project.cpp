/*
 * Modal dialog that asks for a configuration name and creates it with Create_Project, which on
 * success also makes it the active configuration. Its texts come from Set_Lang, and each time it
 * is shown it starts with an empty, focused field.
 */
#include "shell/screens/new_project.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/projects.h"
#include "widgets/qt_message_sink.h"

TFNew_Project::TFNew_Project(TWorkspace& ws, MessageSink& messages, QWidget* parent)
    : QDialog(parent), ws_(ws), messages_(messages)
{
    setModal(true);
    P_Title = new TitlePanel(this);
    L_Name = new QLabel(this);
    E_Name = new QLineEdit(this);
    E_Name->setMinimumWidth(320);
    Btn_OK = new QPushButton(this);
    Btn_Cancel = new QPushButton(this);
    // Enter in the field runs OK; Enter on a focused button presses that button.
    Btn_OK->setDefault(true);
    // The label's mnemonic moves keyboard focus to the name field.
    L_Name->setBuddy(E_Name);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->addWidget(L_Name);
    body->addWidget(E_Name);
    body->addSpacing(12);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(P_Title);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it writes the title and every label and button created above.
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(T(100));
    P_Title->Set_Subtitle(T(101));
    L_Name->setText(T(102));
    Btn_OK->setText(T(103));
    Btn_Cancel->setText(T(104));
    E_Name->setToolTip(T(108));
    Btn_OK->setToolTip(T(109));
    Btn_Cancel->setToolTip(T(110));
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Clearing on every show drops a name left over from an earlier cancelled or failed attempt.
    E_Name->clear();
    E_Name->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // Create_Project returns 0 or a message text index: an empty field gives 107, so Text(107) is
    // shown and the dialog stays open with focus back in the field.
    const int failure = Create_Project(ws_, E_Name->text().toStdString());
    if (failure != 0) {
        messages_.Error(Text(failure));
        E_Name->setFocus();
        return;
    }
    accept();
}
