/*
 * Checks the module definition screen TFPROFINET_Modules_Def: its slot table ASG_SlotModule and
 * its parameter table ASG_ModProp, for a device decoded from the modular fixture. init builds a
 * fresh device and form for each test. Open gives the form the device pointer and calls
 * Prepare_Temp_Data before showing it; edits then stay in the screen until OK. The last test opens
 * the screen modally from the network screen and shows that Cancel leaves the device unchanged,
 * that OK applies every edit, and that a save and reload keep them.
 */
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "gsdml/document.h"
#include "network/network_file.h"
#include "network/screens/modules_def.h"
#include "network/screens/network_access.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

namespace {

// The first row of the slot table showing `slot` and, if given, a subslot text starting with `subslot`.
int Row_Of(const QtGrid& grid, const std::string& slot, const std::string& subslot = "")
{
    // Row 0 is the header, so the search starts at 1; rfind(subslot, 0) is a prefix test, and the
    // default empty prefix matches any subslot.
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (grid.Cell(Col_Slot, row) == slot && grid.Cell(Col_Subslot, row).rfind(subslot, 0) == 0) return row;
    // -1 when no row matches.
    return -1;
}

int Rows_Of(const QtGrid& grid, const std::string& slot)
{
    // A slot shows one row per subslot, or one row when it has no module, so the count tells how
    // many subslots the chosen module brought.
    int count = 0;
    for (int row = 1; row < grid.Row_Count(); ++row) count += grid.Cell(Col_Slot, row) == slot;
    return count;
}

std::string File_Text(const TPROFINET_Device& device)
{
    // Wraps one device in a list so that devices can be compared as whole network file texts.
    TDevice_List list;
    list.push_back(device);
    return PROFINET_Network_Text(list);
}

}  // namespace

class ModulesDefTest : public QObject {
    Q_OBJECT

private:
    TWorkspace ws_;
    std::shared_ptr<TGSDML> description_;
    TPROFINET_Device device_;
    std::unique_ptr<TFPROFINET_Modules_Def> form_;

