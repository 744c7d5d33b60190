/*
 * Modal About dialog with fixed product, version and code labels, a workspace line rebuilt by
 * Set_Lang from the workspace and the text table, and a web link. Activating the link and
 * left-clicking the logo both go through Open_Link, which defaults to the desktop's URL handler
 * and can be replaced after construction.
 */
#include "shell/screens/about.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "widgets/shell_icons.h"
#include "common/text_table.h"
#include "shell/projects.h"
#include "shell/workspace.h"
#include "shell/workspace_place.h"
#include "shell/workspace_setup.h"

namespace {
const char* const Document_Code = "ZO4D21";
}

TFAbout::TFAbout(const TWorkspace& ws, QWidget* parent) : QDialog(parent), ws_(ws)
{
    setModal(true);
    setWindowTitle(QStringLiteral("About..."));
    // The lambda and eventFilter below read Open_Link only when a click happens, so assigning
    // another handler after construction takes effect.
    Open_Link = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    I_Logo = new QLabel(this);
    I_Logo->setPixmap(Logo_Pixmap(96));
    I_Logo->setCursor(Qt::PointingHandCursor);
    // Sends the logo's events to eventFilter, which turns a left-button release into opening the
    // home page.
    I_Logo->installEventFilter(this);

    L_Product = new QLabel(QStringLiteral("Software Plivorn "), this);
    QFont big = L_Product->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    L_Product->setFont(big);
    L_Desc = new QLabel(QString::fromLatin1(TWorkspace::Software_Desc), this);

    L_Version = new QLabel(QString::fromLatin1(TWorkspace::Software_Version), this);
    L_Code = new QLabel(QString::fromLatin1(TWorkspace::Software_Code), this);
    L_Document = new QLabel(QString::fromLatin1(Document_Code), this);
    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Version :"), L_Version);
    facts->addRow(QStringLiteral("Software Code : "), L_Code);
    facts->addRow(QStringLiteral("Document Code :"), L_Document);
    L_Workspace_Caption = new QLabel(this);
    L_Workspace = new QLabel(this);
    L_Workspace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    facts->addRow(L_Workspace_Caption, L_Workspace);
    // Must run after L_Workspace_Caption and L_Workspace exist, since it writes both.
    Set_Lang();

    LL_Web = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(QString::fromStdString(Maker_Home_Page()), QString::fromLatin1(Maker_Host)),
                        this);
    LL_Web->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is passed on unchanged as the URL to open.
    connect(LL_Web, &QLabel::linkActivated, this, [this](const QString& link) { Open_Link(QUrl(link)); });

    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(L_Product);
    text->addWidget(L_Desc);
    text->addSpacing(8);
    text->addLayout(facts);
    text->addSpacing(8);
    text->addWidget(LL_Web);

    auto* top = new QHBoxLayout;
    top->addWidget(I_Logo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFAbout::Set_Lang()
{
    L_Workspace_Caption->setText(QString::fromStdString(Text(1600)));
    // The workspace folder as UTF-8, then its kind text in brackets; it is rebuilt on a language
    // change so the caption and kind follow the table.
    L_Workspace->setText(QStringLiteral("%1 (%2)").arg(QString::fromStdString(Path_Utf8(ws_.Work_Dir)),
                                                      QString::fromStdString(Workspace_Kind_Text(ws_.Workspace_Kind))));
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == I_Logo && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Open_Link(QUrl(QString::fromStdString(Maker_Home_Page())));
        // Returning true consumes the release; every other event and watched object goes on to the
        // base filter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
