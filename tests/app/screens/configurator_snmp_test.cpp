// Step 4 of the assembled program: the SNMP access editor behind "Set SNMP Access", on the
// active configuration's SNMP_Trap.xml.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "../../recording_message_sink.h"
#include "modal_screen.h"
#include "app/configurator.h"
#include "common/text_table.h"
#include "shell/screens/main_window.h"
#include "shell/screens/new_project.h"
#include "shell/workspace_setup.h"
#include "snmp/screens/snmp_trap_access.h"
#include "snmp/snmp_trap_file.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

class ConfiguratorSnmpTest : public QObject {
    Q_OBJECT
private slots:
    void step4_edits_the_active_configurations_tables()
    {
        QTemporaryDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path().toStdString());
        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        main.show();

        // No configuration yet: the step refuses.
        main.Btn_SNMP_Trap->click();
        QCOMPARE(messages.Last(), Text(18));
        QVERIFY(!app.SNMP_Trap_Access().isVisible());

        When_Shown<TFNew_Project> screen1([](TFNew_Project& screen) {
            screen.E_Name->setText("Plant");
            screen.Btn_OK->click();
        });
        main.Btn_New->click();
        QVERIFY(screen1.Shown());
        QVERIFY(ws.Has_Active_Project());
        messages.messages.clear();

        When_Shown<TFSNMP_Trap_Access> screen2([](TFSNMP_Trap_Access& editor) {
            const std::vector<std::string> row = {"Y", "Public", "Int", "Y", "N", "N", "", "100",
                                                  "0", "32", "pressure", "10.0.0.2", "Float * 10", ""};
            for (size_t c = 0; c < row.size(); ++c) editor.ASG_SNMP_Read->Set_Cell(static_cast<int>(c) + 1, 1, row[c]);
            editor.Btn_OK->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen2.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        const fs::path file = ws.Project_Dir / "SNMP_Trap.xml";
        QCOMPARE(ws.File_SNMP_Trap, file);
        const TSNMP_Load_Result saved = Read_SNMP_Trap_File(file);
        QCOMPARE(saved.Status, TSNMP_Load_Status::Ok);
        QCOMPARE(saved.Tables.Read.size(), size_t(1));
        QCOMPARE(saved.Tables.Read[0].FDescription, std::string("pressure"));
        QCOMPARE(saved.Tables.Read[0].FConversion, std::string("Float * 10"));
        QVERIFY(saved.Tables.Write.empty());

        // Shown again: the saved row is back; Cancel leaves the file alone.
        std::string shown;
        When_Shown<TFSNMP_Trap_Access> screen3([&shown](TFSNMP_Trap_Access& editor) {
            shown = editor.ASG_SNMP_Read->Cell(11, 1);
            editor.ASG_SNMP_Read->Set_Cell(11, 1, "other");
            editor.Btn_Cancel->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen3.Shown());
        QCOMPARE(shown, std::string("pressure"));
        QCOMPARE(Read_SNMP_Trap_File(file).Tables.Read[0].FDescription, std::string("pressure"));
    }
};

QTEST_MAIN(ConfiguratorSnmpTest)
#include "configurator_snmp_test.moc"
