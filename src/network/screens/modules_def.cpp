/*
 * Shows and edits the working copy of one device's modules definition in two tables. The upper
 * table has one row per slot and subslot, with the chosen module and submodule and their mapping
 * options. The lower table lists the parameters of the subslot whose row is current. Each edit
 * goes straight into work_ through TModules_Definition, and the tables are rebuilt from it. Device
 * must be set and Prepare_Temp_Data run before the dialog is shown, since showing it rebuilds the
 * slot table from the working copy.
 */
#include "network/screens/modules_def.h"

#include <algorithm>

#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/editor_frame.h"
#include "widgets/qt_grid.h"
#include "widgets/qt_message_sink.h"
#include "widgets/title_panel.h"

namespace {

constexpr int Client_Width = 1150;
constexpr int Client_Height = 589;
// One width per slot column, in column order; Set_Lang widens any column whose caption needs more
// room.
constexpr int Slot_Widths[Slot_Column_Count] = {50, 60, 150, 200, 200, 70, 70, 70, 70, 100, 90, 90, 50, 50, 100};
constexpr int Param_Widths[Param_Column_Count] = {250, 250, 150, 150, 250};

// Grey marks read-only cells outside column 0.
const QColor Read_Only_Colour(0xEE, 0xEE, 0xEE);
// Record rows of the parameter table take this colour instead of the grey.
const QColor Record_Colour(0xCF, 0xE2, 0xF3);

// Keeps the order of the items; an empty vector gives an empty list.
QStringList Q_List(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    return list;
}

}  // namespace

// Both tables keep grid row 0 for the captions that Set_Lang writes, so data rows are numbered
// from 1; the closing call leaves the parameter table showing no subslot.
TFPROFINET_Modules_Def::TFPROFINET_Modules_Def(TWorkspace& ws, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPROFINET_Modules_Def"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    P_Title = new TitlePanel(this);

    ASG_SlotModule = new QtGrid(ws, this);
    ASG_SlotModule->setObjectName(QStringLiteral("ASG_SlotModule"));
    ASG_SlotModule->Set_Size(Slot_Column_Count, 1);
    ASG_SlotModule->Set_Column(Col_Module, TColumnKind::Pick_List);
    ASG_SlotModule->Set_Column(Col_Submodule, TColumnKind::Pick_List);
    ASG_SlotModule->Set_Column(Col_Map_Only_Data, TColumnKind::Check_Box);
    ASG_SlotModule->Set_Column(Col_Different_Word, TColumnKind::Check_Box);
    // The address and quantity columns, and every column between them, stay in the table but are
    // hidden.
    for (int col = Col_Address_In; col <= Col_Quantity_Out; ++col) ASG_SlotModule->Set_Column_Visible(col, false);
    ASG_SlotModule->horizontalHeader()->setStretchLastSection(true);

    ASG_ModProp = new QtGrid(ws, this);
    ASG_ModProp->setObjectName(QStringLiteral("ASG_ModProp"));
    ASG_ModProp->Set_Size(Param_Column_Count, 2);
    for (int col = 0; col < Param_Column_Count; ++col) ASG_ModProp->setColumnWidth(col, Param_Widths[col]);
    ASG_ModProp->horizontalHeader()->setStretchLastSection(true);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(ASG_SlotModule);
    splitter->addWidget(ASG_ModProp);
    // The slot table gets three parts of the height and the parameter table two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        button->setAutoDefault(false);  // Enter belongs to the tables' editors
        button->setDefault(false);
    }
    auto* tables = new QVBoxLayout;
    tables->addWidget(splitter);
    Frame_Editor(this, P_Title, tables, Button_Row({}, {Btn_OK, Btn_Cancel}));

    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ASG_SlotModule, &QtGrid::Combo_Changed, this, &TFPROFINET_Modules_Def::ASG_SlotModuleComboChange);
    connect(ASG_SlotModule, &QtGrid::Check_Box_Changed, this, &TFPROFINET_Modules_Def::ASG_SlotModuleCheckBoxChange);
    connect(ASG_SlotModule, &QtGrid::Edit_Done, this, &TFPROFINET_Modules_Def::ASG_SlotModuleEditDone);
    // Qt passes its 0-based current row, while grid data rows start at 1 below the caption row, so
    // Qt row 0 becomes grid row 1; with no current cell Qt passes -1, which becomes 0, the caption
    // row.
    connect(ASG_SlotModule, &QTableWidget::currentCellChanged, this, [this](int row) { ASG_SlotModuleClick(row + 1); });
    connect(ASG_ModProp, &QtGrid::Combo_Changed, this, &TFPROFINET_Modules_Def::ASG_ModPropComboChange);
    connect(ASG_ModProp, &QtGrid::Edit_Done, this, &TFPROFINET_Modules_Def::ASG_ModPropEditDone);

    resize(Client_Width, Client_Height);
    Set_Lang();
    Show_Submodule_Parameters(nullptr);
}

