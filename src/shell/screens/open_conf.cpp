/*
 * A modal dialog that lists the configuration folders found under the workspace's Projects_Dir and
 * records the one chosen in Name_Conf. Every show event rebuilds the list and preselects the
 * active configuration, or else the first row. The list's current-row and click signals feed
 * Choose, which maps a row back to the raw name kept in names_. OK or a double-click accepts the
 * dialog, and Cancel rejects it.
 */
#include "shell/screens/open_conf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/projects.h"
#include "widgets/qt_message_sink.h"

TFOpenConf::TFOpenConf(TWorkspace& ws, MessageSink& messages, QWidget* parent)
    : QDialog(parent), ws_(ws), messages_(messages)
{
    setModal(true);
    P_Title = new TitlePanel(this);
    L_List = new QLabel(this);
    LB_Conf = new QListWidget(this);
    LB_Conf->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_Conf->setMinimumSize(340, 220);
    Btn_OK = new QPushButton(this);
    Btn_Cancel = new QPushButton(this);
    Btn_OK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->addWidget(L_List);
    body->addWidget(LB_Conf);
    body->addSpacing(8);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(P_Title);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A click, or moving through the list with the keys, chooses the entry.
    connect(LB_Conf, &QListWidget::currentRowChanged, this, &TFOpenConf::Choose);
    // Clicking the row that is already current emits no currentRowChanged, so the click also calls
    // Choose.
    connect(LB_Conf, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(LB_Conf->row(item)); });
    // The clicks of a double-click have already chosen the row, so accepting here returns that
    // name.
    connect(LB_Conf, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(T(200));
    P_Title->Set_Subtitle(T(201));
    L_List->setText(T(202));
    Btn_OK->setText(T(203));
    Btn_Cancel->setText(T(204));
    LB_Conf->setToolTip(T(205));
    Btn_OK->setToolTip(T(206));
    Btn_Cancel->setToolTip(T(207));
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFOpenConf::FormShow()
{
    names_ = List_Configurations(ws_.Projects_Dir);
    // Cleared first, so an empty folder list leaves Name_Conf empty.
    Name_Conf.clear();
    {
        // Suppresses currentRowChanged while the list is emptied and refilled, so Choose runs only
        // for the row picked below.
        const QSignalBlocker quiet(LB_Conf);
        LB_Conf->clear();
        for (const std::string& name : names_) LB_Conf->addItem(QString::fromStdString(name));
    }
    if (names_.empty()) return;
    // A negative result means the active configuration is not listed. For names {A, B, C}, an
    // active B gives row 1 and an unlisted one gives row 0.
    const int found = Search_Open_Conf(names_, Active_Configuration_Name(ws_));
    const int row = found >= 0 ? found : 0;
    LB_Conf->setCurrentRow(row);
    // Called directly so that Name_Conf is set even if setCurrentRow emits no change because the
    // row is already current.
    Choose(row);
    LB_Conf->setFocus();
}

void TFOpenConf::Choose(int row)
{
    // Rows outside names_, such as -1 from a cleared list, leave Name_Conf as it was. The name
    // comes from names_, not from the item text, so the folder's own bytes are kept.
    if (row >= 0 && static_cast<size_t>(row) < names_.size()) Name_Conf = names_[static_cast<size_t>(row)];
}
