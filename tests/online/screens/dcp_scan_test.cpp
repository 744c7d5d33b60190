// The "Scan network" screen on the p-net sample device, on a veth pair of the test's own (root
// only; skipped elsewhere): found with its identity and catalog match, given the configured name
// and address, marked as found, added to the network, reset after the user confirms.
#include <QtTest>

#include <filesystem>
#include <memory>

#include "../../pnet_device.h"
#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "catalog/catalog_loader.h"
#include "online/screens/dcp_scan.h"

namespace fs = std::filesystem;

namespace {
// The description file name used both for the catalog folder and for the project's GSDML folder.
const char* const Sample_Description = "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20230424.xml";
}

class DcpScanTest : public QObject {
    Q_OBJECT

private:
    // Reads one cell of the found-devices grid, row 0 by default; a missing cell reads as an empty
    // string, so a comparison fails instead of dereferencing null.
    QString Found(int column, int row = 0) const
    {
        const QTableWidgetItem* item = form_->G_Found->item(row, column);
        return item ? item->text() : QString();
    }
    // The same reading for the configured-devices grid.
    QString Configured(int column, int row = 0) const
    {
        const QTableWidgetItem* item = form_->G_Configured->item(row, column);
        return item ? item->text() : QString();
    }

    // initTestCase builds all of these once, and both test slots share them, so the second slot
    // runs on the form, device and workspace the first one left.
    std::unique_ptr<Pnet_Device> device_;
    std::unique_ptr<TempDir> work_, project_, catalog_dir_;
    TPROFINET_Catalog catalog_;
    TWorkspace ws_;
    RecordingMessageSink sink_;
    TDevice_List devices_;
    std::unique_ptr<TFDcp_Scan> form_;

private slots:
    void initTestCase()
    {
        // QSKIP inside initTestCase skips every slot of the class.
        if (const std::string why = Pnet_Device::Unavailable(); !why.empty()) QSKIP(("no sample device: " + why).c_str());
        if (!fs::exists(fs::path(SHARED_GSDML_DIR) / Sample_Description)) QSKIP("the sample description is missing");
        device_ = std::make_unique<Pnet_Device>("scr");
        work_ = std::make_unique<TempDir>();
        project_ = std::make_unique<TempDir>();
        catalog_dir_ = std::make_unique<TempDir>();
        // The catalog gets its own copy of the description; the project below gets another in its
        // GSDML folder.
        fs::copy_file(fs::path(SHARED_GSDML_DIR) / Sample_Description, catalog_dir_->path() / Sample_Description);
        // Writable as an installed catalog is: the catalog skips read-only descriptions.
        fs::permissions(catalog_dir_->path() / Sample_Description, fs::perms::owner_write, fs::perm_options::add);
        Load_Catalog(catalog_dir_->path(), catalog_);

        // The workspace points at its own work and project folders, and Set_Files derives its file
        // paths from them, File_PROFINET_Network among them.
        ws_.Set_Work_Dir(work_->path());
        ws_.Project_Dir = project_->path();
        ws_.Set_Files();
        fs::create_directories(project_->path() / "GSDML");
        fs::copy_file(fs::path(SHARED_GSDML_DIR) / Sample_Description, project_->path() / "GSDML" / Sample_Description);
        project_->Write("PROFINET_Master_Network.xml",
                        "<PROFINET_Master_Network><Network><Device GSDML_FileName='" + std::string(Sample_Description) +
                            "' NameOfStation='dev-a' DeviceName='P-Net multi-module sample app' "
                            "IPAddress='169.254.77.2'/></Network></PROFINET_Master_Network>");
        devices_ = Load_PROFINET_Network_Project(ws_.File_PROFINET_Network, GSDML_Folder(ws_.Project_Dir)).Devices;
        QCOMPARE(devices_.size(), size_t(1));

        form_ = std::make_unique<TFDcp_Scan>(ws_, sink_);
        // The form reaches the catalog through this callback rather than holding a copy.
        form_->Catalog = [this] { return &catalog_; };
    }

    void cleanupTestCase()
    {
        form_.reset();
        device_.reset();  // removes the wire
    }