void TFPROFINET_Modules_Def::Set_Lang()
{
    setWindowTitle(T(1200));
    P_Title->Set_Subtitle(T(1201));
    Btn_OK->setText(T(1202));
    Btn_OK->setToolTip(T(1203));
    Btn_Cancel->setText(T(1204));
    Btn_Cancel->setToolTip(T(1205));
    // Caption text numbers in column order; from the eleventh column on they leave sequence, and
    // the last column takes 1216.
    const int slot_headers[Slot_Column_Count] = {1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213,
                                                 1214, 1215, 1224, 1225, 1222, 1223, 1216};
    for (int col = 0; col < Slot_Column_Count; ++col) {
        ASG_SlotModule->Set_Cell(col, 0, Text(slot_headers[col]));
        // Never narrower than the header, so no caption is cut.
        ASG_SlotModule->setColumnWidth(col, std::max(Slot_Widths[col], ASG_SlotModule->horizontalHeader()->sectionSizeHint(col)));
    }
    // Parameter captions run from 1217, one per column, so column 4 takes 1221.
    for (int col = 0; col < Param_Column_Count; ++col) ASG_ModProp->Set_Cell(col, 0, Text(1217 + col));
}

void TFPROFINET_Modules_Def::Prepare_Temp_Data()
{
    // With Device unset, the working copy stays as it was.
    if (Device) work_.Prepare_Temp_Data(*Device);
}

void TFPROFINET_Modules_Def::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for, such as exec, rebuilds the tables; one from the window
    // system keeps them as they are.
    if (event->spontaneous()) return;
    Compile_Def_Val_Table();
    // Qt row 0 is the first data row; moving the current cell there fires currentCellChanged, and
    // that fills the parameter table for the row.
    if (ASG_SlotModule->rowCount() > 0) ASG_SlotModule->setCurrentCell(0, Col_Module);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TFPROFINET_Modules_Def::Compile_Def_Val_Table()
{
    const std::vector<TSlot_Row> rows = work_.Compile_Def_Val_Table();
    // With signals blocked, filling cells sends no combo, check box, edit or current-cell event
    // back into the working copy; the caller chooses the current row afterwards.
    const QSignalBlocker block(ASG_SlotModule);
    ASG_SlotModule->reset();         // an open drop-down belongs to the rows about to go
    ASG_SlotModule->setRowCount(0);  // fresh cells: no list or flag of a former row stays
    ASG_SlotModule->Set_Size(Slot_Column_Count, static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TSlot_Row& row = rows[i];
        const int r = static_cast<int>(i) + 1;
        for (int col = 0; col < Slot_Column_Count; ++col) {
            ASG_SlotModule->Set_Cell(col, r, row.Cells[col]);
            ASG_SlotModule->Set_Cell_Read_Only(col, r, row.Read_Only[col]);
            if (col > 0 && row.Read_Only[col]) ASG_SlotModule->Set_Cell_Colour(col, r, Read_Only_Colour);
        }
        // The row's slot and subslot cells lead back to the working copy's slot and subslot, and
        // their choices fill the drop-downs.
        const auto target = work_.Row_Target(row.Cells[Col_Slot], row.Cells[Col_Subslot]);
        if (row.Module_Choice) ASG_SlotModule->Set_Cell_Items(Col_Module, r, Q_List(TModules_Definition::Module_Choices(target.Slot)));
        if (row.Submodule_Choice)
            ASG_SlotModule->Set_Cell_Items(Col_Submodule, r, Q_List(TModules_Definition::Submodule_Choices(target.Subslot)));
    }
}

TModules_Definition::TRow_Target TFPROFINET_Modules_Def::Target_Of_Row(int row) const
{
    // The caption row and any row past the data give an empty target, which each handler treats as
    // nothing to change.
    if (!ASG_SlotModule->Is_Data_Row(row)) return {};
    return work_.Row_Target(ASG_SlotModule->Cell(Col_Slot, row), ASG_SlotModule->Cell(Col_Subslot, row));
}

void TFPROFINET_Modules_Def::ASG_SlotModuleComboChange(int col, int row, const QString& text)
{
    if (col != Col_Module && col != Col_Submodule) return;
    const auto target = Target_Of_Row(row);
    const std::string choice = text.toStdString();
    // A module choice needs a slot behind the row, and a submodule choice needs a subslot.
    if (col == Col_Module && target.Slot) TModules_Definition::Choose_Module(*target.Slot, choice);
    if (col == Col_Submodule && target.Subslot) TModules_Definition::Choose_Submodule(*target.Subslot, choice);
    // The table is rebuilt once the drop-down that sent this has finished with it.
    QTimer::singleShot(0, this, [this, col, row] {
        Compile_Def_Val_Table();
        // A new choice can change the number of rows, so the old row is clamped to the last data
        // row. With 5 data rows, Row_Count gives 6 and last is 5, so a former row 7 becomes 5;
        // last below 1 means there are no data rows.
        const int last = ASG_SlotModule->Row_Count() - 1;
        if (last < 1) return;
        ASG_SlotModule->Set_Current(col, std::min(row, last));
        // Called directly, so the parameter table follows the row even when the current cell does
        // not move.
        ASG_SlotModuleClick(std::min(row, last));
    });
}

