// Step 5 of the assembled program: "SNMP MIB" writes the module of the active configuration's
// saved SNMP tables, through the real save dialog.
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "../../recording_message_sink.h"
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

// Runs `action` on the modal dialog of type D once it is up.
template <class D, class F>
void when_shown(F action)
{
    QTimer::singleShot(0, [action] {
        QTRY_VERIFY(qobject_cast<D*>(QApplication::activeModalWidget()) != nullptr);
        action(*qobject_cast<D*>(QApplication::activeModalWidget()));
    });
}

// Types `name` into the save dialog and saves.
void save_as(const QString& name)
{
    when_shown<QFileDialog>([name](QFileDialog& dialog) {
        dialog.selectFile(name);
        static_cast<QDialog&>(dialog).accept();
    });
}

}  // namespace

class ConfiguratorMibTest : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(messages.Last(), Text(18));

        when_shown<TFNew_Project>([](TFNew_Project& screen) {
            screen.E_Name->setText("Plant");
            screen.Btn_OK->click();
        });
        main.Btn_New->click();
        QVERIFY(ws.Has_Active_Project());
        messages.messages.clear();

        // Step 4: one read row saved.
        when_shown<TFSNMP_Trap_Access>([](TFSNMP_Trap_Access& editor) {
            const std::vector<std::string> row = {"Y", "Public", "Int", "Y", "N", "N", "", "100",
                                                  "0", "32", "pressure", "10.0.0.2", "None", ""};
            for (size_t c = 0; c < row.size(); ++c) editor.ASG_SNMP_Read->Set_Cell(static_cast<int>(c) + 1, 1, row[c]);
            editor.Btn_OK->click();
        });
        main.Btn_SNMP_Trap->click();
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        // Edits left with Cancel do not reach the MIB.
        when_shown<TFSNMP_Trap_Access>([](TFSNMP_Trap_Access& editor) {
            editor.ASG_SNMP_Read->Set_Cell(11, 1, "unsaved");
            editor.Btn_Cancel->click();
        });
        main.Btn_SNMP_Trap->click();

        save_as("plant");
        main.Btn_SNMP_MIB->click();
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());
        const std::string mib = Read_File(ws.Project_Dir / "plant.mib");
        QCOMPARE(mib, MIB_Text(Collect_MIB_Objects(ws.File_SNMP_Trap), TMIB_Variant::Plain));
        QVERIFY(mib.find("\r\npressure OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "
                         "\"pressure\" ::= { bufferinval 1 }\r\n") != std::string::npos);
        QVERIFY(mib.find("unsaved") == std::string::npos);

        // The same name again: the overwrite question; No keeps the file.
        fs::resize_file(ws.Project_Dir / "plant.mib", 3);
        messages.answers = {false};
        save_as("plant.mib");
        main.Btn_SNMP_MIB->click();
        QCOMPARE(messages.Last(), Text(905));
        QCOMPARE(fs::file_size(ws.Project_Dir / "plant.mib"), uintmax_t(3));
    }
};

QTEST_MAIN(ConfiguratorMibTest)
#include "configurator_mib_test.moc"
