/*
 * A modal Options dialog with three tabs: a language page of clickable flag-and-name slots paged
 * through lang_page_, internet and update options with a manual version check, and two
 * table-editing checkboxes. Each non-spontaneous show reloads every control from the workspace
 * through FormShow, and Update_CheckBox keeps the update controls tied to the internet box. Once
 * confirmed, a language pick calls Load_Picked_Language and redraws the captions straight away.
 * The other choices reach the workspace only when OK runs Btn_OKClick. check_outcome_ remembers
 * the last manual check so a language change can redraw its message.
 */
#include "shell/screens/soft_options.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"
#include "shell/version_check.h"

namespace {
// Size of each flag label; setScaledContents stretches every picture to it.
constexpr int Flag_Width = 48;
constexpr int Flag_Height = 32;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Reads the picture through its native path: a file name that is not valid UTF-8 cannot be
// turned into a QString and back, and must not stop the page from being drawn.
bool Load_Picture(QPixmap& pixmap, const std::filesystem::path& file)
{
    // Opening through std::filesystem::path uses the native name, with no QString round trip.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // loadFromData works out the image format from the bytes and returns false for data it cannot
    // decode, and the caller then hides the picture.
    return pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
}
}  // namespace

TFSoftOptions::TFSoftOptions(TWorkspace& ws, MessageSink& sink, QWidget* parent)
    : QDialog(parent), ws_(ws), sink_(sink)
{
    // The default check; a caller can replace Version_Check, since it is a public std::function.
    Version_Check = [] { return Check_Version(Maker_Base_Url()); };
    setModal(true);

    title_ = new TitlePanel(this);
    PC_Options = new QTabWidget(this);

    // Language page: six slot_grid (flag + name), the picked language, paging.
    page_language_ = new QWidget;
    auto* slot_grid = new QGridLayout;
    slot_grid->setHorizontalSpacing(24);
    slot_grid->setVerticalSpacing(10);
    for (int k = 0; k < TLangPage::Slots_Per_Page; ++k) {
        I_L[k] = new QLabel(page_language_);
        // Object names are numbered from 1 to match the slot numbers that Pick_Language takes.
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setFixedSize(Flag_Width, Flag_Height);
        I_L[k]->setScaledContents(true);
        L_L[k] = new QLabel(page_language_);
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setMinimumWidth(120);
        for (QLabel* label : {I_L[k], L_L[k]}) {
            label->setCursor(Qt::PointingHandCursor);
            // The filter sends clicks on either label of a slot to eventFilter.
            label->installEventFilter(this);
        }
        // Two slots per grid row, each taking two columns (flag, name). For example, k = 3 gives
        // row 1, columns 2 and 3.
        const int row = k / 2, col = (k % 2) * 2;
        slot_grid->addWidget(I_L[k], row, col);
        slot_grid->addWidget(L_L[k], row, col + 1);
    }
    L_Selected_Language = new QLabel(page_language_);
    L_Page = new QLabel(page_language_);
    L_Page->setAlignment(Qt::AlignCenter);
    Btn_Previous = new QPushButton(page_language_);
    Btn_Next = new QPushButton(page_language_);
    // The page label stays centred when either button is hidden.
    for (QPushButton* button : {Btn_Previous, Btn_Next}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    auto* paging = new QHBoxLayout;
    paging->addWidget(Btn_Previous);
    paging->addStretch();
    paging->addWidget(L_Page);
    paging->addStretch();
    paging->addWidget(Btn_Next);
    auto* lang_layout = new QVBoxLayout(page_language_);
    lang_layout->addLayout(slot_grid);
    lang_layout->addStretch();
    lang_layout->addWidget(L_Selected_Language);
    lang_layout->addLayout(paging);

    // Connection page.
    page_connection_ = new QWidget;
    CB_En_Con = new QCheckBox(page_connection_);
    CB_Update = new QCheckBox(page_connection_);
    Btn_Check_Update = new QPushButton(page_connection_);
    LL_Check_Update = new QLabel(page_connection_);
    // This label opens its link in the browser by itself, unlike the main window's download label.
    LL_Check_Update->setOpenExternalLinks(true);
    auto* conn_layout = new QVBoxLayout(page_connection_);
    conn_layout->addWidget(CB_En_Con);
    conn_layout->addWidget(CB_Update);
    conn_layout->addSpacing(12);
    auto* check_row = new QHBoxLayout;
    check_row->addWidget(Btn_Check_Update);
    check_row->addStretch();
    conn_layout->addLayout(check_row);
    conn_layout->addWidget(LL_Check_Update);
    conn_layout->addStretch();

    // Software settings page.
    page_settings_ = new QWidget;
    CB_Soft_Set_Jump_Table = new QCheckBox(page_settings_);
    CB_DoubleClick_Auto_Size = new QCheckBox(page_settings_);
    auto* settings_layout = new QVBoxLayout(page_settings_);
    settings_layout->addWidget(CB_Soft_Set_Jump_Table);
    settings_layout->addWidget(CB_DoubleClick_Auto_Size);
    settings_layout->addStretch();

    // The tabs start without text; Set_Lang names them by index 0, 1 and 2, so this order must
    // match.
    PC_Options->addTab(page_language_, QString());
    PC_Options->addTab(page_connection_, QString());
    PC_Options->addTab(page_settings_, QString());

    Btn_OK = new QPushButton(this);
    Btn_Cancel = new QPushButton(this);
    Btn_OK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    // The zero side margins let the title panel reach both edges, while the tab area gets its own
    // margins below.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(title_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(PC_Options, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(520, 400);

    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] {
        lang_page_.Next();
        Update_Lang_Page();
    });
    connect(Btn_Previous, &QPushButton::clicked, this, [this] {
        lang_page_.Previous();
        Update_Lang_Page();
    });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Set before Set_Lang, because Set_Lang redraws the language page, which shows this name.
    language_in_use_ = ws_.Language;
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(T(300));
    title_->Set_Subtitle(T(301));
    PC_Options->setTabText(0, T(302));
    PC_Options->setTabText(1, T(303));
    PC_Options->setTabText(2, T(319));
    Btn_Previous->setText(T(307));
    Btn_Next->setText(T(308));
    CB_En_Con->setText(T(309));
    CB_Update->setText(T(310));
    Btn_Check_Update->setText(T(311));
    Btn_OK->setText(T(312));
    Btn_Cancel->setText(T(313));
    CB_Soft_Set_Jump_Table->setText(T(320));
    CB_DoubleClick_Auto_Size->setText(T(321));
    // Set_Lang also redraws the page counter and any check result, so they take the new language
    // too.
    Update_Lang_Page();
    Show_Check_Outcome();
}

void TFSoftOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring a minimized window, keeps unsaved edits; only a show
    // from the program resets the controls.
    if (!event->spontaneous()) FormShow();
}

void TFSoftOptions::FormShow()
{
    language_in_use_ = ws_.Language;
    lang_page_.Set_Languages(Create_Lang_List(ws_.Language_Dir));
    Update_Lang_Page();

    // Clears the message of an earlier manual check.
    check_outcome_ = CheckOutcome::None;
    Show_Check_Outcome();
    PC_Options->setCurrentWidget(page_language_);

    CB_En_Con->setChecked(ws_.Enable_Internet);
    CB_Update->setChecked(ws_.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(ws_.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(ws_.Enable_DblClick_AutoSize);
    // Called explicitly because setChecked emits toggled only when the state actually changes.
    Update_CheckBox();
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // For example, with CB_En_Con unticked and CB_Update ticked, both CB_Update and the check
    // button are disabled.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Update_Lang_Page()
{
    L_Selected_Language->setText(T(304) + Q(language_in_use_));
    L_Page->setText(T(305) + QString::number(lang_page_.Show_Page()) + T(306) +
                    QString::number(lang_page_.Page_Count()));
    Btn_Previous->setVisible(lang_page_.Previous_Visible());
    Btn_Next->setVisible(lang_page_.Next_Visible());
    // Slots are numbered from 1 in TLangPage, while the label arrays start at 0.
    for (int k = 1; k <= TLangPage::Slots_Per_Page; ++k) {
        QLabel* picture = I_L[k - 1];
        QLabel* name = L_L[k - 1];
        const auto index = lang_page_.Slot_Language(k);
        // A slot with no language, such as on a last page that is not full, hides both of its
        // labels.
        if (!index) {
            picture->hide();
            name->hide();
            continue;
        }
        const std::string language = Language_Name(lang_page_.Languages()[*index]);
        name->setText(Q(language));
        name->show();
        const auto flag = Flag_Picture(ws_.Language_Dir, language);
        QPixmap pixmap;
        // A missing or unreadable flag hides only the picture; the name stays visible.
        if (!flag.empty() && Load_Picture(pixmap, flag)) {
            picture->setPixmap(pixmap);
            picture->show();
        } else {
            picture->clear();
            picture->hide();
        }
    }
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a pick; every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < TLangPage::Slots_Per_Page; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                Pick_Language(k + 1);
                // Returning true consumes the click.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSoftOptions::Pick_Language(int slot)
{
    const auto index = lang_page_.Slot_Language(slot);
    if (!index) return;
    const std::string picked = Language_Name(lang_page_.Languages()[*index]);
    // A declined confirmation changes nothing.
    if (!sink_.Confirm(Change_Language_Question(language_in_use_, picked))) return;

    language_in_use_ = picked;
    Load_Picked_Language(ws_, picked);
    // An owner who sets Change_Language takes over redrawing the texts; otherwise this dialog
    // redraws only its own captions.
    if (Change_Language)
        Change_Language();
    else
        Set_Lang();
    // Runs in both branches so that the new selected-language line is shown even when
    // Change_Language does not reach this dialog.
    Update_Lang_Page();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The request blocks the interface thread, so a wait cursor is shown meanwhile. An empty
    // Version_Check counts as no newer version.
    const bool newer = Version_Check && Version_Check();
    QApplication::restoreOverrideCursor();
    // With the default check, a failed request returns false and is shown as Up_To_Date.
    check_outcome_ = newer ? CheckOutcome::Newer : CheckOutcome::Up_To_Date;
    Show_Check_Outcome();
}

void TFSoftOptions::Show_Check_Outcome()
{
    switch (check_outcome_) {
    case CheckOutcome::None:
        LL_Check_Update->hide();
        return;
    case CheckOutcome::Newer:
        LL_Check_Update->setTextFormat(Qt::RichText);
        // Both the address and the text are HTML-escaped, so characters such as '&' or '<' cannot
        // break the link markup.
        LL_Check_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(Q(Download_Page_Url()).toHtmlEscaped(), T(314).toHtmlEscaped()));
        break;
    case CheckOutcome::Up_To_Date:
        // Plain text, so the message is not read as markup.
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(T(315));
        break;
    }
    LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick()
{
    // Only here do the dialog's choices reach the workspace; Cancel stores nothing.
    ws_.Language = language_in_use_;
    ws_.Enable_Internet = CB_En_Con->isChecked();
    ws_.Enable_Update = CB_Update->isChecked();
    ws_.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    ws_.Enable_DblClick_AutoSize = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}