    void finds_names_marks_adds_and_resets()
    {
        form_->Prepare(devices_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // The wire is picked by the interface name stored as item data, not by the visible text.
        const int wire = form_->CB_Interface->findData(QString::fromStdString(device_->Interface()));
        QVERIFY(wire >= 0);
        form_->CB_Interface->setCurrentIndex(wire);
        QCOMPARE(Configured(0), QStringLiteral("dev-a"));
        QCOMPARE(Configured(1), QStringLiteral("not found"));

        // The device answers some 50 ms after its start.
        for (int attempt = 0; attempt < 10 && form_->G_Found->rowCount() == 0; ++attempt) form_->Btn_Scan->click();
        // Up to ten scans run, stopping at the first that lists a device.
        QCOMPARE(form_->G_Found->rowCount(), 1);
        const QStringList factory = {"02:00:00:00:77:02", "rt-labs-dev", "found, name not configured", "0.0.0.0",
                                     "0.0.0.0", "0.0.0.0", "0x0493", "0x0002", "P-Net Sample Application",
                                     Sample_Description};
        for (int c = 0; c < factory.size(); ++c) QCOMPARE(Found(c), factory[c]);
        QVERIFY(sink_.messages.empty());

        // dev-a is the configured device preselected, so Assign sends its name and address to the
        // found device.
        QCOMPARE(form_->CB_Configured->currentText(), QStringLiteral("dev-a"));
        form_->Btn_Assign->click();
        QVERIFY2(sink_.messages.empty(), sink_.Last().c_str());
        QCOMPARE(Found(1), QStringLiteral("dev-a"));
        QCOMPARE(Found(2), QStringLiteral("found, as configured"));
        QCOMPARE(Found(3), QStringLiteral("169.254.77.2"));
        // The mask comes from the controller, since the project device sets none.
        QCOMPARE(Found(4), QStringLiteral("255.255.255.0"));  // the controller's mask
        QCOMPARE(Configured(1), QStringLiteral("found, as configured"));
        QCOMPARE(form_->L_Status->text(), QStringLiteral("Done"));
        // The chosen interface is kept in the workspace and written into the work folder's
        // Plivorn.xml.
        QCOMPARE(ws_.Dcp_Interface, device_->Interface());  // remembered for the next time
        QVERIFY(Read_File(work_->path() / "Plivorn.xml").find("<interface>" + device_->Interface() + "</interface>") !=
                std::string::npos);
        // A screenshot is saved only when CFG_SCREENSHOT names a file.
        if (const char* shot = std::getenv("CFG_SCREENSHOT")) form_->grab().save(QString::fromLocal8Bit(shot));

        form_->Btn_Blink->click();
        QVERIFY(sink_.messages.empty());

        // Add appends the found device to devices_ with its name and address. The new line shows
        // not found because the one answer is already claimed by the first dev-a.
        form_->Btn_Add->click();
        QVERIFY2(sink_.messages.empty(), sink_.Last().c_str());
        QCOMPARE(devices_.size(), size_t(2));
        QCOMPARE(devices_[1].FNameOfStation, std::string("dev-a"));
        QCOMPARE(devices_[1].FIPAddress, std::string("169.254.77.2"));
        QCOMPARE(Configured(1, 1), QStringLiteral("not found"));  // the one device is claimed by the first

        // The sink declines the first confirmation, so Reset sends nothing; a fresh scan proves
        // it, since the name is still dev-a.
        sink_.answers = {false};
        form_->Btn_Reset->click();
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("confirm"));
        form_->Btn_Scan->click();
        QCOMPARE(Found(1), QStringLiteral("dev-a"));  // declined: nothing sent

        // Only one answer was queued, and it is used up, so this second confirmation goes through.
        // The device then comes back with no name and address 0.0.0.0.
        form_->Btn_Reset->click();  // Yes
        QCOMPARE(sink_.messages.size(), size_t(2));
        QCOMPARE(Found(1), QString());
        QCOMPARE(Found(3), QStringLiteral("0.0.0.0"));
        QCOMPARE(Configured(1), QStringLiteral("not found"));
    }

    void refuses_without_a_found_device()
    {
        TDevice_List none;
        form_->Prepare(none);
        // The interface remembered in the workspace is selected again by Prepare.
        QCOMPARE(form_->CB_Interface->currentData().toString().toStdString(), device_->Interface());
        sink_.messages.clear();
        form_->Btn_Blink->click();
        form_->Btn_Assign->click();
        // Blink and Assign with no found device add one message each, and the last one asks the
        // user to pick a device.
        QCOMPARE(sink_.messages.size(), size_t(2));
        QCOMPARE(sink_.Last(), std::string("Pick a found device first"));
    }
};

QTEST_MAIN(DcpScanTest)
#include "dcp_scan_test.moc"
