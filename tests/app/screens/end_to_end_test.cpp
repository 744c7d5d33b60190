// From a new configuration to the updater: New Configuration, Set Communication, Update Device UDP
// against the loopback address, the stand-in updater run on the job, and the command line compiling
// the same images.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "pargen/screens/pargen_editor.h"
#include "../../temp_dir.h"
#include "../../recording_message_sink.h"
#include "update/screens/boot.h"
#include "app/configurator.h"
#include "shell/screens/main_window.h"
#include "shell/screens/new_project.h"
#include "shell/workspace_setup.h"
#include "modal_screen.h"

namespace fs = std::filesystem;

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // One run follows the whole path: create, edit, compile and send, then compare the result with
    // the command-line compile.
    void new_configuration_to_updater()
    {
        QTemporaryDir dir;
        const fs::path work = dir.path().toStdString();
        // The updater must be in the work folder; it writes its job and log there, and both are
        // read below.
        fs::copy_file(fs::path(BIN_DIR) / "Ethernet_Update.exe", work / "Ethernet_Update.exe");
        TWorkspace ws;
        Setup_Workspace(ws, work);  // a fresh workspace: no firmware image in MASTER

        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        main.show();

        When_Shown<TFNew_Project> new_project([](TFNew_Project& screen) {
            screen.E_Name->setText("Demo");
            screen.Btn_OK->click();
        });
        main.Btn_New->click();
        QVERIFY(new_project.Shown());
        // The name given in New Configuration becomes the workspace's active project.
        QCOMPARE(ws.Project_Name, std::string("Demo"));

        // OK with the defaults untouched must still write File_ParGen.
        When_Shown<TFParGen> pargen([](TFParGen& editor) { editor.Btn_OK->click(); });
        main.Btn_Prm_Gen->click();
        QVERIFY(pargen.Shown());
        QVERIFY(fs::exists(ws.File_ParGen));

        When_Shown<TFBoot> update([](TFBoot& boot) {
            boot.E_IP1->setText("127");
            boot.E_IP2->setText("0");
            boot.E_IP3->setText("0");
            boot.E_IP4->setText("1");
            boot.Btn_Update->click();
            boot.Btn_Cancel->click();
        });
        main.Btn_CreateBin->click();
        QVERIFY(update.Shown());
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());

        const fs::path bank1 = ws.Project_Dir / "bin" / "bank1.bin";
        const fs::path bank2 = ws.Project_Dir / "bin" / "bank2.bin";
        QCOMPARE(fs::file_size(bank1), uintmax_t{2048});
        QVERIFY(fs::exists(bank2));
        // The typed address parts are stored joined with dots.
        QCOMPARE(ws.Last_IP_Address, std::string("127.0.0.1"));

        const std::string job = Read_File(work / "Ethernet_Update.xml");
        QVERIFY(job.find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>") != std::string::npos);
        const std::string log = Read_File(work / "Ethernet_Update.log");
        // Each operation must appear in the log with its file. The missing firmware image does not
        // stop "Job accepted."
        for (const char* line : {"Operation 1: write firmware", "Duz4A21.sim", "Operation 2: write configuration",
                                 "bank1.bin", "Operation 3: write configuration", "bank2.bin", "Job accepted."})
            QVERIFY2(log.find(line) != std::string::npos, log.c_str());

        // The command line compiles the same bytes.
        const std::string gui1 = Read_File(bank1), gui2 = Read_File(bank2);
        // The command line recompiles the same project over the banks the screens made; its
        // printed output is discarded.
        const std::string cli = std::string(BIN_DIR) + "/cfg4k21-cli compile '" + ws.Project_Dir.string() + "' >/dev/null";
        QCOMPARE(std::system(cli.c_str()), 0);
        // Byte-for-byte equality with the copies taken before shows both paths compile alike.
        QVERIFY(Read_File(bank1) == gui1);
        QVERIFY(Read_File(bank2) == gui2);
    }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
