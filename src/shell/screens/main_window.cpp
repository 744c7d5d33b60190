/*
 * Main window of fixed size: a dark band with title and Info, Options and Close buttons, a strip
 * naming the active configuration, the grid of numbered steps and a catalog loading indicator. It
 * owns the New, Open and About dialogs and wires every button either to them or to the On_*
 * callbacks, which the caller sets after construction. Steps other than New and Open pass through
 * a gate that requires an active configuration; the PROFINET step also waits until the loading
 * indicator is hidden. Settings are written after Options closes with OK and on every close.
 */
#include "shell/screens/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/projects.h"
#include "shell/screens/about.h"
#include "shell/screens/new_project.h"
#include "shell/screens/open_conf.h"
#include "widgets/qt_message_sink.h"
#include "widgets/shell_icons.h"
#include "widgets/title_panel.h"
#include "shell/settings.h"
#include "shell/workspace_setup.h"

namespace {

// The whole window is fixed at this client size by Lay_Out.
constexpr int Client_Width = 694;
constexpr int Client_Height = 484;
const QColor Band_Colour(0x1F, 0x3A, 0x5F);
const QColor Strip_Colour(0xE3, 0xEB, 0xF5);

QToolButton* Icon_Button(const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize({30, 30});
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    // Tab focus only, so clicking an icon does not take keyboard focus away from other widgets.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPushButton* Step_Button(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setMinimumSize(200, 32);
    return button;
}

void Fill(QWidget* widget, const QColor& colour)
{
    // Without auto-fill the palette's Window colour would not be painted behind the child widgets.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

}  // namespace

TFPlivornFirmWare::TFPlivornFirmWare(TWorkspace& ws, MessageSink& messages, QWidget* parent)
    : QWidget(parent), ws_(ws), messages_(messages)
{
    // Connect_Buttons and the About dialog read Open_Link at click time, so replacing it after
    // construction covers every link.
    Open_Link = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // Lay_Out must come before Set_Lang, which writes the labels and buttons it creates.
    Lay_Out();
    setWindowTitle(QString::fromLatin1(TWorkspace::Window_Title));
    Set_Lang();
    new_project_ = new TFNew_Project(ws_, messages_, this);
    open_conf_ = new TFOpenConf(ws_, messages_, this);
    about_ = new TFAbout(ws_, this);
    // About forwards to the window's Open_Link, so one replacement here also covers the About box.
    about_->Open_Link = [this](const QUrl& url) { Open_Link(url); };
    // Connected last because Btn_Info is tied to about_, which must already exist.
    Connect_Buttons();
}

TFPlivornFirmWare::~TFPlivornFirmWare() = default;

void TFPlivornFirmWare::Lay_Out()
{
    setFixedSize(Client_Width, Client_Height);

    // Dark band: code and description on the left, the three icon buttons at the top right.
    auto* band = new QWidget(this);
    Fill(band, Band_Colour);
    P_Title = new TitlePanel(band);
    P_Title->Set_Subtitle(QString::fromLatin1(TWorkspace::Software_Desc));
    Btn_Info = Icon_Button(Info_Icon(), band);
    Btn_Opz = Icon_Button(Options_Icon(), band);
    Btn_Close = Icon_Button(Close_Icon(), band);
    auto* band_layout = new QHBoxLayout(band);
    band_layout->setContentsMargins(0, 0, 10, 0);
    band_layout->addWidget(P_Title);
    band_layout->addStretch();
    auto* icons = new QHBoxLayout;
    icons->setContentsMargins(0, 6, 0, 0);
    icons->setSpacing(4);
    // Icons are added in the order Info, Options, Close from left to right.
    for (QToolButton* b : {Btn_Info, Btn_Opz, Btn_Close}) icons->addWidget(b);
    band_layout->addLayout(icons);
    band_layout->setAlignment(icons, Qt::AlignTop);

    // Light strip under the band: the configuration labels.
    auto* strip = new QWidget(this);
    Fill(strip, Strip_Colour);
    L_Conf_1 = new QLabel(strip);
    L_Conf_2 = new QLabel(strip);
    L_Conf_2->setTextFormat(Qt::PlainText);  // a configuration name is shown as typed, never as markup
    QFont bold = L_Conf_2->font();
    bold.setBold(true);
    L_Conf_2->setFont(bold);
    // The update check's link to the download page; hidden until a check finds a newer version.
    LL_Update = new QLabel(strip);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    auto* conf_labels = new QVBoxLayout;
    conf_labels->setSpacing(2);
    conf_labels->addWidget(L_Conf_1);
    conf_labels->addWidget(L_Conf_2);
    auto* strip_layout = new QHBoxLayout(strip);
    strip_layout->setContentsMargins(14, 6, 14, 6);
    strip_layout->addLayout(conf_labels);
    strip_layout->addStretch();
    strip_layout->addWidget(LL_Update, 0, Qt::AlignRight | Qt::AlignVCenter);

    // The steps.
    L_Begin = new QLabel(this);
    QFont heading = L_Begin->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    L_Begin->setFont(heading);
    // The reference lets the loop store each new label in the array.
    for (QLabel*& label : L_Step) {
        label = new QLabel(this);
        label->setFont(bold);
        label->setMinimumWidth(70);
    }
    Btn_New = Step_Button(this);
    Btn_Open = Step_Button(this);
    Btn_Prm_Gen = Step_Button(this);
    Btn_PROFINET_Master_Access = Step_Button(this);
    Btn_SNMP_Trap = Step_Button(this);
    Btn_SNMP_MIB = Step_Button(this);
    Btn_CreateBin = Step_Button(this);

    LL_Web = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(QString::fromStdString(Maker_Home_Page()), QString::fromLatin1(Maker_Host)),
                        this);
    LL_Web->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto* steps = new QGridLayout;
    steps->setHorizontalSpacing(12);
    steps->setVerticalSpacing(10);
    // Row 0 holds the heading across three columns; rows 1 to 6 carry the six step labels in
    // column 0.
    steps->addWidget(L_Begin, 0, 0, 1, 3);
    QPushButton* const single[] = {Btn_Prm_Gen, Btn_PROFINET_Master_Access, Btn_SNMP_Trap, Btn_SNMP_MIB, Btn_CreateBin};
    for (int i = 0; i < 6; ++i) steps->addWidget(L_Step[i], i + 1, 0);
    // Step 1 has two buttons side by side, New and Open; each later step has one button in column
    // 1, rows 2 to 6.
    steps->addWidget(Btn_New, 1, 1);
    steps->addWidget(Btn_Open, 1, 2);
    for (int i = 0; i < 5; ++i) steps->addWidget(single[i], i + 2, 1);
    // The web link shares the last step's row in column 3, whose stretch pushes it to the right
    // edge.
    steps->addWidget(LL_Web, 6, 3, Qt::AlignRight | Qt::AlignVCenter);
    steps->setColumnStretch(3, 1);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    I_Loading = new BusyIndicator(this);
    L_Loading = new QLabel(QStringLiteral("Loading Catalog..."), this);
    auto* loading = new QHBoxLayout;
    loading->addWidget(I_Loading);
    loading->addWidget(L_Loading);
    loading->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 10);
    body->addLayout(steps);
    body->addSpacing(6);
    body->addWidget(separator);
    body->addLayout(loading);
    body->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(strip);
    layout->addLayout(body);
}