    void Open()
    {
        form_->Device = &device_;
        // Device is set first so that the screen is prepared from this test's device.
        form_->Prepare_Temp_Data();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    QtGrid& Slots() { return *form_->ASG_SlotModule; }
    QtGrid& Params() { return *form_->ASG_ModProp; }

private slots:
    void init()
    {
        description_ = std::make_shared<TGSDML>();
        // The folder is joined with an empty last part so it ends in a separator; the file name is
        // passed separately.
        QVERIFY(description_->Decode_GSDML((fs::path(FIXTURES_DIR) / "network" / "").string(), "modular_device.xml"));
        device_ = TPROFINET_Device();
        device_.FDeviceName = "Modular Head";
        device_.FDeviceCategoryRef = "CAT_HEAD";
        device_.SetGSDML(description_);
        device_.ReadInfoFromGSDML();
        form_ = std::make_unique<TFPROFINET_Modules_Def>(ws_);
    }
    void cleanup() { form_.reset(); }

    void the_slot_table_shows_the_device()
    {
        Open();
        QCOMPARE(form_->size(), QSize(1150, 589));
        QCOMPARE(Slots().Col_Count(), 15);
        QCOMPARE(Slots().Cell(Col_Map_Only_Data, 0), std::string("Map Only Data"));
        QCOMPARE(Slots().Cell(Col_Mnemonic, 0), std::string("Mnemonic"));
        // Of the 15 columns, only columns 6 to 9 are hidden.
        for (int col = 0; col < 15; ++col) QCOMPARE(Slots().Column_Visible(col), col < 6 || col > 9);
        QCOMPARE(Slots().Column_Kind(Col_Different_Word), TColumnKind::Check_Box);

        // The access point's slot and its fixed subslots cannot be changed.
        const int head = Row_Of(Slots(), "0", "1 - Head");
        QVERIFY(head > 0);
        // item() counts from the first data row, so grid row r is item row r - 1.
        QVERIFY(!(Slots().item(head - 1, Col_Module)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(Slots().item(head - 1, Col_Submodule)->flags() & Qt::ItemIsEditable));
        QCOMPARE(Slots().Cell(Col_Submodule, head), std::string("Head submodule"));

        const int offered = Row_Of(Slots(), "2", "2 - ");
        QVERIFY(Slots().item(offered - 1, Col_Submodule)->flags() & Qt::ItemIsEditable);
        // The empty first entry lets the user clear the choice.
        QCOMPARE(Slots().Items_For(Col_Submodule, offered), (QStringList{"", "Input 6 bytes", "Output 2 bytes"}));
        QCOMPARE(Slots().Items_For(Col_Module, offered), (QStringList{"", "Module AB"}));
    }

    void choosing_in_the_drop_down_rebuilds_the_table()
    {
        Open();
        QCOMPARE(Rows_Of(Slots(), "1"), 1);
        // Through the real editor: the drop-down is deleted by the rebuild it starts.
        const int row = Row_Of(Slots(), "1");
        Slots().setCurrentCell(row - 1, Col_Module);
        // editItem opens the real combo delegate, and the QComboBox found in the viewport is that
        // editor.
        Slots().editItem(Slots().item(row - 1, Col_Module));
        auto* combo = Slots().viewport()->findChild<QComboBox*>();
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText("Module AB"));
        // QTRY waits because the rebuild runs after the change returns; Module AB gives slot 1
        // three rows.
        QTRY_COMPARE(Rows_Of(Slots(), "1"), 3);
        QCOMPARE(Slots().Cell(Col_Module, Row_Of(Slots(), "1")), std::string("Module AB"));

        // The empty entry takes the module away: one row showing only the slot number.
        form_->ASG_SlotModuleComboChange(Col_Module, Row_Of(Slots(), "2"), "");
        QTRY_COMPARE(Rows_Of(Slots(), "2"), 1);
        QCOMPARE(Slots().Cell(Col_Module, Row_Of(Slots(), "2")), std::string());
        QVERIFY(device_.SlotList[2]->Selected_Module != nullptr);  // not before OK
    }

    void the_parameter_table_shows_records_and_values()
    {
        Open();
        // Subslot 2 of slot 5 holds the fixed module's record of two parameters.
        const int fixed = Row_Of(Slots(), "5", "2 - ");
        form_->ASG_SlotModuleClick(fixed);
        // Four rows: the header, the record row whose name spans five columns, and one row per
        // parameter.
        QCOMPARE(Params().Row_Count(), 4);
        QCOMPARE(Params().Cell(0, 1), std::string("Settings"));
        QCOMPARE(Params().columnSpan(0, 0), 5);
        QCOMPARE(Params().Cell(Col_Param_Value, 2), std::string("Off"));  // empty: the text of value 0
        QCOMPARE(Params().Editor_Kind(Col_Param_Value, 2), TColumnKind::Pick_List);
        QCOMPARE(Params().Items_For(Col_Param_Value, 2), (QStringList{"Off", "On", "Sixteen", "Broken"}));
        QCOMPARE(Params().Editor_Kind(Col_Param_Value, 3), TColumnKind::Text);
        QVERIFY(!(Params().item(0, Col_Param_Value)->flags() & Qt::ItemIsEditable));
        // The default-value column is read-only.
        QVERIFY(!(Params().item(1, Col_Default_Value)->flags() & Qt::ItemIsEditable));

        // A row without records shows one empty row.
        form_->ASG_SlotModuleClick(Row_Of(Slots(), "2", "1 - "));
        // Only the header and one empty row, with no spanning record name.
        QCOMPARE(Params().Row_Count(), 2);
        QCOMPARE(Params().columnSpan(0, 0), 1);
        QCOMPARE(Params().Cell(0, 1), std::string());
    }

    // Through the network screen: choose module and submodule, tick an option, set parameters; OK
    // commits, Cancel does not.
    void ok_commits_and_cancel_does_not()
    {
        TempDir project;
        // A real project folder with the modular description and the device saved into its network
        // file, so the network screen loads that device when it opens.
        fs::create_directories(project.path() / "GSDML");
        fs::copy_file(fs::path(FIXTURES_DIR) / "network" / "modular_device.xml", project.path() / "GSDML" / "modular_device.xml");
        TWorkspace ws;
        ws.Project_Dir = project.path();
        ws.Set_Files();
        {
            TDevice_List list;
            list.push_back(device_);
            QCOMPARE(Save_PROFINET_Netword_Project(ws.File_PROFINET_Network, list), std::string());
        }
        RecordingMessageSink sink;
        TFPROFINET_Network_Access network(ws, sink);
        network.show();
        QVERIFY(QTest::qWaitForWindowExposed(&network));
        const std::string before = File_Text(network.List_PROFINET_Device.at(0));

        // Both runs make the same edits: a module in slot 1, SM_OUT in its second subslot, the Map
        // Only Data tick and a mnemonic, then in slot 5 two parameter values and a parameter
        // mnemonic; close is the button that ends the screen.
        const auto edit = [](TFPROFINET_Modules_Def& screen, QPushButton* close) {
            QtGrid& table = *screen.ASG_SlotModule;
            screen.ASG_SlotModuleComboChange(Col_Module, Row_Of(table, "1"), "Module AB");
            QTRY_COMPARE(Rows_Of(table, "1"), 3);
            const int second = Row_Of(table, "1", "2 - ");
            screen.ASG_SlotModuleComboChange(Col_Submodule, second, "Output 2 bytes");
            QTRY_COMPARE(table.Cell(Col_Output, Row_Of(table, "1", "2 - ")), std::string("2"));
            table.item(Row_Of(table, "1", "2 - ") - 1, Col_Map_Only_Data)->setCheckState(Qt::Checked);
            table.Set_Cell(Col_Mnemonic, second, "pump");
            screen.ASG_SlotModuleEditDone(Col_Mnemonic, second);

            screen.ASG_SlotModuleClick(Row_Of(table, "5", "2 - "));
            QtGrid& params = *screen.ASG_ModProp;
            // The choice is made by its text, and the stored value checked later is 16.
            screen.ASG_ModPropComboChange(Col_Param_Value, 2, "Sixteen");
            params.Set_Cell(Col_Param_Value, 3, "abc");
            screen.ASG_ModPropEditDone(Col_Param_Value, 3);
            params.Set_Cell(Col_Param_Mnemonic, 3, "raw");
            screen.ASG_ModPropEditDone(Col_Param_Mnemonic, 3);
            close->click();
        };

        network.ACG_ListDevice->Set_Current(1, 1);
        // Btn_Modules opens the screen modally and click() blocks, so the edits run from a
        // zero-delay timer inside that modal loop once the screen is the active modal widget.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() == static_cast<QWidget*>(network.Modules_Def()));
            edit(*network.Modules_Def(), network.Modules_Def()->Btn_Cancel);
        });
        network.Btn_Modules->click();
        // After Cancel the device's text is exactly as it was.
        QCOMPARE(File_Text(network.List_PROFINET_Device.at(0)), before);

        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() == static_cast<QWidget*>(network.Modules_Def()));
            edit(*network.Modules_Def(), network.Modules_Def()->Btn_OK);
        });
        network.Btn_Modules->click();
        const TPROFINET_Device& device = network.List_PROFINET_Device.at(0);
        const TPROFINET_Subslot& second = *device.SlotList[1]->SubSlotList[1];
        QCOMPARE(second.Selected_SubModule->FID, std::string("SM_OUT"));
        // The Map Only Data tick is stored as FStatus.
        QVERIFY(second.FStatus);
        QCOMPARE(second.FMnemonic, std::string("pump"));
        const TParametersGroup& record = device.SlotList[4]->SubSlotList[0]->ParametersList[0];
        QCOMPARE(record.Parameters_List[0].FValue, std::string("16"));
        QCOMPARE(record.Parameters_List[1].FValue, std::string("abc"));
        QCOMPARE(record.Parameters_List[1].FMnemonic, std::string("raw"));

        // OK of the network screen writes it all; loaded again, it is all there.
        network.Btn_OK->click();
        QVERIFY(sink.messages.empty());
        // The network screen's OK wrote the file; loading it again gives the same text as the
        // edited device.
        const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(ws.File_PROFINET_Network, project.path() / "GSDML");
        QCOMPARE(loaded.Devices.size(), size_t(1));
        QCOMPARE(File_Text(loaded.Devices[0]), File_Text(device));
    }
};

QTEST_MAIN(ModulesDefTest)
#include "modules_def_test.moc"
