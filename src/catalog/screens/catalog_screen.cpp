/*
 * Provides the modal dialog that shows the catalog tree, filters it as the user types, shows the
 * chosen device's facts and adds description files. Each widget item keeps the address of its
 * TCatalog_Tree_Node under Node_Role, and Node_Of reads it back. Each programmatic show resets the
 * choice and filter, then Show_Catalog rebuilds the index tree, mirrors it into items and calls
 * Apply_Filter. That in turn hides items and recomputes the choice through TW_CatalogClick.
 * Selected_GSDML, Selected_Device and Selected_CategoryRef always hold the latest choice, all
 * empty when no device is chosen.
 */
#include "catalog/screens/catalog_screen.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "catalog/add_device.h"
#include "catalog/catalog_filter.h"
#include "catalog/catalog_tree.h"
#include "catalog/device_info.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {

// The item data role under which each item keeps its node's address as a quintptr.
constexpr int Node_Role = Qt::UserRole + 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

void Add_Items(const TCatalog_Tree_Node& node, QTreeWidgetItem* parent, QTreeWidget* tree, const std::array<QIcon, 2>& icons)
{
    for (const auto& child : node.Children) {
        // Top-level items go straight into the widget and deeper ones under their parent item, and
        // the widget owns them all.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, Q(child->Text));
        // Index 1 is the device icon and index 0 the group icon, matching the order of IL_Catalog.
        item->setIcon(0, icons[child->Image == TCatalog_Tree_Node::Image_Device ? 1 : 0]);
        // The stored address is valid only until the next rebuild destroys catalog_.Tree, which is
        // why Show_Catalog clears the widget first.
        item->setData(0, Node_Role, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
        Add_Items(*child, item, tree, icons);
    }
}

void Show_Items(QTreeWidgetItem* item)
{
    // Every item made by Add_Items carries a node, so Node_Of is never null here.
    item->setHidden(!TFPROFINETCatalog::Node_Of(item)->Shown);
    for (int i = 0; i < item->childCount(); ++i) Show_Items(item->child(i));
}

}  // namespace

TFPROFINETCatalog::TFPROFINETCatalog(TWorkspace& ws, TPROFINET_Catalog& catalog, MessageSink& sink, QWidget* parent)
    : QDialog(parent), ws_(ws), catalog_(catalog), sink_(sink)
{
    setObjectName(QStringLiteral("FPROFINETCatalog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    P_Title = new TitlePanel(this);
    // The folder icon is for groups and the network icon for devices, in the order Add_Items
    // indexes them.
    IL_Catalog = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_DriveNetIcon)};

    E_Find = new QLineEdit(this);
    E_Find->setObjectName(QStringLiteral("E_Find"));
    E_Find->setClearButtonEnabled(true);
    E_Find->setPlaceholderText(QStringLiteral("Find a device: name, file, vendor, order number or ident number (0x...)"));

    TW_Catalog = new QTreeWidget(this);
    TW_Catalog->setObjectName(QStringLiteral("TW_Catalog"));
    TW_Catalog->setHeaderHidden(true);
    TW_Catalog->setRootIsDecorated(false);
    TW_Catalog->setIndentation(19);
    TW_Catalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TW_Catalog->setSelectionMode(QAbstractItemView::SingleSelection);

    L_Info = new QLabel(this);
    L_Info->setObjectName(QStringLiteral("L_Info"));
    L_Info->setTextFormat(Qt::RichText);
    L_Info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Info->setWordWrap(true);
    L_Info->setFrameShape(QFrame::StyledPanel);
    L_Info->setMargin(6);
    // Leaves room for six lines of text plus the label's margin and frame.
    L_Info->setMinimumHeight(L_Info->fontMetrics().lineSpacing() * 6 + 20);

    Btn_OK = new QPushButton(this);
    Btn_Cancel = new QPushButton(this);
    Btn_AddDevice = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_AddDevice->setObjectName(QStringLiteral("Btn_AddDevice"));
    Btn_OK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_AddDevice);
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->setSpacing(6);
    body->addWidget(E_Find);
    body->addWidget(TW_Catalog, 1);
    body->addWidget(L_Info);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P_Title);
    layout->addLayout(body, 1);

    // Keyboard moves change the current item, and clicks may not, so both signals recompute the
    // choice. TW_CatalogClick reads the widget's state itself and ignores the signal arguments.
    connect(TW_Catalog, &QTreeWidget::currentItemChanged, this, &TFPROFINETCatalog::TW_CatalogClick);
    connect(TW_Catalog, &QTreeWidget::itemClicked, this, &TFPROFINETCatalog::TW_CatalogClick);
    connect(TW_Catalog, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double-click closes the dialog only when the current node is a device.
        if (Selected_GSDML) accept();
    });
    // Every keystroke filters the tree again.
    connect(E_Find, &QLineEdit::textChanged, this, &TFPROFINETCatalog::Apply_Filter);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_AddDevice, &QPushButton::clicked, this, &TFPROFINETCatalog::Btn_AddDeviceClick);

    resize(Client_Width, Client_Height);
    // Runs after every widget exists, since it sets their texts.
    Set_Lang();
}

