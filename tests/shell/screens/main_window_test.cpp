/*
 * Drives the Qt main window and its New, Open and About screens through real widgets. Each test
 * starts from a fresh temporary work directory, a workspace set up there, distinct placeholder
 * texts for indices 0 to 299 and an empty RecordingMessageSink, so messages and labels can be
 * compared by text index. Checks inside modal dialogs are queued with When_Shown before the click
 * that opens them. The window's hook members are replaced by recording lambdas, so no step screen
 * or browser opens.
 */
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "../../temp_dir.h"
#include "../../recording_message_sink.h"
#include "shell/projects.h"
#include "shell/screens/about.h"
#include "shell/screens/main_window.h"
#include "shell/screens/new_project.h"
#include "shell/screens/open_conf.h"
#include "widgets/qt_message_sink.h"
#include "shell/workspace_setup.h"

namespace fs = std::filesystem;

namespace {

// Runs `body` on the modal dialog once its event loop runs, and closes the dialog afterwards if the
// body left it open (a failed check must not leave the test waiting on a modal loop).
void When_Shown(QDialog* dialog, std::function<void()> body)
{
    // A zero-delay timer fires only once the dialog's own exec loop runs. The dialog as context
    // drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, body] {
        body();
        // Rejecting ends exec, so the click that opened the dialog returns and the test goes on.
        if (dialog->isVisible()) dialog->reject();
    });
}

}  // namespace

