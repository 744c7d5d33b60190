/*
 * Builds a modal dialog whose scrolling area holds two collapsible panels of form rows, one for
 * the controller side and one for the agent side. Each explicit show loads the workspace file into
 * the fields through Fill_Fields and clears Is_Change. OK reads the fields back with Read_Fields,
 * checks them with Controllo_Dati and saves them with Save_ParGen before accepting, while Cancel
 * and Escape ask before dropping changes. Move_GroupBoxs hides the v3 rows as the version and
 * security level require. An event filter makes "." jump along each side's octet edits and turns
 * the wheel anywhere in the panels into whole-line scrolling of the area.
 */
#include "pargen/screens/pargen_editor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "pargen/pargen_checks.h"
#include "widgets/collapsible_panel.h"
#include "widgets/editor_frame.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {

// The dialog's width is fixed to this in the constructor; only its height may change.
constexpr int Client_Width = 460;
constexpr int Initial_Client_Height = 700;
// Fixed width of each octet edit; AllNonFixedFieldsGrow in Make_Form leaves it at this size while
// the other fields widen.
constexpr int Octet_Width = 44;
constexpr int Wheel_Notch = 120;  // angle delta of one wheel notch

// Lower-cases everything typed or pasted, as names of station must be.
class Lower_Case_Validator : public QValidator {
public:
    using QValidator::QValidator;
    // Never rejects input: whatever arrives is replaced by its lower-case form and accepted, and
    // the cursor is clamped to the new length so it never points past the end.
    State validate(QString& input, int& pos) const override
    {
        input = input.toLower();
        pos = std::min(pos, static_cast<int>(input.size()));
        return Acceptable;
    }
};

// A max_length of 0 keeps QLineEdit's own limit. The validator is parented to the edit, so it is
// destroyed with it.
QLineEdit* Make_Edit(QWidget* parent, const char* name, int max_length = 0, bool lower_case = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (max_length > 0) edit->setMaxLength(max_length);
    if (lower_case) edit->setValidator(new Lower_Case_Validator(edit));
    return edit;
}

// Four octet edits in a row, separated by "." labels.
QWidget* Make_Octet_Row(QWidget* parent, const char* name, TFParGen::TOctet_Edits& edits)
{
    // The four edits are stored in the caller's array, so `edits` must be the member that later
    // code reads.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), row));
        // Object names add 1 to 4 to `name`, e.g. "E_SNMP_Agent_IP" gives "E_SNMP_Agent_IP1" to
        // "E_SNMP_Agent_IP4".
        edits[i] = Make_Edit(row, (std::string(name) + std::to_string(i + 1)).c_str());
        edits[i]->setFixedWidth(Octet_Width);
        edits[i]->setAlignment(Qt::AlignRight);
        layout->addWidget(edits[i]);
    }
    // The stretch keeps the four edits packed at the left of the row.
    layout->addStretch(1);
    return row;
}

QFormLayout* Make_Form(QWidget* body)
{
    auto* form = new QFormLayout(body);
    form->setContentsMargins(10, 8, 10, 10);  // the panel ends this margin below its last visible row
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Text fields widen with the panel, while the fixed-width octet edits keep their size.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Labels stay beside their fields instead of wrapping above them at the fixed dialog width.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

// Text for a field: cut to what the field can hold (never inside a surrogate pair), in lower
// case where the field forces it.
QString Field_Text(const QLineEdit* edit, const std::string& value)
{
    QString text = QString::fromStdString(value);
    // Runs the field's validator because QLineEdit::setText does not, so a loaded name gets the
    // same lower case as a typed one.
    if (edit->validator()) {
        int pos = 0;
        edit->validator()->validate(text, pos);
    }
    qsizetype keep = edit->maxLength();
    if (text.size() > keep) {
        // Cutting between the halves of a surrogate pair would leave half a character: with a
        // limit of 15 and a high surrogate at index 14, keep drops to 14 and the whole pair is
        // left out.
        if (keep > 0 && text[keep - 1].isHighSurrogate()) --keep;
        text.truncate(keep);
    }
    return text;
}

void Put(QLineEdit* edit, const std::string& value) { edit->setText(Field_Text(edit, value)); }
void Put(const TFParGen::TOctet_Edits& edits, const TOctets& values)
{
    // Value i goes to edit i, for i from 0 to 3.
    for (size_t i = 0; i < 4; ++i) Put(edits[i], values[i]);
}
std::string Get(const QLineEdit* edit) { return edit->text().toStdString(); }
TOctets Get(const TFParGen::TOctet_Edits& edits)
{
    return {Get(edits[0]), Get(edits[1]), Get(edits[2]), Get(edits[3])};
}

void Set_Octet_Hints(const TFParGen::TOctet_Edits& edits, int first_text)
{
    // Tooltips come from four consecutive text indices starting at first_text: 407 gives 407, 408,
    // 409 and 410.
    for (size_t i = 0; i < 4; ++i) edits[i]->setToolTip(T(first_text + static_cast<int>(i)));
}

}  // namespace