const TCatalog_Tree_Node* TFPROFINETCatalog::Node_Of(const QTreeWidgetItem* item)
{
    // Reads back the address stored by Add_Items; a null item gives null.
    return item ? reinterpret_cast<const TCatalog_Tree_Node*>(item->data(0, Node_Role).value<quintptr>()) : nullptr;
}

void TFPROFINETCatalog::Set_Lang()
{
    setWindowTitle(T(1300));
    P_Title->Set_Subtitle(T(1301));
    Btn_OK->setText(T(1302));
    Btn_OK->setToolTip(T(1303));
    Btn_Cancel->setText(T(1304));
    Btn_Cancel->setToolTip(T(1305));
    Btn_AddDevice->setText(T(1306));
    Btn_AddDevice->setToolTip(T(1307));
}

void TFPROFINETCatalog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, so only a show by the program resets the dialog.
    if (!event->spontaneous()) FormShow();
}

void TFPROFINETCatalog::FormShow()
{
    // All three cleared, so a stale category never travels with an empty choice.
    Selected_GSDML = nullptr;
    Selected_Device.clear();
    Selected_CategoryRef.clear();
    // Signals are blocked so clearing the text does not filter the old tree; Show_Catalog filters
    // the new one anyway.
    E_Find->blockSignals(true);
    E_Find->clear();
    E_Find->blockSignals(false);
    Show_Catalog();
    TW_Catalog->setFocus();
}

void TFPROFINETCatalog::Show_Catalog()
{
    // The widget is cleared before ::Show_Catalog destroys the nodes its items point to. Signals
    // are blocked so TW_CatalogClick does not run while items are being removed.
    TW_Catalog->blockSignals(true);
    TW_Catalog->clear();
    TW_Catalog->blockSignals(false);
    ::Show_Catalog(catalog_);
    Add_Items(catalog_.Tree, nullptr, TW_Catalog, IL_Catalog);
    // New nodes start shown, but the filter text can be non-empty (after a device is added), so
    // the filter is applied again.
    Apply_Filter();
}

void TFPROFINETCatalog::Apply_Filter()
{
    Filter_Catalog_Tree(catalog_.Tree, E_Find->text().toStdString());
    for (int i = 0; i < TW_Catalog->topLevelItemCount(); ++i) Show_Items(TW_Catalog->topLevelItem(i));
    // Expanding everything keeps every match in sight.
    TW_Catalog->expandAll();
    // A device the filter hides cannot stay chosen.
    QTreeWidgetItem* current = TW_Catalog->currentItem();
    // Walks the current item and its ancestors; if any of them is hidden, the current item is
    // cleared.
    for (QTreeWidgetItem* up = current; up; up = up->parent())
        if (up->isHidden()) {
            TW_Catalog->setCurrentItem(nullptr);
            break;
        }
    // Runs in every case so the choice and the info panel follow the filter.
    TW_CatalogClick();
}

void TFPROFINETCatalog::TW_CatalogClick()
{
    // The current item must also be selected; a cleared or deselected current item gives no
    // choice.
    const TCatalog_Tree_Node* node = TW_Catalog->currentItem() && TW_Catalog->currentItem()->isSelected()
                                         ? Node_Of(TW_Catalog->currentItem())
                                         : nullptr;
    const TCatalog_Choice choice = Choose_Device(catalog_, node);
    Selected_GSDML = choice.Selected_GSDML;
    Selected_Device = choice.Selected_Device;
    Selected_CategoryRef = choice.Selected_CategoryRef;
    // A group node gives the empty choice, so the panel is cleared for it.
    Show_Info(Selected_GSDML ? node : nullptr);
}

void TFPROFINETCatalog::Show_Info(const TCatalog_Tree_Node* node)
{
    if (!node) {
        L_Info->clear();
        return;
    }
    const TCatalog_Device_Info info = Device_Info(*node);
    const auto row = [](const char* label, const std::string& value) {
        return QStringLiteral("<tr><td style='padding-right:12px'><b>%1</b></td><td>%2</td></tr>")
            .arg(QString::fromLatin1(label), Q(value).toHtmlEscaped());
    };
    L_Info->setText(QStringLiteral("<table>") + row("Vendor", info.Vendor) + row("Order number", info.Order_Number) +
                    row("Description", info.Info_Text) +
                    row("Vendor / device ident", info.Vendor_Ident + " / " + info.Device_Ident) +
                    row("Schema version", info.Schema_Version) + row("File", info.File_Name) + QStringLiteral("</table>"));
}

QString TFPROFINETCatalog::Open_Dialog()
{
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("GSDML File (*.xml);;All File (*.*)"));
}

void TFPROFINETCatalog::Btn_AddDeviceClick()
{
    // Choose_File, when set, replaces the file dialog. An empty result means the user cancelled.
    const QString file = Choose_File ? Choose_File() : Open_Dialog();
    if (file.isEmpty()) return;
    const TAdd_Device_Result result =
        Add_Device(QFile::encodeName(file).toStdString(), ws_.Catalog_Dir, catalog_,
                   [this] { return sink_.Confirm(Overwrite_Question); });
    // A failed copy is reported, and only a successful add rebuilds the tree; any other outcome
    // changes nothing on screen.
    if (result.Outcome == TAdd_Device_Outcome::Copy_Failed) sink_.Error(result.Error);
    if (result.Outcome == TAdd_Device_Outcome::Added) Show_Catalog();
}
