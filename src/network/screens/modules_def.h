#pragma once
// The modules definition of one device: the module of each slot, the submodule of each subslot,
// their mapping options and mnemonics, and the subslot's parameter values. Works on a copy; the
// network editor commits it after OK.
#include <vector>

#include <QDialog>
#include <QPushButton>

#include "network/modules_definition.h"
#include "shell/workspace.h"

class QtGrid;
class TitlePanel;

class TFPROFINET_Modules_Def : public QDialog {
    Q_OBJECT
public:
    explicit TFPROFINET_Modules_Def(TWorkspace& ws, QWidget* parent = nullptr);

    void Set_Lang();

    // The device to edit; set before Prepare_Temp_Data.
    TPROFINET_Device* Device = nullptr;
    // Copies the device's slots into the working copy.
    void Prepare_Temp_Data();
    // The working copy: what OK hands to the commit.
    TModules_Definition& Work() { return work_; }

    // Rebuilds the slot/module table from the working copy.
    void Compile_Def_Val_Table();
    // Fills the parameter table for `subslot`, or one empty row for none.
    void Show_Submodule_Parameters(TPROFINET_Subslot* subslot);

    // The table events, also driven by the tests.
    void ASG_SlotModuleComboChange(int col, int row, const QString& text);
    void ASG_SlotModuleCheckBoxChange(int col, int row);
    void ASG_SlotModuleEditDone(int col, int row);
    void ASG_SlotModuleClick(int row);
    void ASG_ModPropComboChange(int col, int row, const QString& text);
    void ASG_ModPropEditDone(int col, int row);

    TitlePanel* P_Title;
    QtGrid* ASG_SlotModule;
    QtGrid* ASG_ModProp;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TModules_Definition::TRow_Target Target_Of_Row(int row) const;
    TParam* Param_Of_Row(int row) const;

    TModules_Definition work_;
    std::vector<TParam_Row> param_rows_;  // the rows the parameter table shows
};
