#pragma once
// The device catalog screen: the installed descriptions as a tree down to their devices, a field
// to find a device, the facts of the chosen one, and the way to install a further description.
#include <array>
#include <functional>
#include <string>

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>

#include "catalog/catalog.h"
#include "common/message_sink.h"
#include "shell/workspace.h"

class TitlePanel;

class TFPROFINETCatalog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 800;
    static constexpr int Client_Height = 500;

    // `catalog` is the run's catalog; the screen reads it and adds to it (never while it loads).
    TFPROFINETCatalog(TWorkspace& ws, TPROFINET_Catalog& catalog, MessageSink& sink, QWidget* parent = nullptr);

    // Applies the texts from the table. Runs once, at creation.
    void Set_Lang();
    // Rebuilds the tree from the catalog, then applies the filter field.
    void Show_Catalog();

    // The add-device file dialog: the chosen file, or empty when cancelled. Tests replace it.
    std::function<QString()> Choose_File;

    // The choice, read after the screen closed with OK.
    const TGSDML* Selected_GSDML = nullptr;
    std::string Selected_Device;
    std::string Selected_CategoryRef;

    // Pictures of the tree by image index: grouping nodes, devices.
    std::array<QIcon, 2> IL_Catalog;

    TitlePanel* P_Title;
    QLineEdit* E_Find;
    QTreeWidget* TW_Catalog;
    QLabel* L_Info;  // facts of the chosen device
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_AddDevice;

    // The plain tree node an item of TW_Catalog stands for.
    static const TCatalog_Tree_Node* Node_Of(const QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TW_CatalogClick();
    void Btn_AddDeviceClick();
    void Apply_Filter();
    void Show_Info(const TCatalog_Tree_Node* node);
    QString Open_Dialog();

    TWorkspace& ws_;
    TPROFINET_Catalog& catalog_;
    MessageSink& sink_;
};
