// On a German desktop the toolkit sets the user's locale when the application object is made, so
// the C library reads "1.5" as not a number. The configurator's "Update Device UDP" must still
// compile the banks the command line compiles.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "app/configurator.h"
#include "shell/projects.h"
#include "shell/workspace_setup.h"
#include "update/screens/boot.h"

namespace fs = std::filesystem;

namespace {

// A mini.xml device whose record 100 holds a Float32 at byte 0 and a Float64 at byte 4.
const char* Network =
    "<PROFINET_Master_Network><Network><Device GSDML_FileName=\"mini.xml\" NameOfStation=\"io-a\" "
    "DeviceName=\"Mini I/O Kopf\" IPAddress=\"10.0.0.1\" SendClock=\"32\" ReductionRadio=\"1\"><Slots>"
    "<Slot Module_ID=\"DAP1\" SlotNumber=\"0\"><Subslots><Subslot SubslotNumber=\"1\" Submodule_ID=\"DAP1_SUB\"/>"
    "</Subslots></Slot><Slot Module_ID=\"MOD_DI\" SlotNumber=\"1\"><Subslots><Subslot SubslotNumber=\"1\" "
    "Submodule_ID=\"SUB_DI\" Submodule_LenIN=\"1\"><Parameters><ParamGroup Index=\"100\" Length=\"12\">"
    "<Param Name=\"Gain\" DataType=\"Float32\" ByteOffset=\"0\" Value=\"1.5\"/>"
    "<Param Name=\"Offset\" DataType=\"Float64\" ByteOffset=\"4\" Value=\"\" DefaultValue=\"-2.5\"/>"
    "</ParamGroup></Parameters></Subslot></Subslots></Slot></Slots></Device></Network></PROFINET_Master_Network>";

bool contains(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

}  // namespace

class GermanDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void configurator_and_command_line_compile_alike()
    {
        QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));

        QTemporaryDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, fs::path(dir.path().toStdString()));
        QCOMPARE(Create_Project(ws, "Float"), 0);
        fs::create_directories(ws.Project_Dir / "GSDML");
        fs::copy_file(fs::path(FIXTURES_DIR) / "gsdml" / "mini.xml", ws.Project_Dir / "GSDML" / "mini.xml");
        std::ofstream(ws.File_PROFINET_Network) << Network;

        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(qobject_cast<TFBoot*>(QApplication::activeModalWidget()) != nullptr);
            qobject_cast<TFBoot*>(QApplication::activeModalWidget())->Btn_Cancel->click();
        });
        app.Update_Device();
        QVERIFY2(messages.messages.empty(), messages.Last().c_str());
        const fs::path bank1 = ws.Project_Dir / "bin" / "bank1.bin";
        const fs::path bank2 = ws.Project_Dir / "bin" / "bank2.bin";
        const std::string gui1 = Read_File(bank1), gui2 = Read_File(bank2);
        QVERIFY(contains(gui2, std::string("\x3F\xC0\x00\x00", 4)));                  // 1.5 as a single
        QVERIFY(contains(gui2, std::string("\xC0\x04\x00\x00\x00\x00\x00\x00", 8)));  // -2.5 as a double

        fs::remove(bank1);
        fs::remove(bank2);
        const std::string cli = std::string(BIN_DIR) + "/cfg4k21-cli compile '" + ws.Project_Dir.string() + "' >/dev/null";
        QCOMPARE(std::system(cli.c_str()), 0);
        QVERIFY(Read_File(bank1) == gui1);
        QVERIFY(Read_File(bank2) == gui2);
    }
};

int main(int argc, char** argv)
{
    // The user's desktop language, as the application object takes it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    QApplication app(argc, argv);
    GermanDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "german_desktop_test.moc"
