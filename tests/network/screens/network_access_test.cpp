/*
 * Checks the network screen TFPROFINET_Network_Access: the device grid, the properties panel, the
 * add, delete, modules, scan and test buttons, and OK and Cancel with the network file. Each test
 * gets a new project folder, a catalog folder holding both fixture descriptions, and a form whose
 * Pick_From_Catalog hook returns the pick_ fields without showing a catalog, counting each call in
 * picks_. Messages go to a RecordingMessageSink, whose answers reply to confirmations. Texts are
 * registered under message numbers so that shown messages can be compared.
 */
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "common/text_table.h"
#include "network/network_file.h"
#include "network/screens/modules_def.h"
#include "network/screens/network_access.h"
#include "widgets/qt_grid.h"

namespace fs = std::filesystem;

class NetworkAccessTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can create new folders for each test.
    std::unique_ptr<TempDir> project_, catalog_;
    TWorkspace ws_;
    RecordingMessageSink sink_;
    std::unique_ptr<TFPROFINET_Network_Access> form_;
    int picks_ = 0;
    std::string pick_file_, pick_device_, pick_category_;  // what the catalog gives

    // The text registered for a number, so a shown message can be matched to its number.
    static std::string Message(int index) { return "message " + std::to_string(index); }
    void Open()
    {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCoreApplication::processEvents();  // the report of the load
    }
    std::string Cell(int col, int row) const { return form_->ACG_ListDevice->Cell(col, row); }
    std::string File() const { return Read_File(ws_.File_PROFINET_Network); }
    void Add(int times = 1)
    {
        for (int i = 0; i < times; ++i) form_->Btn_Add_Catalog->click();
    }
    // Grid row 0 is the header, so device i is row i + 1.
    void Select(int device) { form_->ACG_ListDevice->Set_Current(1, device + 1); }