void TFPlivornFirmWare::Connect_Buttons()
{
    // The About box is run modally straight from the button, without a gate.
    connect(Btn_Info, &QToolButton::clicked, about_, &QDialog::exec);
    connect(Btn_Opz, &QToolButton::clicked, this, &TFPlivornFirmWare::Btn_OpzClick);
    connect(Btn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(Btn_New, &QPushButton::clicked, this, &TFPlivornFirmWare::Create_New_Project);
    connect(Btn_Open, &QPushButton::clicked, this, &TFPlivornFirmWare::Open_Project);
    connect(Btn_Prm_Gen, &QPushButton::clicked, this, [this] { Run_Step(On_Prm_Gen); });
    connect(Btn_PROFINET_Master_Access, &QPushButton::clicked, this, &TFPlivornFirmWare::Btn_PROFINET_Master_AccessClick);
    connect(Btn_SNMP_Trap, &QPushButton::clicked, this, [this] { Run_Step(On_SNMP_Trap); });
    connect(Btn_SNMP_MIB, &QPushButton::clicked, this, [this] { Run_Step(On_SNMP_MIB); });
    connect(Btn_CreateBin, &QPushButton::clicked, this, [this] { Run_Step(On_Update_Device); });
    // Both links, the fixed web link and the update link, open through Open_Link.
    for (QLabel* link : {LL_Web, LL_Update})
        connect(link, &QLabel::linkActivated, this, [this](const QString& url) { Open_Link(QUrl(url)); });
}

void TFPlivornFirmWare::Set_Lang()
{
    L_Begin->setText(T(0));
    // Step label k takes text k, so labels 1 to 6 use texts 1 to 6.
    for (int i = 0; i < 6; ++i) L_Step[i]->setText(T(i + 1));
    Btn_Info->setToolTip(T(12));
    Btn_Opz->setToolTip(T(13));
    Btn_Close->setToolTip(T(14));
    struct Step { QPushButton* button; int caption, hint; };
    // Each button's caption and tooltip come from a pair of text indices, so a new step button
    // needs its own pair here.
    const Step steps[] = {
        {Btn_New, 15, 22},       {Btn_Open, 16, 23},      {Btn_Prm_Gen, 20, 24}, {Btn_PROFINET_Master_Access, 21, 25},
        {Btn_SNMP_Trap, 28, 29}, {Btn_SNMP_MIB, 30, 31}, {Btn_CreateBin, 17, 26},
    };
    for (const Step& s : steps) {
        s.button->setText(T(s.caption));
        s.button->setToolTip(T(s.hint));
    }
    // The configuration labels are rebuilt too, so their fixed texts follow the language.
    Show_Configuration_Labels();
}

void TFPlivornFirmWare::Show_Configuration_Labels()
{
    // With an active configuration, text 11 and the name shown as typed; otherwise texts 9 and 10.
    if (ws_.Has_Active_Project()) {
        L_Conf_1->setText(T(11));
        L_Conf_2->setText(QString::fromStdString(ws_.Project_Name));
    } else {
        L_Conf_1->setText(T(9));
        L_Conf_2->setText(T(10));
    }
}

void TFPlivornFirmWare::Change_Language()
{
    Set_Lang();
    new_project_->Set_Lang();
    open_conf_->Set_Lang();
    about_->Set_Lang();
    // Empty entries are skipped, so a screen slot may be left unset.
    for (const auto& set_lang : Set_Lang_Of_Screens)
        if (set_lang) set_lang();
}

void TFPlivornFirmWare::Show_Loading_Indicator(bool shown)
{
    I_Loading->setVisible(shown);
    L_Loading->setVisible(shown);
}

void TFPlivornFirmWare::Show_Loading_Progress(size_t done, size_t total)
{
    L_Loading->setText(QStringLiteral("Loading Catalog... %1 / %2").arg(done).arg(total));
}

// isHidden reflects the explicit hide made by Show_Loading_Indicator even before the window is on
// screen, where isVisible would report false.
bool TFPlivornFirmWare::Catalog_Loading() const { return !L_Loading->isHidden(); }

bool TFPlivornFirmWare::Project_Gate()
{
    // Without an active configuration, text 18 is shown as an error and the step does not run.
    if (ws_.Has_Active_Project()) return true;
    messages_.Error(Text(18));
    return false;
}

void TFPlivornFirmWare::Run_Step(const std::function<void()>& action)
{
    if (Project_Gate() && action) action();
}

void TFPlivornFirmWare::Btn_PROFINET_Master_AccessClick()
{
    if (!Project_Gate()) return;
    if (Catalog_Loading()) {
        messages_.Information(Text(27));
        return;
    }
    // Reached only with an active configuration and the catalog loaded; otherwise text 18 or text
    // 27 is shown instead.
    if (On_PROFINET_Access) On_PROFINET_Access();
}

void TFPlivornFirmWare::Btn_OpzClick()
{
    // An unset On_Options or a screen closed without OK writes nothing and skips
    // On_Options_Accepted.
    if (!On_Options || !On_Options()) return;
    Save_Settings();
    if (On_Options_Accepted) On_Options_Accepted();
}

void TFPlivornFirmWare::Create_New_Project()
{
    // Create_Project already made the new configuration active, so only the labels are refreshed
    // here.
    if (new_project_->exec() == QDialog::Accepted) Show_Configuration_Labels();
}

void TFPlivornFirmWare::Open_Project()
{
    if (open_conf_->exec() != QDialog::Accepted) return;
    // The Open screen only hands back Name_Conf; activation and Set_Files happen here.
    Activate_Configuration(ws_, open_conf_->Name_Conf);
    Show_Configuration_Labels();
}

void TFPlivornFirmWare::Save_Settings()
{
    const std::string failure = Save_Setting(ws_);
    // An empty string means the settings were written; anything else is shown as the error text.
    if (!failure.empty()) messages_.Error(failure);
}

void TFPlivornFirmWare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events also arrive after the window is restored or shown again; this flag keeps
    // On_First_Show to a single call.
    if (shown_once_) return;
    shown_once_ = true;
    if (On_First_Show)
        On_First_Show();
    else
        Show_Loading_Indicator(false);
}

void TFPlivornFirmWare::closeEvent(QCloseEvent* event)
{
    // Settings are written on every close, whether it comes from Btn_Close or the window frame.
    Save_Settings();
    event->accept();
}