TFParGen::TFParGen(TWorkspace& ws, MessageSink& sink, QWidget* parent) : QDialog(parent), ws_(ws), sink_(sink)
{
    setObjectName(QStringLiteral("FParGen"));
    // With CustomizeWindowHint only the listed title and close button appear, so there is no
    // minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    P_Title = new TitlePanel(this);

    P_Panels = new QScrollArea(this);
    P_Panels->setObjectName(QStringLiteral("P_Panels"));
    // The inner widget follows the viewport's width; horizontal scrolling is off since the dialog
    // width is fixed.
    P_Panels->setWidgetResizable(true);
    P_Panels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    P_Panels->setFrameShape(QFrame::NoFrame);
    auto* panels = new QWidget(P_Panels);
    auto* panels_layout = new QVBoxLayout(panels);
    panels_layout->setContentsMargins(0, 0, 0, 6);  // the frame gives the sides
    panels_layout->setSpacing(6);

    // Controller side.
    P_PROFINET_Master = new TCollapsible_Panel(panels);
    P_PROFINET_Master->setObjectName(QStringLiteral("P_PROFINET_Master"));
    QWidget* mb = P_PROFINET_Master->Body();
    QFormLayout* mf = Make_Form(mb);
    L_PROFINET_Master_IP = new QLabel(mb);
    mf->addRow(L_PROFINET_Master_IP, Make_Octet_Row(mb, "E_PROFINET_Master_IP", E_PROFINET_Master_IP));
    L_PROFINET_Master_SM = new QLabel(mb);
    mf->addRow(L_PROFINET_Master_SM, Make_Octet_Row(mb, "E_PROFINET_Master_SM", E_PROFINET_Master_SM));
    CB_PROFINET_Master_GAT = new QCheckBox(mb);
    CB_PROFINET_Master_GAT->setObjectName(QStringLiteral("CB_PROFINET_Master_GAT"));
    mf->addRow(CB_PROFINET_Master_GAT, Make_Octet_Row(mb, "E_PROFINET_Master_GAT", E_PROFINET_Master_GAT));
    L_PROFINET_Master_NameStation = new QLabel(mb);
    E_PROFINET_Master_NameStation = Make_Edit(mb, "E_PROFINET_Master_NameStation", 15, true);
    mf->addRow(L_PROFINET_Master_NameStation, E_PROFINET_Master_NameStation);

    // Agent side.
    P_SNMP_Agent = new TCollapsible_Panel(panels);
    P_SNMP_Agent->setObjectName(QStringLiteral("P_SNMP_Agent"));
    QWidget* ab = P_SNMP_Agent->Body();
    // The agent form is kept in agent_form_ because Move_GroupBoxs shows and hides its v3 rows.
    QFormLayout* af = agent_form_ = Make_Form(ab);
    L_SNMP_Agent_IP = new QLabel(ab);
    af->addRow(L_SNMP_Agent_IP, Make_Octet_Row(ab, "E_SNMP_Agent_IP", E_SNMP_Agent_IP));
    L_SNMP_Agent_SM = new QLabel(ab);
    af->addRow(L_SNMP_Agent_SM, Make_Octet_Row(ab, "E_SNMP_Agent_SM", E_SNMP_Agent_SM));
    CB_SNMP_Agent_GAT = new QCheckBox(ab);
    CB_SNMP_Agent_GAT->setObjectName(QStringLiteral("CB_SNMP_Agent_GAT"));
    af->addRow(CB_SNMP_Agent_GAT, Make_Octet_Row(ab, "E_SNMP_Agent_GAT", E_SNMP_Agent_GAT));
    L_SNMP_Agent_NameStation = new QLabel(ab);
    E_SNMP_Agent_NameStation = Make_Edit(ab, "E_SNMP_Agent_NameStation", 15, true);
    af->addRow(L_SNMP_Agent_NameStation, E_SNMP_Agent_NameStation);
    L_SNMP_Agent_Contact = new QLabel(ab);
    E_SNMP_Agent_Contact = Make_Edit(ab, "E_SNMP_Agent_Contact", 16);
    af->addRow(L_SNMP_Agent_Contact, E_SNMP_Agent_Contact);
    L_SNMP_Agent_Location = new QLabel(ab);
    E_SNMP_Agent_Location = Make_Edit(ab, "E_SNMP_Agent_Location", 16);
    af->addRow(L_SNMP_Agent_Location, E_SNMP_Agent_Location);

    L_SNMP_Agent_Version = new QLabel(ab);
    auto* versions = new QWidget(ab);
    auto* versions_layout = new QHBoxLayout(versions);
    versions_layout->setContentsMargins(0, 0, 0, 0);
    // Pointers to the three members let one loop create the boxes "1", "2" and "3" and store each
    // in its own member.
    QCheckBox** version_boxes[] = {&CB_SNMP_Agent_Version1, &CB_SNMP_Agent_Version2, &CB_SNMP_Agent_Version3};
    for (int i = 0; i < 3; ++i) {
        auto* box = *version_boxes[i] = new QCheckBox(QString::number(i + 1), versions);
        box->setObjectName(QStringLiteral("CB_SNMP_Agent_Version%1").arg(i + 1));
        versions_layout->addWidget(box);
    }
    versions_layout->addStretch(1);
    af->addRow(L_SNMP_Agent_Version, versions);

    // Items are added in the given order, so an item's index is the enum value that Fill_Fields
    // and Read_Fields cast to and from it.
    const auto make_combo = [&](const char* name, std::initializer_list<const char*> items) {
        auto* combo = new QComboBox(ab);
        combo->setObjectName(QString::fromLatin1(name));
        for (const char* item : items) combo->addItem(QString::fromLatin1(item));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return combo;
    };
    L_SNMP_Agent_User = new QLabel(ab);
    E_SNMP_Agent_User = Make_Edit(ab, "E_SNMP_Agent_User", 19);
    af->addRow(L_SNMP_Agent_User, E_SNMP_Agent_User);
    L_SNMP_Agent_SecurityLevel = new QLabel(ab);
    CB_SNMP_Agent_SecurityLevel = make_combo("CB_SNMP_Agent_SecurityLevel",
                                             {Security_Level_Texts[0], Security_Level_Texts[1], Security_Level_Texts[2]});
    af->addRow(L_SNMP_Agent_SecurityLevel, CB_SNMP_Agent_SecurityLevel);
    L_SNMP_Agent_Authority = new QLabel(ab);
    E_SNMP_Agent_Authority = Make_Edit(ab, "E_SNMP_Agent_Authority", 15);
    af->addRow(L_SNMP_Agent_Authority, E_SNMP_Agent_Authority);
    L_SNMP_Agent_AuthorityMode = new QLabel(ab);
    CB_SNMP_Agent_AuthorityMode = make_combo("CB_SNMP_Agent_AuthorityMode", {Auth_Mode_Texts[0], Auth_Mode_Texts[1]});
    af->addRow(L_SNMP_Agent_AuthorityMode, CB_SNMP_Agent_AuthorityMode);
    L_SNMP_Agent_Privacy = new QLabel(ab);
    E_SNMP_Agent_Privacy = Make_Edit(ab, "E_SNMP_Agent_Privacy", 15);
    af->addRow(L_SNMP_Agent_Privacy, E_SNMP_Agent_Privacy);
    L_SNMP_Agent_PrivacyMode = new QLabel(ab);
    CB_SNMP_Agent_PrivacyMode = make_combo("CB_SNMP_Agent_PrivacyMode", {Privacy_Mode_Texts[0], Privacy_Mode_Texts[1]});
    af->addRow(L_SNMP_Agent_PrivacyMode, CB_SNMP_Agent_PrivacyMode);

    panels_layout->addWidget(P_PROFINET_Master);
    panels_layout->addWidget(P_SNMP_Agent);
    panels_layout->addStretch(1);
    P_Panels->setWidget(panels);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // A QDialog clicks its default or auto-default button on Enter; with both off for both
    // buttons, Enter in a field neither saves nor closes.
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        button->setAutoDefault(false);  // Enter means nothing here
        button->setDefault(false);
    }
    auto* body = new QVBoxLayout;
    body->addWidget(P_Panels);
    Frame_Editor(this, P_Title, body, Button_Row({}, {Btn_OK, Btn_Cancel}));

    // "." order of each side, and the keys and wheel routed through eventFilter.
    for (size_t i = 0; i < 4; ++i) {
        // IP, SM and GAT follow each other in one list per side, so "." in the fourth IP edit
        // moves to the first SM edit.
        master_octets_[i] = E_PROFINET_Master_IP[i];
        master_octets_[4 + i] = E_PROFINET_Master_SM[i];
        master_octets_[8 + i] = E_PROFINET_Master_GAT[i];
        agent_octets_[i] = E_SNMP_Agent_IP[i];
        agent_octets_[4 + i] = E_SNMP_Agent_SM[i];
        agent_octets_[8 + i] = E_SNMP_Agent_GAT[i];
    }
    for (QLineEdit* edit : master_octets_) edit->installEventFilter(this);
    for (QLineEdit* edit : agent_octets_) edit->installEventFilter(this);
    P_Panels->viewport()->installEventFilter(this);
    // findChildren runs now, so only widgets created before this line get the filter; the viewport
    // and the panels widget get it too, so the wheel is caught wherever it lands in the area.
    for (QWidget* child : panels->findChildren<QWidget*>()) child->installEventFilter(this);
    panels->installEventFilter(this);

    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);
    // Toggling version 3 or changing the security level shows or hides the v3 rows at once.
    connect(CB_SNMP_Agent_Version3, &QCheckBox::toggled, this, &TFParGen::Move_GroupBoxs);
    connect(CB_SNMP_Agent_SecurityLevel, &QComboBox::currentIndexChanged, this, &TFParGen::Move_GroupBoxs);
    // Called after every field exists, since Watch_Changes finds them by searching the panels.
    Watch_Changes();

    setFixedWidth(Client_Width);
    resize(Client_Width, Initial_Client_Height);
    Set_Lang();
    // Before any load, version 3 is unchecked, so the v3 rows start hidden.
    Move_GroupBoxs();
}

