#pragma once
// The list the SNMP editor's "Pick from Map" shows: the configured submodules with data in the
// table's area, one line each, sortable by any column. The chosen line fills the editor's row.
#include <optional>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "image/io_map.h"
#include "snmp/snmp_rows.h"

class TFIO_Map_Pick : public QDialog {
    Q_OBJECT
public:
    // Lists the map rows that have data in the area of `kind`; `grid_row` is the row to fill.
    TFIO_Map_Pick(const TIO_Map& map, TSNMP_Table_Kind kind, int grid_row, QWidget* parent = nullptr);

    // The map row of the chosen line (an index into TIO_Map::Rows), once accepted.
    std::optional<size_t> Chosen() const;
    // Selects the line of a map row, as a click would; false when it is not listed.
    bool Select_Map_Row(size_t map_row);

    QLabel* L_Info;
    QTableWidget* ASG_Map;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

private:
    void Set_Lang(TSNMP_Table_Kind kind, int grid_row);
};
