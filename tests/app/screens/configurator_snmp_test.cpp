// Step 4 of the assembled program: the SNMP access editor behind "Set SNMP Access", on the
// active configuration's SNMP_Trap.xml.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "../../recording_message_sink.h"
#include "../../two_real_devices.h"
#include "modal_screen.h"
#include "app/configurator.h"
#include "common/text_table.h"
#include "image/snmp_io_findings.h"
#include "shell/projects.h"
#include "shell/screens/main_window.h"
#include "shell/screens/new_project.h"
#include "shell/workspace_setup.h"
#include "snmp/screens/io_map_pick.h"
#include "snmp/screens/snmp_trap_access.h"
#include "snmp/snmp_trap_file.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

class ConfiguratorSnmpTest : public QObject {
    Q_OBJECT
private slots:
    // Step 4 refuses without a configuration, then saves one read row, then checks that Cancel
    // keeps the file.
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
        // The refusal is text 18, and the editor never becomes visible.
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
            // Columns count from 1. Column 11 is the description and column 13 the conversion,
            // written here as "Float * 10" and saved verbatim.
            for (size_t c = 0; c < row.size(); ++c) editor.ASG_SNMP_Read->Set_Cell(static_cast<int>(c) + 1, 1, row[c]);
            editor.Btn_OK->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen2.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        const fs::path file = ws.Project_Dir / "SNMP_Trap.xml";
        // The editor works on SNMP_Trap.xml inside the active configuration's folder.
        QCOMPARE(ws.File_SNMP_Trap, file);
        const TSNMP_Load_Result saved = Read_SNMP_Trap_File(file);
        QCOMPARE(saved.Status, TSNMP_Load_Status::Ok);
        QCOMPARE(saved.Tables.Read.size(), size_t(1));
        QCOMPARE(saved.Tables.Read[0].FDescription, std::string("pressure"));
        QCOMPARE(saved.Tables.Read[0].FConversion, std::string("Float * 10"));
        // Only the read table was filled, so the write table is saved empty.
        QVERIFY(saved.Tables.Write.empty());

        // Shown again: the saved row is back; Cancel leaves the file alone.
        std::string shown;
        When_Shown<TFSNMP_Trap_Access> screen3([&shown](TFSNMP_Trap_Access& editor) {
            // Reads the description shown on reopening before overwriting it and cancelling.
            shown = editor.ASG_SNMP_Read->Cell(11, 1);
            editor.ASG_SNMP_Read->Set_Cell(11, 1, "other");
            editor.Btn_Cancel->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen3.Shown());
        QCOMPARE(shown, std::string("pressure"));
        // After Cancel, the file still holds the description saved earlier.
        QCOMPARE(Read_SNMP_Trap_File(file).Tables.Read[0].FDescription, std::string("pressure"));
    }

    // Two devices configured: the user picks each device's data for the read and the write
    // table from the list, sees on every row what it reads or writes, and saves.
    void step4_picks_each_devices_data_from_the_map()
    {
        // Skips when the shared device descriptions that the two devices need are not present.
        if (!real_devices::Available()) QSKIP("no shared descriptions");
        QTemporaryDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path().toStdString());
        QCOMPARE(Create_Project(ws, "Plant"), 0);
        // An empty string from Write_Two_Devices means success.
        QCOMPARE(real_devices::Write_Two_Devices(ws.Project_Dir), std::string());
        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        main.show();