void TFParGen::Watch_Changes()
{
    // Every change sets Is_Change, including changes made by code; FormShow clears it after
    // filling the fields for that reason.
    const auto changed = [this] { Is_Change = true; };
    for (QLineEdit* edit : P_Panels->widget()->findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, changed);
    for (QComboBox* combo : P_Panels->widget()->findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    for (QCheckBox* box : P_Panels->widget()->findChildren<QCheckBox*>()) connect(box, &QCheckBox::toggled, this, changed);
}

void TFParGen::Set_Lang()
{
    setWindowTitle(T(400));
    P_Title->Set_Subtitle(T(401));
    Btn_OK->setText(T(402));
    Btn_OK->setToolTip(T(404));
    Btn_Cancel->setText(T(403));
    Btn_Cancel->setToolTip(T(405));

    // Panel captions are numbered "1. " and "2. " ahead of the table text.
    P_PROFINET_Master->Set_Caption(QStringLiteral("1. ") + T(406));
    L_PROFINET_Master_IP->setText(T(411));
    Set_Octet_Hints(E_PROFINET_Master_IP, 407);
    L_PROFINET_Master_SM->setText(T(416));
    Set_Octet_Hints(E_PROFINET_Master_SM, 412);
    CB_PROFINET_Master_GAT->setText(T(417));
    CB_PROFINET_Master_GAT->setToolTip(T(418));
    Set_Octet_Hints(E_PROFINET_Master_GAT, 419);
    L_PROFINET_Master_NameStation->setText(T(423));
    E_PROFINET_Master_NameStation->setToolTip(T(424));

    P_SNMP_Agent->Set_Caption(QStringLiteral("2. ") + T(584));
    L_SNMP_Agent_IP->setText(T(585));
    Set_Octet_Hints(E_SNMP_Agent_IP, 586);
    L_SNMP_Agent_SM->setText(T(590));
    Set_Octet_Hints(E_SNMP_Agent_SM, 591);
    CB_SNMP_Agent_GAT->setText(T(595));
    CB_SNMP_Agent_GAT->setToolTip(T(596));
    Set_Octet_Hints(E_SNMP_Agent_GAT, 597);
    L_SNMP_Agent_NameStation->setText(T(601));
    E_SNMP_Agent_NameStation->setToolTip(T(602));
    L_SNMP_Agent_Contact->setText(T(603));
    E_SNMP_Agent_Contact->setToolTip(T(604));
    L_SNMP_Agent_Location->setText(T(605));
    E_SNMP_Agent_Location->setToolTip(T(606));
    L_SNMP_Agent_Version->setText(T(607));
    CB_SNMP_Agent_Version1->setToolTip(T(608));
    CB_SNMP_Agent_Version2->setToolTip(T(609));
    CB_SNMP_Agent_Version3->setToolTip(T(610));
    L_SNMP_Agent_User->setText(T(611));
    E_SNMP_Agent_User->setToolTip(T(612));
    L_SNMP_Agent_SecurityLevel->setText(T(613));
    CB_SNMP_Agent_SecurityLevel->setToolTip(T(614));
    L_SNMP_Agent_Authority->setText(T(615));
    E_SNMP_Agent_Authority->setToolTip(T(616));
    L_SNMP_Agent_AuthorityMode->setText(T(617));
    CB_SNMP_Agent_AuthorityMode->setToolTip(T(618));
    L_SNMP_Agent_Privacy->setText(T(619));
    E_SNMP_Agent_Privacy->setToolTip(T(620));
    L_SNMP_Agent_PrivacyMode->setText(T(621));
    CB_SNMP_Agent_PrivacyMode->setToolTip(T(622));
}

void TFParGen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every explicit show reloads from the file, so edits left from a previous showing are
    // replaced.
    if (!event->spontaneous()) FormShow();  // not when coming back from minimised
}