private slots:
    void initTestCase()
    {
        // Registers texts for the numbers that several tests expect to be shown.
        for (int i = 1128; i <= 1135; ++i) Texts().Set(i, Message(i));
    }

    void init()
    {
        project_ = std::make_unique<TempDir>();
        catalog_ = std::make_unique<TempDir>();
        for (const char* name : {"modular_device.xml", "tiny_device.xml"})
            fs::copy_file(fs::path(FIXTURES_DIR) / "network" / name, catalog_->path() / name);
        ws_.Project_Dir = project_->path();
        ws_.Set_Files();
        sink_ = RecordingMessageSink();
        picks_ = 0;
        pick_file_ = "modular_device.xml";
        pick_device_ = "Modular Head";
        pick_category_ = "CAT_HEAD";
        form_ = std::make_unique<TFPROFINET_Network_Access>(ws_, sink_);
        // The hook counts its calls and returns the current pick_ values, so a test can change
        // what the next add brings.
        form_->Pick_From_Catalog = [this]() -> std::optional<TCatalog_Choice> {
            ++picks_;
            return TCatalog_Choice{catalog_->path(), pick_file_, pick_device_, pick_category_};
        };
    }

    void cleanup() { form_.reset(); }

    void test_connection_takes_the_selected_device_of_the_network_as_edited()
    {
        Texts().Set(1682, Message(1682));
        Open();
        std::vector<std::pair<std::string, uint32_t>> tests;
        form_->Test_Connection = [&](const std::string& text, uint32_t position) { tests.emplace_back(text, position); };
        form_->Btn_Test_Connection->click();  // no device yet
        // With no device the screen shows 1682 and never calls Test_Connection.
        QCOMPARE(sink_.Last(), Message(1682));
        QVERIFY(tests.empty());

        Add(2);
        form_->E_Dev_DevProp_NameStation->setText("second-head");
        // The exit handler commits the name, so the tested text carries an edit that was never
        // saved.
        form_->E_Dev_DevProp_NameStationExit();
        Select(1);
        form_->Btn_Test_Connection->click();
        QCOMPARE(tests.size(), size_t(1));
        // The position is the index of the selected device, 1 for the second.
        QCOMPARE(tests[0].second, 1u);
        // The whole list goes out as network file text, not just the selected device.
        QCOMPARE(tests[0].first, PROFINET_Network_Text(form_->List_PROFINET_Device));
        QVERIFY(tests[0].first.find("second-head") != std::string::npos);
        QVERIFY(!fs::exists(ws_.File_PROFINET_Network));  // tested, not saved
    }

    void adds_devices_and_ok_writes_the_file()
    {
        Open();
        QCOMPARE(form_->size(), QSize(1150, 583));
        // The device buttons stand apart, as OK and Cancel do.
        const auto gap = [](QPushButton* a, QPushButton* b) { return b->geometry().left() - a->geometry().right() - 1; };
        QVERIFY(gap(form_->Btn_Add_Catalog, form_->Btn_Delete_Device) >= 6);
        QCOMPARE(gap(form_->Btn_Add_Catalog, form_->Btn_Delete_Device), gap(form_->Btn_OK, form_->Btn_Cancel));
        QCOMPARE(gap(form_->Btn_Delete_Device, form_->Btn_Modules), gap(form_->Btn_OK, form_->Btn_Cancel));
        QCOMPARE(form_->ACG_ListDevice->Row_Count(), 2);  // one empty row
        QCOMPARE(Cell(0, 1), std::string());
        QVERIFY(!form_->GB_DevProp->isEnabled());
        // 253 answer factors, from 3 to 255.
        QCOMPARE(form_->CB_Dev_CycTime_Answer->count(), 253);
        QCOMPARE(form_->CB_Dev_CycTime_Answer->itemText(0), QStringLiteral("3"));
        QCOMPARE(form_->CB_Dev_CycTime_Answer->itemText(252), QStringLiteral("255"));

        Add(2);
        QCOMPARE(form_->List_PROFINET_Device.size(), size_t(2));
        QCOMPARE(form_->ACG_ListDevice->Row_Count(), 3);
        const std::vector<std::string> row = {"1", "Test Maker", "I/O", "Modular I/O", "modular_device.xml", ""};
        for (int col = 0; col < 6; ++col) QCOMPARE(Cell(col, 2), row[static_cast<size_t>(col)]);
        QCOMPARE(Cell(0, 1), std::string("0"));
        // Adding copies the chosen description from the catalog into the project's GSDML folder.
        QVERIFY(fs::exists(fs::path(ws_.Project_Dir) / "GSDML" / "modular_device.xml"));

        // The new device is selected and its properties shown.
        QCOMPARE(form_->E_Dev_DevProp_NameStation->text(), QStringLiteral("modular-head"));
        // The update time shown is the one stored: 2 ms, send clock 32 x ratio 2 (index 7).
        QCOMPARE(form_->CB_Dev_CycTime_Update->count(), 9);
        QCOMPARE(form_->CB_Dev_CycTime_Update->currentText(), QStringLiteral("2"));
        const TPROFINET_Device& added = form_->List_PROFINET_Device[1];
        QCOMPARE(added.FUpdateTime, 7);
        QCOMPARE(added.FSendClock, 32);
        QCOMPARE(added.FReductionRadio, 2);
        // 6 ms is the 2 ms update time times the first answer factor, 3.
        QCOMPARE(form_->L_Dev_CycTime_AnswerTime->text(), QStringLiteral("6"));

        // Blanks around the parts go when the field is left.
        form_->E_Dev_DevProp_IPAddress->setText(" 192 .168. 0.31 ");
        form_->E_Dev_DevProp_IPAddressExit();
        QCOMPARE(form_->E_Dev_DevProp_IPAddress->text(), QStringLiteral("192.168.0.31"));
        form_->CB_Dev_DevProp_New_Session_SPI->setChecked(true);
        form_->Btn_OK->click();
        QVERIFY(sink_.messages.empty());
        QVERIFY(!form_->isVisible());
        // Loads the written file back to check what OK saved.
        const TNetwork_Load_Result saved = Load_PROFINET_Network_Project(ws_.File_PROFINET_Network, fs::path(ws_.Project_Dir) / "GSDML");
        QCOMPARE(saved.Devices.size(), size_t(2));
        QCOMPARE(saved.Devices[1].FIPAddress, std::string("192.168.0.31"));
        QVERIFY(saved.Devices[1].FNewSessionSPI);
        // Only the edited device carries the session flag.
        QVERIFY(!saved.Devices[0].FNewSessionSPI);
    }

    void cancel_drops_everything()
    {
        Open();
        Add();
        form_->Btn_Cancel->click();
        // Cancel writes no file, and opening again starts from the file, so the cancelled device
        // is gone.
        QVERIFY(!fs::exists(ws_.File_PROFINET_Network));
        Open();
        QVERIFY(form_->List_PROFINET_Device.empty());
    }

    void ten_devices_at_most()
    {
        Open();
        Add(10);
        QCOMPARE(picks_, 10);
        QVERIFY(sink_.messages.empty());
        Add();
        QCOMPARE(picks_, 10);  // the catalog is not even shown
        // The eleventh add shows 1129 and adds nothing.
        QCOMPARE(sink_.Last(), Message(1129));
        QCOMPARE(form_->List_PROFINET_Device.size(), size_t(10));
    }

    void delete_renumbers_and_needs_a_selection()
    {
        Open();
        Add();
        pick_file_ = "tiny_device.xml";
        pick_device_ = "Tiny Head";
        pick_category_ = "";
        Add();
        Select(0);
        form_->Btn_Delete_Device->click();
        QCOMPARE(form_->List_PROFINET_Device.size(), size_t(1));
        // With the first device deleted, the tiny device moves up and is numbered 0.
        QCOMPARE(Cell(0, 1), std::string("0"));
        QCOMPARE(Cell(4, 1), std::string("tiny_device.xml"));
        QVERIFY(fs::exists(fs::path(ws_.Project_Dir) / "GSDML" / "modular_device.xml"));  // the copy stays

        // With no selection, delete and modules each show a message and change nothing.
        form_->ACG_ListDevice->setCurrentCell(-1, -1);
        form_->Btn_Delete_Device->click();
        QCOMPARE(sink_.Last(), Message(1128));
        form_->Btn_Modules->click();
        QCOMPARE(sink_.Last(), Message(1130));
        QCOMPARE(form_->List_PROFINET_Device.size(), size_t(1));

        Select(0);
        form_->Btn_Delete_Device->click();
        // Deleting the last device leaves the single empty row and disables the properties.
        QCOMPARE(form_->ACG_ListDevice->Row_Count(), 2);
        QVERIFY(!form_->GB_DevProp->isEnabled());
    }

    void leaving_an_edit_checks_it()
    {
        Open();
        Add();
        TPROFINET_Device& device = form_->List_PROFINET_Device[0];
        // 31 characters are accepted and 32 refused.
        const QString name31(31, 'a'), name32(32, 'b');
        form_->E_Dev_DevProp_NameStation->setFocus();
        form_->E_Dev_DevProp_NameStation->setText(name32);
        form_->E_Dev_DevProp_IPAddress->setFocus();  // leaving the edit runs the check
        QCOMPARE(sink_.Last(), Message(1131));
        QCOMPARE(device.FNameOfStation, std::string("modular-head"));
        QCOMPARE(form_->E_Dev_DevProp_NameStation->text(), QStringLiteral("modular-head"));
        // Focus goes back to the refused field once events run, hence QTRY.
        QTRY_VERIFY(form_->E_Dev_DevProp_NameStation->hasFocus());

        form_->E_Dev_DevProp_NameStation->setText(name31);
        form_->E_Dev_DevProp_NameStationExit();
        QCOMPARE(device.FNameOfStation, name31.toStdString());

        sink_.messages.clear();
        form_->E_Dev_DevProp_IPAddress->setText("192.168.1");
        form_->E_Dev_DevProp_IPAddressExit();
        QCOMPARE(sink_.Last(), Message(1132));
        // A three-part address is refused with 1132, and the stored address is empty.
        QCOMPARE(device.FIPAddress, std::string());
        QTRY_VERIFY(form_->E_Dev_DevProp_IPAddress->hasFocus());
    }

    void timing_lists_check_their_choice()
    {
        Open();
        Add();  // send clocks 8 16 32, ratios 1 2 4, minimum 1 ms
        TPROFINET_Device& device = form_->List_PROFINET_Device[0];
        form_->CB_Dev_CycTime_UpdateChange(5);
        QVERIFY(sink_.messages.empty());
        QCOMPARE(device.FUpdateTime, 5);
        QCOMPARE(form_->L_Dev_CycTime_AnswerTime->text(), QStringLiteral("6"));

        form_->CB_Dev_CycTime_UpdateChange(0);  // 0.25 ms
        // 0.25 ms is below the 1 ms minimum: message 1133 followed by that minimum, and both the
        // value and the list fall back to 5.
        QCOMPARE(sink_.Last(), Message(1133) + "1");
        QCOMPARE(device.FUpdateTime, 5);
        QCOMPARE(form_->CB_Dev_CycTime_Update->currentIndex(), 5);

        form_->CB_Dev_CycTime_AnswerChange(252);  // 2 ms x 255
        QCOMPARE(device.FAnswerTime, 252);
        // 2 ms x 255 = 510.
        QCOMPARE(form_->L_Dev_CycTime_AnswerTime->text(), QStringLiteral("510"));
        form_->CB_Dev_CycTime_UpdateChange(8);  // 4 ms x 255 = 1020 ms: allowed
        QCOMPARE(device.FUpdateTime, 8);
        QCOMPARE(form_->L_Dev_CycTime_AnswerTime->text(), QStringLiteral("1020"));
    }

    void the_properties_panel_scrolls_with_the_wheel()
    {
        Open();
        Add();
        QScrollBar* bar = form_->P_Properties->verticalScrollBar();
        // The panel must be taller than its view, or there would be nothing to scroll.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        QComboBox* list = form_->CB_Dev_CycTime_Update;
        const int index = list->currentIndex();
        const QPoint at = list->rect().center();
        // One notch down (-120), aimed at the centre of the update list.
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        QVERIFY(bar->value() > 0);
        QCOMPARE(list->currentIndex(), index);  // the turn scrolled the panel, not the list
    }

    void double_clicks_add_off_the_rows_and_open_modules_on_a_row()
    {
        Open();
        QWidget* viewport = form_->ACG_ListDevice->viewport();
        // A double-click below the rows opens the catalog every time.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
        QCOMPARE(picks_, 1);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
        QCOMPARE(picks_, 2);

        // The mouse events are delivered before the screen opens: watch for it without blocking.
        bool opened = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != static_cast<QWidget*>(form_->Modules_Def())) return;
            opened = true;
            // reject ends the modal screen so that the blocked double-click can return.
            form_->Modules_Def()->reject();
        });
        watch.start(10);
        const QRect first = form_->ACG_ListDevice->visualItemRect(form_->ACG_ListDevice->item(0, 1));
        // The view takes a double-click as one only after a press on the same cell.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, first.center());
        QVERIFY(opened);
        // A double-click on a row opens modules, not the catalog.
        QCOMPARE(picks_, 2);
    }

    void marks_show_the_network_checks()
    {
        Open();
        Add(2);
        QTableWidgetItem* first = form_->ACG_ListDevice->item(0, 0);
        // Two devices added alike share a name of station, so the first row's mark says so and
        // shows an icon.
        QVERIFY(first->toolTip().contains("same name of station"));
        QVERIFY(!first->icon().isNull());
        Select(1);
        form_->E_Dev_DevProp_NameStation->setText("other");
        form_->E_Dev_DevProp_NameStationExit();
        form_->E_Dev_DevProp_IPAddress->setText("192.168.0.40");
        form_->E_Dev_DevProp_IPAddressExit();
        // With its own name and address, the second device has no mark, and the first loses the
        // name clash.
        QVERIFY(!form_->ACG_ListDevice->item(1, 0)->toolTip().contains("same name"));
        QVERIFY(!first->toolTip().contains("same name of station"));
        QVERIFY(form_->ACG_ListDevice->item(1, 0)->toolTip().isEmpty());
        QVERIFY(form_->ACG_ListDevice->item(1, 0)->icon().isNull());
    }

    void devices_left_out_and_a_malformed_file_are_told()
    {
        // The device naming ../x.xml is dropped while loading and reported once, as a warning that
        // names it.
        std::ofstream(ws_.File_PROFINET_Network) << "<PROFINET_Master_Network><Network><Device GSDML_FileName='../x.xml'/>"
                                                    "</Network></PROFINET_Master_Network>";
        Open();
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("warning"));
        QVERIFY(sink_.Last().find("../x.xml") != std::string::npos);
        form_->reject();

        const std::string broken = "<PROFINET_Master_Network><Network>";
        // Unclosed elements: the load fails and an error names the file.
        std::ofstream(ws_.File_PROFINET_Network, std::ios::trunc) << broken;
        sink_.messages.clear();
        Open();
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QVERIFY(sink_.Last().find(ws_.File_PROFINET_Network.string()) != std::string::npos);
        // OK over a malformed file asks first: no keeps the screen open and the file untouched,
        // yes overwrites it with the current empty list.
        sink_.answers = {false};
        form_->Btn_OK->click();
        QCOMPARE(sink_.messages.back().kind, std::string("confirm"));
        QVERIFY(form_->isVisible());
        QCOMPARE(File(), broken);
        sink_.answers = {true};
        form_->Btn_OK->click();
        QVERIFY(!form_->isVisible());
        QCOMPARE(File(), PROFINET_Network_Text({}));
    }

    // OK would save the file without what it could not give back: it asks first.
    void ok_asks_before_losing_what_was_not_restored()
    {
        fs::create_directories(ws_.Project_Dir / "GSDML");
        fs::copy_file(fs::path(FIXTURES_DIR) / "network" / "tiny_device.xml", ws_.Project_Dir / "GSDML" / "tiny_device.xml");
        // One Slot where the tiny description has 2, so the Slots part is not restored and the
        // load reports it.
        const std::string file = "<PROFINET_Master_Network><Network><Device GSDML_FileName='tiny_device.xml' "
                                 "DeviceName='Tiny Head'><Slots><Slot Module_ID='DAP'/></Slots></Device>"
                                 "</Network></PROFINET_Master_Network>";
        std::ofstream(ws_.File_PROFINET_Network) << file;
        Open();
        QCOMPARE(sink_.messages.size(), size_t(1));
        QVERIFY(sink_.Last().find("do not match the 2 of its description") != std::string::npos);
        sink_.answers = {false};
        form_->Btn_OK->click();
        QCOMPARE(sink_.messages.back().kind, std::string("confirm"));
        QVERIFY(sink_.Last().find("1 choice that could not be restored") != std::string::npos);
        QVERIFY(form_->isVisible());
        // Refusing keeps the screen open and leaves the file as written.
        QCOMPARE(File(), file);
        sink_.answers = {true};
        form_->Btn_OK->click();
        QVERIFY(!form_->isVisible());
        QVERIFY(File() != file);
    }

    void scan_network_may_add_devices_to_the_list()
    {
        Open();
        int scans = 0;
        // The scan hook appends a copy of the first device, and the screen must show what the hook
        // adds.
        form_->Scan_Network = [this, &scans] {
            ++scans;
            form_->List_PROFINET_Device.push_back(form_->List_PROFINET_Device.empty() ? TPROFINET_Device() : form_->List_PROFINET_Device[0]);
        };
        Add();
        form_->Btn_Scan_Network->click();
        QCOMPARE(scans, 1);
        // The header, the added device and the device the scan added.
        QCOMPARE(form_->ACG_ListDevice->Row_Count(), 3);  // the device the scan added is shown
        QCOMPARE(Cell(4, 2), std::string("modular_device.xml"));
    }
};

QTEST_MAIN(NetworkAccessTest)
#include "network_access_test.moc"
