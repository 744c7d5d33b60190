// Step 5 of the assembled program: "SNMP MIB" writes the module of the active configuration's
// saved SNMP tables, through the real save dialog.
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "../../recording_message_sink.h"
#include "modal_screen.h"
#include "../../temp_dir.h"
#include "app/configurator.h"
#include "common/text_table.h"
#include "shell/screens/main_window.h"
#include "shell/screens/new_project.h"
#include "shell/workspace_setup.h"
#include "snmp/mib_generator.h"
#include "snmp/screens/snmp_trap_access.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

namespace {

// Types `name` into the save dialog and saves.
std::function<void(QFileDialog&)> save_as(const QString& name)
{
    // The name is captured by copy because the returned function runs later, when the dialog
    // appears.
    return [name](QFileDialog& dialog) {
        dialog.selectFile(name);
        // selectFile fills the name field, and accept then saves as if the save button were
        // pressed.
        static_cast<QDialog&>(dialog).accept();
    };
}

}  // namespace

class ConfiguratorMibTest : public QObject {
    Q_OBJECT
private slots:
    // Walks step 5 from a refusal through a save to a refused overwrite. Each dialog is answered
    // by a When_Shown armed before the click that opens it, and Shown confirms that it ran.
    void step5_writes_the_saved_tables_as_a_mib()
    {
        QTemporaryDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path().toStdString());
        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        main.show();

        // No configuration yet: the step refuses before any dialog.
        main.Btn_SNMP_MIB->click();
        // The refusal is the table's text 18, given as a message before any dialog opens.
        QCOMPARE(messages.Last(), Text(18));

        When_Shown<TFNew_Project> screen1([](TFNew_Project& screen) {
            screen.E_Name->setText("Plant");
            screen.Btn_OK->click();
        });
        main.Btn_New->click();
        QVERIFY(screen1.Shown());
        QVERIFY(ws.Has_Active_Project());
        // Cleared so that the later checks see only messages from the steps after this one.
        messages.messages.clear();

        // Step 4: one read row saved.
        When_Shown<TFSNMP_Trap_Access> screen2([](TFSNMP_Trap_Access& editor) {
            const std::vector<std::string> row = {"Y", "Public", "Int", "Y", "N", "N", "", "100",
                                                  "0", "32", "pressure", "10.0.0.2", "None", ""};
            // Grid columns are counted from 1 here, so the 14 values fill columns 1 to 14 of row
            // 1. Column 11 holds the description "pressure".
            for (size_t c = 0; c < row.size(); ++c) editor.ASG_SNMP_Read->Set_Cell(static_cast<int>(c) + 1, 1, row[c]);
            editor.Btn_OK->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen2.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        // Edits left with Cancel do not reach the MIB.
        When_Shown<TFSNMP_Trap_Access> screen3([](TFSNMP_Trap_Access& editor) {
            // The description is changed and then cancelled, so it must never be saved.
            editor.ASG_SNMP_Read->Set_Cell(11, 1, "unsaved");
            editor.Btn_Cancel->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY(screen3.Shown());

        When_Shown<QFileDialog> save(save_as("plant"));
        main.Btn_SNMP_MIB->click();
        QVERIFY(save.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());
        // Saved under "plant", the file appears as plant.mib in the configuration folder.
        const std::string mib = Read_File(ws.Project_Dir / "plant.mib");
        // The file must equal the generator's text for the saved SNMP file, so the MIB comes from
        // the tables on disk and not from the screen.
        QCOMPARE(mib, MIB_Text(Collect_MIB_Objects(ws.File_SNMP_Trap), TMIB_Variant::Plain));
        QVERIFY(mib.find("\r\npressure OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "
                         "\"pressure\" ::= { bufferinval 1 }\r\n") != std::string::npos);
        QVERIFY(mib.find("unsaved") == std::string::npos);

        // The same name again: the overwrite question; No keeps the file.
        fs::resize_file(ws.Project_Dir / "plant.mib", 3);
        // The recorded answer false is "No" to the overwrite question, which is the table's text
        // 905.
        messages.answers = {false};
        When_Shown<QFileDialog> save_again(save_as("plant.mib"));
        main.Btn_SNMP_MIB->click();
        QVERIFY(save_again.Shown());
        QCOMPARE(messages.Last(), Text(905));
        QCOMPARE(fs::file_size(ws.Project_Dir / "plant.mib"), uintmax_t(3));
    }
};

QTEST_MAIN(ConfiguratorMibTest)
#include "configurator_mib_test.moc"