void TFParGen::FormShow()
{
    const TParGen_Load_Result loaded = Load_ParGen(ws_.File_ParGen);
    Fill_Fields(loaded.Data);
    // Must follow Fill_Fields: filling fires the change signals connected in Watch_Changes, which
    // would otherwise leave the flag set with nothing edited.
    Is_Change = false;
    // Applied again so the rows match the loaded version and level even when no signal fired
    // because a value was unchanged.
    Move_GroupBoxs();
    P_Panels->verticalScrollBar()->setValue(0);
    // A partial notch left over from the last showing would otherwise add to the first wheel turn.
    wheel_rest_ = 0;
    // Centres the dialog on the available area of its screen; without a screen it stays where it
    // is.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    E_PROFINET_Master_IP[0]->setFocus(Qt::TabFocusReason);

    // Reported once the editor is on screen; it then shows the defaults.
    if (loaded.Status == TParGen_Load_Status::Malformed)
        QMetaObject::invokeMethod(this, [this, message = loaded.Message] { sink_.Error(message); }, Qt::QueuedConnection);
}

void TFParGen::Fill_Fields(const TParGen_Data& d)
{
    // Each Put shortens and lower-cases as Field_Text does, so a value too long for its field is
    // cut here, not rejected.
    Put(E_PROFINET_Master_IP, d.FPROFINET_Master_IP);
    Put(E_PROFINET_Master_SM, d.FPROFINET_Master_SM);
    Put(E_PROFINET_Master_GAT, d.FPROFINET_Master_GAT);
    CB_PROFINET_Master_GAT->setChecked(d.FPROFINET_Master_EN_GAT);
    Put(E_PROFINET_Master_NameStation, d.FPROFINET_Master_Name_Station);

    Put(E_SNMP_Agent_IP, d.FSNMP_Agent_IP);
    Put(E_SNMP_Agent_SM, d.FSNMP_Agent_SM);
    Put(E_SNMP_Agent_GAT, d.FSNMP_Agent_GAT);
    CB_SNMP_Agent_GAT->setChecked(d.FSNMP_Agent_EN_GAT);
    Put(E_SNMP_Agent_NameStation, d.FSNMP_Agent_Name_Station);
    Put(E_SNMP_Agent_Contact, d.FSNMP_Agent_Contact);
    Put(E_SNMP_Agent_Location, d.FSNMP_Agent_Location);
    CB_SNMP_Agent_Version1->setChecked(d.FSNMP_Agent_Version1);
    CB_SNMP_Agent_Version2->setChecked(d.FSNMP_Agent_Version2);
    CB_SNMP_Agent_Version3->setChecked(d.FSNMP_Agent_Version3);
    Put(E_SNMP_Agent_User, d.FSNMP_Agent_User);
    CB_SNMP_Agent_SecurityLevel->setCurrentIndex(static_cast<int>(d.FSNMP_Agent_Security_Level));
    Put(E_SNMP_Agent_Authority, d.FSNMP_Agent_Authority);
    CB_SNMP_Agent_AuthorityMode->setCurrentIndex(static_cast<int>(d.FSNMP_Agent_Authority_Mode));
    Put(E_SNMP_Agent_Privacy, d.FSNMP_Agent_Privacy);
    CB_SNMP_Agent_PrivacyMode->setCurrentIndex(static_cast<int>(d.FSNMP_Agent_Privacy_Mode));
}

