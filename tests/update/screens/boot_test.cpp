/*
 * Drives the boot update screen through a real window, with a temporary workspace, a message sink
 * that records what it shows, and an echo client scripted to reply, stay silent or throw. The
 * tests cover the remembered address and options shown, texts and items rebuilt each time the
 * screen is shown, and moving between address fields. They also cover running the update, which
 * tests the address, writes a job file and starts the updater. Bank options are withdrawn when
 * banks are not ready. Silence, errors, refused pings, cancel and a failed write each leave no job
 * behind.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/icmp_echo.h"
#include "../../temp_dir.h"
#include "../../recording_message_sink.h"
#include "update/screens/boot.h"
#include "widgets/title_panel.h"
#include "common/text_table.h"
#include "update/update_job.h"
#include "shell/workspace.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Answers as scripted and moves a fake clock by the time a real client would take.
class ScriptedEchoClient : public IcmpEchoClient {
public:
    enum Answer { Reply, Silence, Raise, Refuse } answer = Reply;
    // Lets a test look at the screen, or click on it, while a request is in progress.
    std::function<void()> during;  // runs inside every request
    std::vector<std::string> hosts;
    milliseconds clock{0};

    size_t Echo(const std::string& host, uint16_t) override
    {
        hosts.push_back(host);
        if (during) during();
        if (answer == Raise) throw Icmp_Error("cannot resolve " + host);
        if (answer == Refuse) throw Icmp_Not_Permitted("may not ping: allow it with net.ipv4.ping_group_range");
        // A reply costs 1 ms; a silence costs the full reply time-out.
        clock += milliseconds(answer == Reply ? 1 : Reply_Timeout_Ms);
        return answer == Reply ? Packet_Size : 0;
    }
};

}  // namespace

class BootTest : public QObject {
    Q_OBJECT

    std::optional<TempDir> temp;
    fs::path dir;
    TWorkspace workspace;
    RecordingMessageSink sink;
    ScriptedEchoClient echo;
    std::unique_ptr<TFBoot> screen;

    void Open()
    {
        // The screen gets the scripted client and reads its fake clock, so pings never touch the
        // network or real time.
        screen = std::make_unique<TFBoot>(workspace, sink, nullptr, &echo);
        screen->Set_Ping_Clock([this] { return echo.clock; });
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // Key clicks go to the focus widget, so the window must be active before typing.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }
    void Type(const QString& text)
    {
        // Each character goes as one key click to whatever has focus, so focus moves between
        // fields take effect as typing goes on.
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void Set_Address(const char* a, const char* b, const char* c, const char* d)
    {
        screen->E_IP1->setText(a);
        screen->E_IP2->setText(b);
        screen->E_IP3->setText(c);
        screen->E_IP4->setText(d);
    }

private slots:
    void init()
    {
        // The workspace, sink and client are made anew for each test, so no stored address,
        // message or script carries over.
        dir = temp.emplace().path();
        fs::create_directories(dir / "MASTER");
        fs::create_directories(dir / "PROJECTS" / "Alpha" / "bin");
        workspace = TWorkspace{};
        workspace.Set_Work_Dir(dir);
        workspace.Project_Name = "Alpha";
        workspace.Project_Dir = dir / "PROJECTS" / "Alpha";
        workspace.Set_Files();
        sink = RecordingMessageSink{};
        echo = ScriptedEchoClient{};
    }
    void cleanup()
    {
        // The screen is destroyed first, then the folder.
        screen.reset();
        temp.reset();
    }

    void showsTheRememberedValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("fields");
        // Only four parts, each from 0 to 255, are shown; any other stored value gives four zeros.
        QTest::newRow("default address") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
        QTest::newRow("three parts") << "192.168.2" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("part above 255") << "10.0.0.256" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0", "0"};
    }
    void showsTheRememberedValues()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, fields);
        workspace.Last_IP_Address = stored.toStdString();
        workspace.Update_Option_Index = 2;
        workspace.Update_Read_Back = false;
        Open();
        QCOMPARE((QStringList{screen->E_IP1->text(), screen->E_IP2->text(), screen->E_IP3->text(), screen->E_IP4->text()}),
                 fields);
        QCOMPARE(screen->CB_Update_Options->count(), 3);
        QCOMPARE(screen->CB_Update_Options->currentIndex(), 2);
        QVERIFY(!screen->CB_Update_Option_Read_Back->isChecked());
        QCOMPARE(QApplication::focusWidget(), screen->E_IP1);
        QCOMPARE(screen->E_IP1->selectedText(), screen->E_IP1->text());  // typing replaces it
        QCOMPARE(screen->Form_Type, 1);
    }

    // A refused stored address leaves the fields as the user last left them, not partly overwritten.
    void refusedStoredAddressKeepsTheTypedFields()
    {
        workspace.Last_IP_Address = "";
        Open();
        Set_Address("10", "20", "30", "40");
        screen->hide();
        // None of these is four parts from 0 to 255: too few parts, a part above 255, blank parts,
        // or five parts.
        for (const char* stored : {"192.168.2", "1.2.3.300", " . . . ", "1.2.3.4.5"}) {
            workspace.Last_IP_Address = stored;
            screen->show();
            QCOMPARE((QStringList{screen->E_IP1->text(), screen->E_IP2->text(), screen->E_IP3->text(),
                                  screen->E_IP4->text()}),
                     (QStringList{"10", "20", "30", "40"}));
            screen->hide();
        }
    }

    void textsComeFromTheTableEachTimeItIsShown()
    {
        Open();
        screen->hide();
        // The text table outlives the test, so the old texts are kept and restored at the end.
        const std::string old_title = Text(1002), old_item = Text(1016);
        Texts().Set(1002, "Aggiorna");
        Texts().Set(1016, "Solo firmware");
        screen->show();
        QCOMPARE(screen->windowTitle(), QString("Aggiorna"));
        QCOMPARE(screen->CB_Update_Options->itemText(1), QString("Solo firmware"));
        Texts().Set(1002, old_title);
        Texts().Set(1016, old_item);
    }

    void dotKeyMovesToTheNextField()
    {
        workspace.Last_IP_Address = "";
        Open();
        for (QLineEdit* field : {screen->E_IP1, screen->E_IP2, screen->E_IP3, screen->E_IP4}) field->clear();
        screen->E_IP1->setFocus();
        // After three dots the focus is in the fourth field, so the trailing dot is ignored there.
        Type("10.0.0.1.");  // the last dot, in the fourth field, does nothing
        QCOMPARE(screen->E_IP1->text(), QString("10"));
        QCOMPARE(screen->E_IP2->text(), QString("0"));
        QCOMPARE(screen->E_IP3->text(), QString("0"));
        QCOMPARE(screen->E_IP4->text(), QString("1"));
        QCOMPARE(QApplication::focusWidget(), screen->E_IP4);
    }

    void executeWritesTheJobAndRunsTheUpdater()
    {
        // The real stand-in updater, beside the job, as in the workspace.
        fs::copy_file(fs::path(BIN_DIR) / "Ethernet_Update.exe", dir / "Ethernet_Update.exe");
        // Both bank files exist, so every update option can be sent.
        for (const char* file : {"bank1.bin", "bank2.bin"}) std::ofstream(dir / "PROJECTS" / "Alpha" / "bin" / file) << "x";
        Open();
        Set_Address("127", "0", "0", "1");
        screen->CB_Update_Options->setCurrentIndex(2);
        screen->CB_Update_Option_Read_Back->setChecked(false);
        bool enabled_during_test = true;
        bool address_editable_during_test = true;
        // Runs inside each ping and records whether the button and the last address field stayed
        // enabled throughout.
        echo.during = [&] {
            enabled_during_test = enabled_during_test && screen->Btn_Update->isEnabled();
            address_editable_during_test = address_editable_during_test && screen->E_IP4->isEnabled();
        };

        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);

        QVERIFY(!enabled_during_test);
        QVERIFY(!address_editable_during_test);  // the job names the address that answered
        QVERIFY(screen->Btn_Update->isEnabled());
        QVERIFY(screen->E_IP4->isEnabled());
        // The one address is pinged twice before the job is written.
        QCOMPARE(echo.hosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(screen->ping_res, 1);
        QVERIFY(sink.messages.empty());
        // The job file must match exactly what the job helpers make for that address, option 2,
        // and no read back.
        QCOMPARE(Read_File(dir / "Ethernet_Update.xml"),
                 Update_Job_Text(Update_Job_For(workspace, "127.0.0.1", 2, false)));
        QCOMPARE(workspace.Last_IP_Address, std::string("127.0.0.1"));
        QCOMPARE(workspace.Update_Option_Index, 2);
        QCOMPARE(workspace.Update_Read_Back, false);
        const std::string log = Read_File(dir / "Ethernet_Update.log");
        // The updater itself wrote this log line, so it was started and read the job.
        QVERIFY2(log.find("Job accepted.") != std::string::npos, log.c_str());
        QVERIFY(screen->isVisible());  // stays open until Cancel
    }

    // Banks that could not be made: only the firmware can be chosen and sent.
    void withoutBanksOnlyTheFirmwareIsOffered()
    {
        fs::copy_file(fs::path(BIN_DIR) / "Ethernet_Update.exe", dir / "Ethernet_Update.exe");
        workspace.Update_Option_Index = 2;
        Open();
        screen->hide();
        // Takes effect at the next showing, which is why the screen is hidden and shown around it.
        screen->Banks_Ready = false;
        screen->show();
        const auto* items = qobject_cast<QStandardItemModel*>(screen->CB_Update_Options->model());
        QVERIFY(items);
        QCOMPARE(screen->CB_Update_Options->count(), 3);
        QVERIFY(!items->item(0)->isEnabled());
        QVERIFY(items->item(1)->isEnabled());
        QVERIFY(!items->item(2)->isEnabled());
        // The stored option 2 is disabled, so the selection moves to the firmware, option 1.
        QCOMPARE(screen->CB_Update_Options->currentIndex(), 1);
        screen->Set_Lang();  // a language change rebuilds the items: still only the firmware
        QVERIFY(!qobject_cast<QStandardItemModel*>(screen->CB_Update_Options->model())->item(0)->isEnabled());

        Set_Address("127", "0", "0", "1");
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QVERIFY2(sink.messages.empty(), sink.Last().c_str());
        QCOMPARE(Read_File(dir / "Ethernet_Update.xml"),
                 Update_Job_Text(Update_Job_For(workspace, "127.0.0.1", 1, workspace.Update_Read_Back)));

        // Made to show a bank option all the same, Execute sends nothing.
        fs::remove(dir / "Ethernet_Update.xml");
        // Forced onto a disabled bank option, clicking Update must write no job.
        screen->CB_Update_Options->setCurrentIndex(0);
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QVERIFY(!fs::exists(dir / "Ethernet_Update.xml"));

        // Banks ready again at the next showing: every option is back.
        screen->hide();
        screen->Banks_Ready = true;
        screen->show();
        QVERIFY(qobject_cast<QStandardItemModel*>(screen->CB_Update_Options->model())->item(0)->isEnabled());
        QVERIFY(qobject_cast<QStandardItemModel*>(screen->CB_Update_Options->model())->item(2)->isEnabled());
    }

    // While the updater runs, windows repaint but no timer fires: the periodic update check must
    // not start a blocking request inside the wait.
    void noTimerFiresWhileTheUpdaterRuns()
    {
        const fs::path started = dir / "started", ended = dir / "ended";
        // A shell script stands in for the updater: it touches started, waits 0.4 s, then touches
        // ended, so any timer firing between the two marks would count.
        std::ofstream(dir / "Ethernet_Update.exe") << "#!/bin/sh\ntouch '" << started.string() << "'\nsleep 0.4\ntouch '"
                                                   << ended.string() << "'\n";
        fs::permissions(dir / "Ethernet_Update.exe", fs::perms(0755));
        Open();
        Set_Address("127", "0", "0", "1");
        int during_wait = 0, fired = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, [&] {
            ++fired;
            if (fs::exists(started) && !fs::exists(ended)) ++during_wait;
        });
        timer.start();
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QVERIFY(fs::exists(ended));
        // No timer fired while the updater ran.
        QCOMPARE(during_wait, 0);
        QTRY_VERIFY(fired > 0);  // the timer itself runs before and after
    }

    void failedTestsWriteNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ping_res");
        // Silence gives warning text 1036 and ping_res 2; a resolve error gives error text 1037
        // and ping_res 0.
        QTest::newRow("never answers") << int(ScriptedEchoClient::Silence) << 1036 << "warning" << 2;
        QTest::newRow("cannot resolve") << int(ScriptedEchoClient::Raise) << 1037 << "error" << 0;
    }
    void failedTestsWriteNothing()
    {
        QFETCH(int, answer);
        QFETCH(int, text);
        QFETCH(QString, kind);
        QFETCH(int, ping_res);
        echo.answer = static_cast<ScriptedEchoClient::Answer>(answer);
        Open();
        Set_Address("10", "0", "0", "1");
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QCOMPARE(sink.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sink.messages[0].kind), kind);
        QCOMPARE(sink.messages[0].text, Text(text));
        QCOMPARE(screen->ping_res, ping_res);
        QVERIFY(!fs::exists(dir / "Ethernet_Update.xml"));
        // Still the fresh workspace's address, since the failed test stores nothing.
        QCOMPARE(workspace.Last_IP_Address, std::string("192.168.2.205"));
        QVERIFY(screen->Btn_Update->isEnabled());
        QVERIFY(screen->E_IP1->isEnabled());
    }

    // Not the address's fault: the message says the system refuses to ping, and nothing is started.
    void noPrivilegeToPingIsExplained()
    {
        fs::copy_file(fs::path(BIN_DIR) / "Ethernet_Update.exe", dir / "Ethernet_Update.exe");
        echo.answer = ScriptedEchoClient::Refuse;
        Open();
        Set_Address("127", "0", "0", "1");
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QCOMPARE(sink.messages.size(), size_t(1));
        QCOMPARE(sink.messages[0].kind, std::string("error"));
        // The refusal's own text is shown as it is, not a stock address message.
        QCOMPARE(sink.messages[0].text, std::string("may not ping: allow it with net.ipv4.ping_group_range"));
        QVERIFY(!fs::exists(dir / "Ethernet_Update.xml"));
        // No log means the updater was never started.
        QVERIFY(!fs::exists(dir / "Ethernet_Update.log"));
        QVERIFY(screen->Btn_Update->isEnabled());
    }

    void cancelWritesNothing()
    {
        Open();
        Set_Address("10", "0", "0", "1");
        screen->CB_Update_Options->setCurrentIndex(1);
        QTest::mouseClick(screen->Btn_Cancel, Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QCOMPARE(workspace.Last_IP_Address, std::string("192.168.2.205"));
        // The option chosen before Cancel is not stored either.
        QCOMPARE(workspace.Update_Option_Index, 0);
        QVERIFY(!fs::exists(dir / "Ethernet_Update.xml"));

        // Cancel clicked while the test runs: the test ends at once, without writing or starting
        // anything.
        Open();
        echo.answer = ScriptedEchoClient::Silence;
        // Cancel is clicked inside the first request, so the test stops after one ping.
        echo.during = [&] { screen->Btn_Cancel->click(); };
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QCOMPARE(echo.hosts.size(), size_t(1));
        QVERIFY(!screen->isVisible());
        QVERIFY(sink.messages.empty());
        QVERIFY(!fs::exists(dir / "Ethernet_Update.xml"));
        QCOMPARE(workspace.Last_IP_Address, std::string("192.168.2.205"));
    }

    void writeFailureIsReported()
    {
        // The work directory points at a folder that does not exist, so writing the job file
        // fails.
        workspace.Set_Work_Dir(dir / "missing");
        Open();
        Set_Address("127", "0", "0", "1");
        QTest::mouseClick(screen->Btn_Update, Qt::LeftButton);
        QCOMPARE(sink.messages.size(), size_t(1));
        QCOMPARE(sink.messages[0].kind, std::string("error"));
        // The error names the job file.
        QVERIFY(sink.messages[0].text.find("Ethernet_Update.xml") != std::string::npos);
    }
};

// Creates the application and runs every private slot of BootTest as a test, calling init before
// each one and cleanup after.
QTEST_MAIN(BootTest)
#include "boot_test.moc"
