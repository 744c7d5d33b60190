// The assembled program's step 3: a new user opens the network editor once the catalog has
// loaded, adds a device from the catalog, sets its name, address and timing, picks a module and a
// parameter, and presses OK; the network file is then written, and the command line's --resave
// leaves it byte for byte as it is.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "../../recording_message_sink.h"
#include "../../run_command.h"
#include "../../temp_dir.h"
#include "app/configurator.h"
#include "catalog/screens/catalog_screen.h"
#include "network/network_file.h"
#include "network/screens/modules_def.h"
#include "network/screens/network_access.h"
#include "shell/projects.h"
#include "shell/screens/main_window.h"
#include "shell/workspace_setup.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

namespace {

// Runs `action` on the modal dialog of type D once it is up.
template <class D, class F> void when_shown(F action)
{
    QTimer::singleShot(0, [action] {
        QTRY_VERIFY(qobject_cast<D*>(QApplication::activeModalWidget()) != nullptr);
        action(*qobject_cast<D*>(QApplication::activeModalWidget()));
    });
}

// The leaf of the catalog tree with text `text` under the category node `category`.
QTreeWidgetItem* Leaf(QTreeWidget& tree, const QString& text, const QString& category)
{
    for (QTreeWidgetItem* item : tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
        if (item->childCount() == 0 && item->parent() && item->parent()->text(0) == category) return item;
    return nullptr;
}

}  // namespace

class ConfiguratorNetworkTest : public QObject {
    Q_OBJECT
private slots:
    void step_three_adds_a_device_and_writes_the_network()
    {
        TempDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path());
        QCOMPARE(Create_Project(ws, "Plant"), 0);
        fs::copy_file(fs::path(FIXTURES_DIR) / "network" / "modular_device.xml", ws.Catalog_Dir / "GSDML-Modular.xml");

        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        main.show();
        QTRY_VERIFY(!main.Catalog_Loading());

        bool edited = false;
        when_shown<TFPROFINET_Network_Access>([&](TFPROFINET_Network_Access& network) {
            when_shown<TFPROFINETCatalog>([](TFPROFINETCatalog& catalog) {
                QTreeWidgetItem* leaf = Leaf(*catalog.TW_Catalog, "Modular Head (GSDML-Modular.xml)", "CAT_HEAD");
                QVERIFY(leaf);
                catalog.TW_Catalog->setCurrentItem(leaf);
                catalog.Btn_OK->click();
            });
            network.Btn_Add_Catalog->click();
            QCOMPARE(network.List_PROFINET_Device.size(), size_t(1));

            network.E_Dev_DevProp_NameStation->setText("pump-station");
            network.E_Dev_DevProp_NameStationExit();
            network.E_Dev_DevProp_IPAddress->setText("192.168.0.50");
            network.E_Dev_DevProp_IPAddressExit();
            network.CB_Dev_CycTime_UpdateChange(8);
            network.CB_Dev_CycTime_AnswerChange(2);

            when_shown<TFPROFINET_Modules_Def>([](TFPROFINET_Modules_Def& modules) {
                QtGrid& table = *modules.ASG_SlotModule;
                int row = 1;
                while (row < table.Row_Count() && table.Cell(Col_Slot, row) != "1") ++row;
                modules.ASG_SlotModuleComboChange(Col_Module, row, "Module AB");
                QTRY_COMPARE(table.Cell(Col_Module, row), std::string("Module AB"));
                modules.Btn_OK->click();
            });
            network.Btn_Modules->click();
            edited = true;
            network.Btn_OK->click();
        });
        main.Btn_PROFINET_Master_Access->click();
        QVERIFY(edited);
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        // The description was copied into the configuration, and the file names the copy.
        QVERIFY(fs::exists(ws.Project_Dir / "GSDML" / "GSDML-Modular.xml"));
        const TNetwork_Load_Result saved = Load_PROFINET_Network_Project(ws.File_PROFINET_Network, ws.Project_Dir / "GSDML");
        QCOMPARE(saved.Status, TNetwork_Load_Status::Ok);
        QCOMPARE(saved.Devices.size(), size_t(1));
        const TPROFINET_Device& device = saved.Devices[0];
        QCOMPARE(device.FGSDML->FGSDML_FileName, std::string("GSDML-Modular.xml"));
        QCOMPARE(device.FNameOfStation, std::string("pump-station"));
        QCOMPARE(device.FIPAddress, std::string("192.168.0.50"));
        QCOMPARE(device.FUpdateTime, 8);
        QCOMPARE(device.FSendClock, 32);
        QCOMPARE(device.FReductionRadio, 4);
        QCOMPARE(device.FAnswerTime, 2);
        QCOMPARE(device.SlotList[1]->Selected_Module->FID, std::string("M_AB"));

        const std::string written = Read_File(ws.File_PROFINET_Network);
        const TCommand_Result resave =
            Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' network '" + ws.Project_Dir.string() + "' --resave 2>&1");
        QCOMPARE(resave.exit_code, 0);
        QCOMPARE(Read_File(ws.File_PROFINET_Network), written);

        // Opened again, the screen shows what was saved; Cancel leaves the file alone.
        when_shown<TFPROFINET_Network_Access>([](TFPROFINET_Network_Access& network) {
            QCOMPARE(network.ACG_ListDevice->Cell(4, 1), std::string("GSDML-Modular.xml"));
            QCOMPARE(network.E_Dev_DevProp_NameStation->text(), QStringLiteral("pump-station"));
            network.Btn_Cancel->click();
        });
        main.Btn_PROFINET_Master_Access->click();
        QCOMPARE(Read_File(ws.File_PROFINET_Network), written);
    }
};

QTEST_MAIN(ConfiguratorNetworkTest)
#include "configurator_network_test.moc"