TParGen_Data TFParGen::Read_Fields() const
{
    // Every field is read whether or not its row is visible, so hidden v3 values are saved too.
    TParGen_Data d;
    d.FPROFINET_Master_IP = Get(E_PROFINET_Master_IP);
    d.FPROFINET_Master_SM = Get(E_PROFINET_Master_SM);
    d.FPROFINET_Master_GAT = Get(E_PROFINET_Master_GAT);
    d.FPROFINET_Master_EN_GAT = CB_PROFINET_Master_GAT->isChecked();
    d.FPROFINET_Master_Name_Station = Get(E_PROFINET_Master_NameStation);

    d.FSNMP_Agent_IP = Get(E_SNMP_Agent_IP);
    d.FSNMP_Agent_SM = Get(E_SNMP_Agent_SM);
    d.FSNMP_Agent_GAT = Get(E_SNMP_Agent_GAT);
    d.FSNMP_Agent_EN_GAT = CB_SNMP_Agent_GAT->isChecked();
    d.FSNMP_Agent_Name_Station = Get(E_SNMP_Agent_NameStation);
    d.FSNMP_Agent_Contact = Get(E_SNMP_Agent_Contact);
    d.FSNMP_Agent_Location = Get(E_SNMP_Agent_Location);
    d.FSNMP_Agent_Version1 = CB_SNMP_Agent_Version1->isChecked();
    d.FSNMP_Agent_Version2 = CB_SNMP_Agent_Version2->isChecked();
    d.FSNMP_Agent_Version3 = CB_SNMP_Agent_Version3->isChecked();
    d.FSNMP_Agent_User = Get(E_SNMP_Agent_User);
    // currentIndex is -1 for an empty combo or one with no selection; std::max turns that into the
    // first enum value.
    d.FSNMP_Agent_Security_Level = static_cast<TSecurity_Level>(std::max(0, CB_SNMP_Agent_SecurityLevel->currentIndex()));
    d.FSNMP_Agent_Authority = Get(E_SNMP_Agent_Authority);
    d.FSNMP_Agent_Authority_Mode = static_cast<TAuth_Mode>(std::max(0, CB_SNMP_Agent_AuthorityMode->currentIndex()));
    d.FSNMP_Agent_Privacy = Get(E_SNMP_Agent_Privacy);
    d.FSNMP_Agent_Privacy_Mode = static_cast<TPrivacy_Mode>(std::max(0, CB_SNMP_Agent_PrivacyMode->currentIndex()));
    return d;
}

