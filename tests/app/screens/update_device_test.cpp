// "Update Device UDP" with a network the converter cannot take whole: more than ten devices are
// compiled with a warning before the update screen opens; data past the converter's areas is
// refused with an error and nothing written; the update screen then offers the firmware alone.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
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

// Builds one mini.xml device named by station, whose slot 1 subslot 1 reads input_bytes input
// bytes; every other attribute is fixed. For example, device("huge", 1500) asks for 1500 input
// bytes.
std::string device(const std::string& name, int input_bytes)
{
    return "<Device GSDML_FileName=\"mini.xml\" NameOfStation=\"" + name +
           "\" DeviceName=\"Mini I/O Kopf\" IPAddress=\"10.0.0.1\" SendClock=\"32\" ReductionRadio=\"1\"><Slots>"
           "<Slot Module_ID=\"DAP1\" SlotNumber=\"0\"><Subslots><Subslot SubslotNumber=\"1\" Submodule_ID=\"DAP1_SUB\"/>"
           "</Subslots></Slot><Slot Module_ID=\"MOD_DI\" SlotNumber=\"1\"><Subslots><Subslot SubslotNumber=\"1\" "
           "Submodule_ID=\"SUB_DI\" Submodule_LenIN=\"" + std::to_string(input_bytes) + "\"/></Subslots></Slot></Slots></Device>";
}

}  // namespace

class UpdateDeviceTest : public QObject {
    Q_OBJECT
private:
    // QTEST_MAIN makes one test object for the whole run, so both tests share this folder and tell
    // their projects apart by name.
    QTemporaryDir dir;
    TWorkspace ws;

    // Sets up the workspace, creates the named project, installs mini.xml in its GSDML folder and
    // writes the network file around the given devices.
    void Make_Project(const std::string& name, const std::string& devices)
    {
        Setup_Workspace(ws, fs::path(dir.path().toStdString()));
        QCOMPARE(Create_Project(ws, name), 0);
        fs::create_directories(ws.Project_Dir / "GSDML");
        fs::copy_file(fs::path(FIXTURES_DIR) / "gsdml" / "mini.xml", ws.Project_Dir / "GSDML" / "mini.xml");
        std::ofstream(ws.File_PROFINET_Network) << "<PROFINET_Master_Network><Network>" + devices +
                                                       "</Network></PROFINET_Master_Network>";
    }

private slots:
    void eleven_devices_warn_then_update()
    {
        std::string devices;
        // Eleven 4-byte devices, one more than ten.
        for (int d = 0; d < 11; ++d) devices += device("dev" + std::to_string(d), 4);
        Make_Project("Eleven", devices);
        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        bool boot_shown = false;
        // The zero timer fires inside the update screen's modal loop; QTRY_VERIFY waits until
        // TFBoot is the active modal widget, then cancels it.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<TFBoot*>(QApplication::activeModalWidget()) != nullptr);
            boot_shown = true;
            qobject_cast<TFBoot*>(QApplication::activeModalWidget())->Btn_Cancel->click();
        });
        app.Update_Device();
        QVERIFY(boot_shown);
        QCOMPARE(messages.messages.size(), size_t{1});
        QCOMPARE(messages.messages[0].kind, std::string("warning"));
        // The single warning must give the count, and bank2 is still written afterwards.
        QVERIFY2(messages.Last().find("11 devices") != std::string::npos, messages.Last().c_str());
        QVERIFY(fs::exists(ws.Project_Dir / "bin" / "bank2.bin"));
    }

    void data_past_the_areas_is_refused()
    {
        // "small" is device 0 and "huge" is device 1, which the error text must name.
        Make_Project("Huge", device("small", 4) + device("huge", 1500));
        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        // banks_offered starts true, so the check below fails unless the screen really reports no
        // banks.
        bool boot_shown = false, banks_offered = true;
        QTimer::singleShot(0, [&] {
            // No waiting here: if no TFBoot is active when the timer fires, nothing is clicked and
            // boot_shown stays false.
            if (auto* boot = qobject_cast<TFBoot*>(QApplication::activeModalWidget())) {
                boot_shown = true;
                banks_offered = boot->Banks_Ready;
                boot->Btn_Cancel->click();
            }
        });
        app.Update_Device();
        QVERIFY(boot_shown);
        QVERIFY(!banks_offered);
        QCOMPARE(messages.messages.size(), size_t{1});
        QCOMPARE(messages.messages[0].kind, std::string("error"));
        QVERIFY2(messages.Last().find("device 1 \"huge\", slot 1 subslot 1 does not fit") != std::string::npos,
                 messages.Last().c_str());
        // The refused compile leaves neither bank on disk.
        QVERIFY(!fs::exists(ws.Project_Dir / "bin" / "bank1.bin"));
        QVERIFY(!fs::exists(ws.Project_Dir / "bin" / "bank2.bin"));
    }
};

QTEST_MAIN(UpdateDeviceTest)
#include "update_device_test.moc"