// QtTest calls init before and cleanup after every private slot, so each slot gets a new window
// and directory.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The window is built on ws_ and sink_, and the tests change ws_ directly, for example by
    // activating a configuration, expecting the window to see the change without a restart.
    TWorkspace ws_;
    RecordingMessageSink sink_;
    std::unique_ptr<TFPlivornFirmWare> window_;

    // The temporary directory's path converted for std::filesystem.
    fs::path Dir() const { return fs::path(dir_->path().toStdString()); }

    void Start_Window()
    {
        // Rebuilding the window is how tests observe start-up state, such as the labels for a
        // configuration activated beforehand.
        window_ = std::make_unique<TFPlivornFirmWare>(ws_, sink_);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ws_ = TWorkspace();
        // The workspace must point at the new directory before the window is built, since the
        // window reads it.
        Setup_Workspace(ws_, Dir());
        // Distinct texts for every index the shell uses, whatever the built-in wording is.
        for (int i = 0; i < 300; ++i) Texts().Set(i, "text " + std::to_string(i));
        // Assigning a new sink clears both the recorded messages and any queued answers.
        sink_ = RecordingMessageSink();
        Start_Window();
    }
    // The window goes first, before the next init replaces the directory it was built on.
    void cleanup() { window_.reset(); }

    void steps_2_to_6_need_an_active_configuration()
    {
        QStringList ran;
        window_->On_Prm_Gen = [&] { ran << "prm"; };
        window_->On_PROFINET_Access = [&] { ran << "profinet"; };
        window_->On_SNMP_Trap = [&] { ran << "trap"; };
        window_->On_SNMP_MIB = [&] { ran << "mib"; };
        window_->On_Update_Device = [&] { ran << "update"; };
        // The catalog loading state would turn the PROFINET click into an information message, so
        // it is switched off to test only the configuration gate.
        window_->Show_Loading_Indicator(false);
        QPushButton* const gated[] = {window_->Btn_Prm_Gen, window_->Btn_PROFINET_Master_Access,
                                      window_->Btn_SNMP_Trap, window_->Btn_SNMP_MIB, window_->Btn_CreateBin};
        for (QPushButton* b : gated) b->click();
        QVERIFY(ran.isEmpty());
        // One error per button, each with text 18, and no step hook has run.
        QCOMPARE(sink_.messages.size(), size_t(5));
        for (const auto& m : sink_.messages) {
            QCOMPARE(m.kind, std::string("error"));
            QCOMPARE(m.text, Text(18));
        }

        sink_.messages.clear();
        fs::create_directories(ws_.Projects_Dir / "Plant");
        // Activation without rebuilding the window is enough for all five buttons to start their
        // steps in order.
        Activate_Configuration(ws_, "Plant");
        for (QPushButton* b : gated) b->click();
        QCOMPARE(ran, QStringList({"prm", "profinet", "trap", "mib", "update"}));
        QVERIFY(sink_.messages.empty());

        // Unset actions do nothing.
        window_->On_Prm_Gen = nullptr;
        window_->Btn_Prm_Gen->click();
        QVERIFY(sink_.messages.empty());
    }

    void profinet_access_waits_for_the_catalog()
    {
        int opened = 0;
        window_->On_PROFINET_Access = [&] { ++opened; };
        // A new window starts in the loading state.
        QVERIFY(window_->Catalog_Loading());
        // The step gate comes first.
        window_->Btn_PROFINET_Master_Access->click();
        QCOMPARE(sink_.Last(), Text(18));

        // No folder is created; activation alone passes the gate, and the loading state then gives
        // information 27 instead of opening.
        Activate_Configuration(ws_, "Plant");
        window_->Btn_PROFINET_Master_Access->click();
        QCOMPARE(sink_.messages.back().kind, std::string("information"));
        QCOMPARE(sink_.Last(), Text(27));
        QCOMPARE(opened, 0);

        window_->Show_Loading_Indicator(false);
        window_->Btn_PROFINET_Master_Access->click();
        QCOMPARE(opened, 1);
        // Still only the earlier error and information: a successful open adds no message.
        QCOMPARE(sink_.messages.size(), size_t(2));
    }

    void first_show_starts_loading_once()
    {
        // With no On_First_Show hook there is nothing to load, so the indicator is dropped at
        // once.
        window_->show();
        QVERIFY(!window_->Catalog_Loading());  // nothing to load yet: the indicator goes at once

        Start_Window();
        int started = 0;
        // On a rebuilt window the hook must run on the first show only, not again after hide and
        // show.
        window_->On_First_Show = [&] { ++started; };
        window_->show();
        window_->hide();
        window_->show();
        QCOMPARE(started, 1);
        QVERIFY(window_->Catalog_Loading());
        QVERIFY(window_->L_Loading->isVisible());
        // The indicator stays up until it is turned off explicitly.
        window_->Show_Loading_Indicator(false);
        QVERIFY(!window_->L_Loading->isVisible());
    }

    void configuration_labels_follow_the_state_and_the_language()
    {
        // With no configuration active, the labels show texts 9 and 10.
        QCOMPARE(window_->L_Conf_1->text(), T(9));
        QCOMPARE(window_->L_Conf_2->text(), T(10));

        // A remembered configuration whose folder exists is active at start-up.
        fs::create_directories(ws_.Projects_Dir / "Plant 7");
        Activate_Configuration(ws_, "Plant 7");
        Start_Window();
        QCOMPARE(window_->L_Conf_1->text(), T(11));
        QCOMPARE(window_->L_Conf_2->text(), QString("Plant 7"));

        QStringList order;
        // Change_Language must call the other screens' hooks in this order.
        window_->Set_Lang_Of_Screens = {[&] { order << "options"; }, [&] { order << "update"; },
                                        [&] { order << "pargen"; }};
        // Changed texts must reach the label, the New button and both dialog titles, while the
        // configuration name label stays as it is.
        for (int i : {11, 15, 100, 200}) Texts().Set(i, "new " + std::to_string(i));
        window_->Change_Language();
        QCOMPARE(order, QStringList({"options", "update", "pargen"}));
        QCOMPARE(window_->L_Conf_1->text(), QString("new 11"));
        QCOMPARE(window_->L_Conf_2->text(), QString("Plant 7"));
        QCOMPARE(window_->Btn_New->text(), QString("new 15"));
        QCOMPARE(window_->New_Project_Screen()->windowTitle(), QString("new 100"));
        QCOMPARE(window_->Open_Conf_Screen()->windowTitle(), QString("new 200"));
    }

    void new_configuration_checks_the_name()
    {
        fs::create_directories(ws_.Projects_Dir / "Existing");
        // Leftover text in the field must be cleared when the dialog opens, and the field must
        // have focus.
        TFNew_Project* screen = window_->New_Project_Screen();
        screen->E_Name->setText("left from last time");
        bool checked = false;
        When_Shown(screen, [&] {
            QVERIFY(screen->E_Name->text().isEmpty());
            QCOMPARE(screen->focusWidget(), screen->E_Name);
            struct Case { const char* name; int text; };
            // Each refused name keeps the dialog open and reports the error text that
            // Create_Project returns.
            for (const Case c : {Case{"", 107}, Case{"Existing", 106}, Case{"..", 105}, Case{"a/b", 105}}) {
                screen->E_Name->setText(c.name);
                screen->Btn_OK->click();
                QVERIFY(screen->isVisible());
                QCOMPARE(sink_.messages.back().kind, std::string("error"));
                QCOMPARE(sink_.Last(), Text(c.text));
            }
            // Enter in the field runs OK.
            screen->E_Name->setText("Fresh");
            // Return in the name field acts as OK, accepting Fresh and closing the dialog.
            QTest::keyClick(screen->E_Name, Qt::Key_Return);
            checked = true;
        });
        window_->Btn_New->click();
        QVERIFY(checked);
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        // Only the four refusals were reported; the accepted name added nothing.
        QCOMPARE(sink_.messages.size(), size_t(4));
        QVERIFY(fs::is_directory(ws_.Projects_Dir / "Fresh" / "bin"));
        QCOMPARE(ws_.Project_Dir, ws_.Projects_Dir / "Fresh");
        QCOMPARE(window_->L_Conf_1->text(), T(11));
        QCOMPARE(window_->L_Conf_2->text(), QString("Fresh"));
        // The refused "a/b" left no folder behind in the work directory.
        QVERIFY(!fs::exists(Dir() / "a"));

        // Cancel leaves the active configuration as it was.
        When_Shown(screen, [&] {
            screen->E_Name->setText("Other");
            // Cancel creates nothing and keeps Fresh active.
            screen->Btn_Cancel->click();
        });
        window_->Btn_New->click();
        QVERIFY(!fs::exists(ws_.Projects_Dir / "Other"));
        QCOMPARE(ws_.Project_Name, std::string("Fresh"));

        // Enter on the focused Cancel button cancels; only Enter in the field runs OK.
        When_Shown(screen, [&] {
            screen->E_Name->setText("Other");
            screen->Btn_Cancel->setFocus();
            // Return on a focused Cancel button must reject, so only Return in the field accepts.
            QTest::keyClick(screen->Btn_Cancel, Qt::Key_Return);
        });
        window_->Btn_New->click();
        QCOMPARE(screen->result(), int(QDialog::Rejected));
        QVERIFY(!fs::exists(ws_.Projects_Dir / "Other"));
    }

    void open_configuration_with_nothing_to_open()
    {
        fs::create_directories(ws_.Projects_Dir / "Gone");
        Activate_Configuration(ws_, "Gone");
        // The remembered configuration's folder is gone, so the list is empty.
        fs::remove(ws_.Projects_Dir / "Gone");
        TFOpenConf* screen = window_->Open_Conf_Screen();
        When_Shown(screen, [&] {
            QCOMPARE(screen->LB_Conf->count(), 0);
            // OK with nothing to choose clears the active configuration and its name, and the
            // labels go back to texts 9 and 10.
            screen->Btn_OK->click();
        });
        window_->Btn_Open->click();
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QVERIFY(!ws_.Has_Active_Project());
        QCOMPARE(ws_.Project_Name, std::string());
        QCOMPARE(window_->L_Conf_1->text(), T(9));
        QCOMPARE(window_->L_Conf_2->text(), T(10));
    }

    void open_configuration_preselects_the_active_one()
    {
        for (const char* name : {"beta", "ALPHA", "gamma"}) fs::create_directories(ws_.Projects_Dir / name);
        fs::create_directories(ws_.Projects_Dir / ".hidden");
        // "Alpha" matches the listed ALPHA only with ASCII case folded, and the hidden folder is
        // not listed, so three entries remain.
        Activate_Configuration(ws_, "Alpha");
        TFOpenConf* screen = window_->Open_Conf_Screen();
        When_Shown(screen, [&] {
            QCOMPARE(screen->LB_Conf->count(), 3);
            QCOMPARE(screen->LB_Conf->currentItem()->text(), QString("ALPHA"));
            QCOMPARE(screen->Name_Conf, std::string("ALPHA"));
            // A click chooses.
            QListWidgetItem* gamma = screen->LB_Conf->findItems("gamma", Qt::MatchExactly).front();
            const QRect where = screen->LB_Conf->visualItemRect(gamma);
            // A mouse click on the item's visible rectangle must update Name_Conf, not only the
            // current row.
            QTest::mouseClick(screen->LB_Conf->viewport(), Qt::LeftButton, {}, where.center());
            QCOMPARE(screen->Name_Conf, std::string("gamma"));
            screen->Btn_OK->click();
        });
        window_->Btn_Open->click();
        // Opening derives the project's file paths from the chosen folder.
        QCOMPARE(ws_.Project_Dir, ws_.Projects_Dir / "gamma");
        QCOMPARE(ws_.File_ParGen, ws_.Projects_Dir / "gamma" / "ParGen.xml");
        QCOMPARE(window_->L_Conf_2->text(), QString("gamma"));

        // Nothing active: the first entry is chosen; Cancel changes nothing.
        Activate_Configuration(ws_, "");
        When_Shown(screen, [&] {
            QCOMPARE(screen->LB_Conf->currentRow(), 0);
            QCOMPARE(screen->Name_Conf, screen->LB_Conf->item(0)->text().toStdString());
            screen->Btn_Cancel->click();
        });
        window_->Btn_Open->click();
        QVERIFY(!ws_.Has_Active_Project());
    }

    void open_configuration_opens_the_listed_folder_itself()
    {
        // Not valid UTF-8: the list shows it approximately, but OK must open this very folder.
        const std::string latin1 = "caf\xE9";
        fs::create_directories(ws_.Projects_Dir / latin1);
        TFOpenConf* screen = window_->Open_Conf_Screen();
        When_Shown(screen, [&] {
            QCOMPARE(screen->LB_Conf->count(), 1);
            screen->Btn_OK->click();
        });
        window_->Btn_Open->click();
        QCOMPARE(ws_.Project_Name, latin1);
        QVERIFY(fs::is_directory(ws_.Project_Dir));
        QCOMPARE(ws_.Project_Dir, ws_.Projects_Dir / latin1);
    }

    void closing_writes_the_settings()
    {
        ws_.Project_Name = "Remembered";
        ws_.Last_IP_Address = "10.0.0.9";
        window_->show();
        // The Close button hides the window and saves the settings, including changes made to ws_
        // after construction.
        window_->Btn_Close->click();
        QVERIFY(!window_->isVisible());
        const std::string file = Read_File(ws_.Work_Dir / "Plivorn.xml");
        QVERIFY(file.find("<projectname>Remembered</projectname>") != std::string::npos);
        QVERIFY(file.find("<ipaddress>10.0.0.9</ipaddress>") != std::string::npos);
        QVERIFY(sink_.messages.empty());

        // A failed write is reported with the file's path; the window still closes.
        ws_.Set_Work_Dir(Dir() / "no such folder");
        window_->show();
        window_->close();
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QVERIFY(sink_.Last().find((ws_.Work_Dir / "Plivorn.xml").string()) != std::string::npos);
        QVERIFY(!window_->isVisible());
    }

    void options_ok_writes_the_settings()
    {
        int accepted = 0;
        window_->On_Options_Accepted = [&] { ++accepted; };
        for (bool ok : {false, true}) {
            // On_Options reports whether the dialog was accepted. Only true saves the settings and
            // calls On_Options_Accepted, so no settings file exists after the first pass.
            window_->On_Options = [&] {
                ws_.Enable_Internet = true;
                return ok;
            };
            window_->Btn_Opz->click();
            QCOMPARE(fs::exists(ws_.Work_Dir / "Plivorn.xml"), ok);
            QCOMPARE(accepted, ok ? 1 : 0);
        }
        QVERIFY(Read_File(ws_.Work_Dir / "Plivorn.xml").find("<enable_internet>1<") != std::string::npos);
    }

    void links_open_the_maker_home_page()
    {
        QList<QUrl> opened;
        window_->Open_Link = [&](const QUrl& url) { opened << url; };
        // The link target is taken from the label text between its first pair of double quotes.
        // Both the web label and a click on the About logo must go through Open_Link with the home
        // page address.
        emit window_->LL_Web->linkActivated(window_->LL_Web->text().section('"', 1, 1));
        TFAbout* about = window_->About_Screen();
        QTest::mouseClick(about->I_Logo, Qt::LeftButton);
        const QUrl home(QString::fromStdString(Maker_Home_Page()));
        QCOMPARE(opened, QList<QUrl>({home, home}));
        // The About title stays fixed even though every numbered text is a placeholder.
        QCOMPARE(about->windowTitle(), QString("About..."));
    }

    void about_names_the_workspace_in_the_language()
    {
        TFAbout* about = window_->About_Screen();
        const QString dir = QString::fromStdString(Dir().string());
        for (const char* language : {"en", "de"}) {
            // Entries 1600 and 1601 hold the workspace caption and the text added after the path.
            // Change_Language must refresh both on the About screen.
            Texts().Set(1600, std::string(language) + " workspace :");
            Texts().Set(1601, std::string(language) + " beside");
            window_->Change_Language();
            QCOMPARE(about->L_Workspace_Caption->text(), QString(language) + " workspace :");
            QCOMPARE(about->L_Workspace->text(), dir + " (" + language + " beside)");
        }
    }
};

// QTEST_MAIN provides the application and main. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