void TFParGen::Move_GroupBoxs()
{
    // The level is the combo index: 0 shows only user and security level, 1 adds the authority
    // rows, 2 adds the privacy rows as well. With version 3 checked at level 1, four rows show and
    // the two privacy rows are hidden; with version 3 unchecked, all six are hidden whatever the
    // level.
    const bool v3 = CB_SNMP_Agent_Version3->isChecked();
    const int level = CB_SNMP_Agent_SecurityLevel->currentIndex();
    agent_form_->setRowVisible(E_SNMP_Agent_User, v3);
    agent_form_->setRowVisible(CB_SNMP_Agent_SecurityLevel, v3);
    agent_form_->setRowVisible(E_SNMP_Agent_Authority, v3 && level >= 1);
    agent_form_->setRowVisible(CB_SNMP_Agent_AuthorityMode, v3 && level >= 1);
    agent_form_->setRowVisible(E_SNMP_Agent_Privacy, v3 && level == 2);
    agent_form_->setRowVisible(CB_SNMP_Agent_PrivacyMode, v3 && level == 2);
}

void TFParGen::Btn_OKClick()
{
    // The check comes before the save; on either failure the message goes to the sink and the
    // dialog stays open with the user's input.
    const TParGen_Data data = Read_Fields();
    if (const auto failure = Controllo_Dati(data)) {
        sink_.Error(Text(failure->Text_Index) + failure->Suffix);
        return;
    }
    // An empty string from Save_ParGen means the save succeeded.
    if (const std::string error = Save_ParGen(ws_.File_ParGen, data); !error.empty()) {
        sink_.Error(error);
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // Without changes it closes at once; with changes it closes only when Confirm returns true.
    if (Is_Change && !sink_.Confirm(Text(469))) return;
    reject();
}

void TFParGen::keyPressEvent(QKeyEvent* event)
{
    // Escape is Cancel, so typed changes are never dropped without the question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_CancelClick();
        return;
    }
    // Every other key, and Escape with a modifier, keeps QDialog's handling.
    QDialog::keyPressEvent(event);
}

