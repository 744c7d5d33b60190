#pragma once
// The SNMP access editor: the read table (values offered to managers and sent as traps) and the
// write table (values managers may write), 256 rows each, on two pages.
#include <filesystem>
#include <string>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "common/message_sink.h"
#include "image/snmp_io_lookup.h"
#include "shell/workspace.h"
#include "snmp/snmp_rows.h"

class QtGrid;
class TitlePanel;

class TFSNMP_Trap_Access : public QDialog {
    Q_OBJECT
public:
    TFSNMP_Trap_Access(TWorkspace& ws, MessageSink& sink, QWidget* parent = nullptr);

    // Applies every caption, header and hint from the text table.
    void Set_Lang();

    // Fills both grids from the project's SNMP_Trap.xml (empty tables without one).
    void Load_SNMP_Trap(const std::filesystem::path& project_dir);
    // Writes both grids' used rows to the project's SNMP_Trap.xml; empty on success, else the message.
    std::string Save_SNMP_Trap(const std::filesystem::path& project_dir);
    // The editor's check on OK: shows the first failure and answers false.
    bool Controllo_dati();

    // The grid of the visible page and its kind.
    QtGrid& Current_Grid() const;
    TSNMP_Table_Kind Current_Kind() const;
    // The read-only column after the stored ones: what each row's bytes are in the I/O map of
    // the saved network file.
    int Where_Column(TSNMP_Table_Kind kind) const;
    // The I/O map read when the editor was shown.
    const TIO_Lookup& IO_Lookup() const { return io_lookup_; }

    TitlePanel* P_Title;
    QTabWidget* PC_SNMP;
    QWidget* TS_SNMP_Read;
    QWidget* TS_SNMP_Write;
    QtGrid* ASG_SNMP_Read;
    QtGrid* ASG_SNMP_Write;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DeleteRow;
    QPushButton* Btn_InsertRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    QPushButton* Btn_PickFromMap;
    QLabel* L_Where = nullptr;  // where the current row of the visible table points, in full

    bool Do_Copy_In_Read = false;
    bool Do_Copy_In_Write = false;
    QStringList Hint_SNMP_Read;   // column hints from column 1
    QStringList Hint_SNMP_Write;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Btn_OKClick();
    void Btn_DeleteRowClick();
    void Btn_InsertRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_PickFromMapClick();
    void Show_Grid_Menu(QtGrid& grid, const QPoint& at);
    void Update_Where(TSNMP_Table_Kind kind, int row);
    void Show_Current_Where();
    void Set_Up_Grid(QtGrid& grid, TSNMP_Table_Kind kind);
    QtGrid& Grid(TSNMP_Table_Kind kind) const;
    TSNMP_Tables Grid_Tables() const;

    TWorkspace& ws_;
    MessageSink& sink_;
    // Set when the file on disk did not load whole (unusable, or rows past the table size):
    // OK asks before replacing it. Says why.
    std::string partial_load_;
    TIO_Lookup io_lookup_;
    std::string io_map_error_;  // why the saved network file gives no map
    bool loading_ = false;      // the where column is filled once the grids are
};