        std::vector<std::string> where;
        When_Shown<TFSNMP_Trap_Access> screen([&where](TFSNMP_Trap_Access& editor) {
            // Clicks the line of the station in the list, then Pick.
            const auto pick = [&editor](int row, const QString& station) {
                // Puts the cursor on column 8 of `row` in the grid being shown, then opens the
                // list with Pick.
                editor.Current_Grid().Set_Current(8, row);
                When_Shown<TFIO_Map_Pick> list([station](TFIO_Map_Pick& shown) {
                    // Clicks the centre of the line whose second column names `station`, as a user
                    // would, and OK takes the choice.
                    for (int line = 0; line < shown.ASG_Map->rowCount(); ++line)
                        if (shown.ASG_Map->item(line, 1)->text() == station)
                            QTest::mouseClick(shown.ASG_Map->viewport(), Qt::LeftButton, {},
                                              shown.ASG_Map->visualItemRect(shown.ASG_Map->item(line, 1)).center());
                    shown.Btn_OK->click();
                });
                editor.Btn_PickFromMap->click();
                QVERIFY(list.Shown());
            };
            QtGrid& read = *editor.ASG_SNMP_Read;
            for (int row = 1; row <= 3; ++row) read.Set_Cell(12, row, "192.168.0.9");  // the trap destination
            pick(1, "sample-app");
            pick(2, "counter");
            // A row typed by hand onto the echo module's status byte.
            const std::vector<std::string> typed = {"Public", "Int", "N", "N", "N", "", "11", "0", "8", "status"};
            for (size_t c = 0; c < typed.size(); ++c) read.Set_Cell(static_cast<int>(c) + 2, 3, typed[c]);
            read.Set_Cell(13, 3, "None");
            // Switching the tab makes Current_Grid the write table, so the next two picks fill it.
            editor.PC_SNMP->setCurrentWidget(editor.TS_SNMP_Write);
            pick(1, "sample-app");
            pick(2, "counter");
            // Gathers each row's text from the where column: three read rows, then two write rows,
            // in table order.
            for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
                QtGrid& grid = kind == TSNMP_Table_Kind::Read ? read : *editor.ASG_SNMP_Write;
                for (int row = 1; row <= (kind == TSNMP_Table_Kind::Read ? 3 : 2); ++row)
                    where.push_back(grid.Cell(editor.Where_Column(kind), row));
            }
            editor.Btn_OK->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());
        // The third entry is the typed row, which lands on a status byte rather than on data
        // bytes.
        QCOMPARE(where, (std::vector<std::string>{
                            "data bytes 1..8 of 8 \xC2\xB7 Device 0 sample-app, 1.1 Setpoint interface module",
                            "data byte 1 of 1 \xC2\xB7 Device 1 counter, 2.1 1 Byte Input",
                            "status byte (IOPS/IOCS) \xC2\xB7 Device 0 sample-app, 1.1 Setpoint interface module",
                            "data bytes 1..8 of 8 \xC2\xB7 Device 0 sample-app, 1.1 Setpoint interface module",
                            "data bytes 1..2 of 2 \xC2\xB7 Device 1 counter, 1.1 1 Word Output",
                        }));

        const TSNMP_Load_Result saved = Read_SNMP_Trap_File(ws.File_SNMP_Trap);
        QCOMPARE(saved.Tables.Read.size(), size_t(3));
        QCOMPARE(saved.Tables.Write.size(), size_t(2));
        const TSNMP_Row& echo = saved.Tables.Read[0];
        // The first picked row is saved as type Int at position 3, bit 0, with 64 bits for its 8
        // data bytes. Its description is cut to 15 characters.
        QCOMPARE((std::vector<std::string>{echo.FType, echo.FPosition, echo.FBit, echo.FNumBits, echo.FDescription}),
                 (std::vector<std::string>{"Int", "3", "0", "64", "setpointInterfa"}));
        // The write row for the same module also keeps 15 characters but ends in 2, so it differs
        // from the read row's description.
        QCOMPARE(saved.Tables.Write[0].FDescription, std::string("setpointInterf2"));
        // The counter's two-byte output is stored at position 16.
        QCOMPARE(saved.Tables.Write[1].FPosition, std::string("16"));
        // Only the hand-typed row is warned about; every device's data is used.
        const TSNMP_Map_Findings findings = SNMP_Map_Findings(ws);
        // The single warning names the row and its typed position, followed by the same where text
        // the screen showed.
        QCOMPARE(findings.Warnings, std::vector<std::string>{"SNMP Read row 3 (Position 11): " + where[2]});
        QVERIFY(findings.Notes.empty());
    }
};

QTEST_MAIN(ConfiguratorSnmpTest)
#include "configurator_snmp_test.moc"