bool TFParGen::Octet_Key_Press(QLineEdit* edit)
{
    // Looks the edit up in both sides' lists; an edit outside them returns false, so "." is typed
    // normally into the name and text fields.
    for (const auto* side : {&master_octets_, &agent_octets_}) {
        const auto it = std::find(side->begin(), side->end(), edit);
        if (it == side->end()) continue;
        // The "." is consumed even when focus stays: at the last gateway edit, or when the next
        // edit is hidden or disabled.
        if (it + 1 != side->end()) {
            QLineEdit* next = *(it + 1);
            if (next->isVisible() && next->isEnabled()) next->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return false;
}

bool TFParGen::Panels_Wheel(QWheelEvent* event)
{
    const int lines_per_notch = QApplication::wheelScrollLines();
    // Zero or fewer lines per notch means the wheel does not scroll; the event is still consumed
    // so nothing else acts on it.
    if (lines_per_notch < 1) return true;
    wheel_rest_ += event->angleDelta().y();
    // Movement adds up until whole notches are reached: three touchpad events of 40 make 120, one
    // notch. Integer division rounds towards zero, so -200 gives -1 notch and keeps -80.
    const int notches = wheel_rest_ / Wheel_Notch;
    wheel_rest_ -= notches * Wheel_Notch;
    QScrollBar* bar = P_Panels->verticalScrollBar();
    // A turn towards the user (negative delta) scrolls down.
    const auto action = notches < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    // Each notch steps the bar by wheelScrollLines single steps, e.g. 3 lines a notch and 2
    // notches give 6 steps.
    for (int line = 0; line < std::abs(notches) * lines_per_notch; ++line) bar->triggerAction(action);
    // Returning true keeps the wheel from the widget under the cursor, so turning it over a
    // drop-down scrolls the area instead of changing that drop-down's value.
    return true;
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Matches the typed text, so any key that produces "." counts, whatever its modifiers.
        if (key->text() == QStringLiteral(".")) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && Octet_Key_Press(edit)) return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A drop-down's open list is a window of its own, outside the panel area.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Horizontal-only wheel movement is passed on unchanged.
        if (wheel->angleDelta().y() != 0 && widget && widget->window() == this) return Panels_Wheel(wheel);
    }
    return QDialog::eventFilter(watched, event);
}