void TFPROFINET_Modules_Def::ASG_SlotModuleCheckBoxChange(int col, int row)
{
    TPROFINET_Subslot* subslot = Target_Of_Row(row).Subslot;
    if (!subslot) return;
    // A check box cell holds "Y" when ticked; any other text counts as unticked, and columns other
    // than the two below change nothing.
    const bool checked = ASG_SlotModule->Cell(col, row) == "Y";
    if (col == Col_Map_Only_Data) subslot->FStatus = checked;
    if (col == Col_Different_Word) subslot->FWord_Pos = checked;
}

void TFPROFINET_Modules_Def::ASG_SlotModuleEditDone(int col, int row)
{
    if (col == Col_Module || col == Col_Submodule) return;  // the choice is taken as it is made
    // Every other column is handed to Set_Subslot_Text by its column index; a row with no subslot
    // is ignored.
    if (TPROFINET_Subslot* subslot = Target_Of_Row(row).Subslot)
        TModules_Definition::Set_Subslot_Text(*subslot, col, ASG_SlotModule->Cell(col, row));
}

// A row with no subslot behind it empties the parameter table.
void TFPROFINET_Modules_Def::ASG_SlotModuleClick(int row) { Show_Submodule_Parameters(Target_Of_Row(row).Subslot); }

void TFPROFINET_Modules_Def::Show_Submodule_Parameters(TPROFINET_Subslot* subslot)
{
    // Kept for as long as the table shows these rows, so that Param_Of_Row can map a grid row back
    // to its parameter.
    param_rows_ = TModules_Definition::Parameter_Rows(subslot);
    const QSignalBlocker block(ASG_ModProp);
    ASG_ModProp->reset();
    ASG_ModProp->setRowCount(0);
    // Spans left by the record rows of the former subslot must go too, or they would merge cells
    // of the new rows.
    ASG_ModProp->clearSpans();
    ASG_ModProp->Set_Size(Param_Column_Count, static_cast<int>(param_rows_.size()) + 1);
    for (size_t i = 0; i < param_rows_.size(); ++i) {
        const TParam_Row& row = param_rows_[i];
        const int r = static_cast<int>(i) + 1;
        for (int col = 0; col < Param_Column_Count; ++col) {
            ASG_ModProp->Set_Cell(col, r, row.Cells[col]);
            // Only a row with a parameter is editable, and then only in its value and mnemonic
            // columns.
            const bool editable = row.Param && (col == Col_Param_Value || col == Col_Param_Mnemonic);
            ASG_ModProp->Set_Cell_Read_Only(col, r, !editable);
            // The record colour wins over the grey, and column 0 of other rows keeps its own
            // colour.
            if (row.Is_Record) ASG_ModProp->Set_Cell_Colour(col, r, Record_Colour);
            else if (col > 0 && !editable) ASG_ModProp->Set_Cell_Colour(col, r, Read_Only_Colour);
        }
        // A record row becomes a single cell spanning every column.
        if (row.Is_Record) ASG_ModProp->Merge_Cells(0, r, Param_Column_Count, 1);
        // A discrete parameter's value cell becomes a drop-down of its DiscreteSL entries.
        if (row.Discrete) {
            ASG_ModProp->Set_Cell_Editor(Col_Param_Value, r, TColumnKind::Pick_List);
            ASG_ModProp->Set_Cell_Items(Col_Param_Value, r, Q_List(row.Param->DiscreteSL));
        }
    }
}

TParam* TFPROFINET_Modules_Def::Param_Of_Row(int row) const
{
    // Grid rows 1 to the count of param_rows_ map to entry row - 1, so row 3 maps to entry 2; the
    // caption row, rows past the end and rows without a parameter give null.
    if (row < 1 || static_cast<size_t>(row) > param_rows_.size()) return nullptr;
    return param_rows_[static_cast<size_t>(row) - 1].Param;
}

void TFPROFINET_Modules_Def::ASG_ModPropComboChange(int col, int row, const QString& text)
{
    TParam* param = Param_Of_Row(row);
    // A drop-down choice counts only for a parameter with a discrete list; free values arrive
    // through ASG_ModPropEditDone instead.
    if (col == Col_Param_Value && param && !param->DiscreteList.empty())
        TModules_Definition::Choose_Param_Value(*param, text.toStdString());
}

void TFPROFINET_Modules_Def::ASG_ModPropEditDone(int col, int row)
{
    TParam* param = Param_Of_Row(row);
    if (!param) return;
    // A typed value is taken only when there is no discrete list, so a discrete value can change
    // only through its drop-down.
    if (col == Col_Param_Value && param->DiscreteList.empty())
        TModules_Definition::Set_Param_Value(*param, ASG_ModProp->Cell(col, row));
    // The mnemonic is stored exactly as typed, with no check.
    if (col == Col_Param_Mnemonic) param->FMnemonic = ASG_ModProp->Cell(col, row);
}
