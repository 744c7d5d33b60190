// The assembled program: the real configurator with its real screens, driven through the main
// window as a user would. Each wired step opens its screen (or shows the gate text), the first
// showing settles the loading indicator, and the Options screen's OK applies the update timer rule.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <optional>

#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "app/configurator.h"
#include "modal_screen.h"
#include "pargen/screens/pargen_editor.h"
#include "shell/projects.h"
#include "shell/screens/main_window.h"
#include "shell/screens/soft_options.h"
#include "shell/screens/update_check_timer.h"
#include "shell/settings.h"
#include "shell/workspace_setup.h"
#include "update/screens/boot.h"

namespace fs = std::filesystem;

// Each test gets a fresh temporary workspace from init(). Start() builds the configurator on that
// workspace and sink and shows its main window. cleanup() destroys the configurator before the
// folder, then restores the English texts so a language picked in one test does not carry into the
// next.
class ConfiguratorTest : public QObject {
    Q_OBJECT

    std::optional<TempDir> temp_;
    // Work folder of the current test, taken from temp_ and handed to Setup_Workspace.
    fs::path work_;
    TWorkspace ws_;
    // Collects every message the configurator reports; tests check its kind and text, or that it
    // stays empty.
    RecordingMessageSink sink_;
    std::unique_ptr<TConfigurator> app_;

    // The program as main.cpp starts it, in a fresh workspace.
    TFPlivornFirmWare& Start()
    {
        app_ = std::make_unique<TConfigurator>(ws_, sink_);
        app_->Main_Window().show();
        return app_->Main_Window();
    }
    // QCOMPARE returns only from this helper on failure: the test is marked failed, but the caller
    // keeps running.
    void Make_Active_Configuration() { QCOMPARE(Create_Project(ws_, "Plant"), 0); }

private slots:
    void init()
    {
        // emplace destroys any earlier TempDir and makes a new one, so no test sees another's
        // files.
        work_ = temp_.emplace().path();
        // The workspace is reset before Setup_Workspace fills it, so fields such as
        // Enable_Internet start from their defaults.
        ws_ = TWorkspace();
        Setup_Workspace(ws_, work_);
        sink_ = RecordingMessageSink();
    }
    void cleanup()
    {
        // app_ goes first so the configurator and its screens are gone while the workspace folder
        // still exists.
        app_.reset();
        temp_.reset();
        // languagePickedInOptionsReachesEveryScreen replaces the texts; rebuilding them keeps
        // Text(18) and screen titles English for later tests.
        Texts().Build_English_Texts();
    }

    void stepsNeedAnActiveConfiguration()
    {
        TFPlivornFirmWare& main = Start();
        // Catches any modal dialog; the empty answer leaves it open, so When_Shown rejects it and
        // the loop never blocks the test, while Shown() records that it appeared.
        When_Shown<QDialog> any([](QDialog&) {});
        for (QPushButton* step : {main.Btn_Prm_Gen, main.Btn_CreateBin}) {
            // Cleared per step, so the count of one covers only this click.
            sink_.messages.clear();
            step->click();
            QCOMPARE(sink_.messages.size(), size_t(1));
            QCOMPARE(sink_.messages[0].kind, std::string("error"));
            QCOMPARE(sink_.messages[0].text, Text(18));
        }
        // Neither step may open a screen when there is no active configuration; the error message
        // is the only response.
        QVERIFY(!any.Shown());
        // Make_Active_Configuration was never called here, so Plant must still be absent; neither
        // step may create it.
        QVERIFY(!fs::exists(work_ / "PROJECTS" / "Plant"));
    }

    void setCommunicationOpensTheGeneralParametersEditor()
    {
        Make_Active_Configuration();
        TFPlivornFirmWare& main = Start();
        When_Shown<TFParGen> editor([](TFParGen& screen) {
            screen.E_SNMP_Agent_Contact->setText("night shift");
            screen.Btn_OK->click();
        });
        main.Btn_Prm_Gen->click();
        QVERIFY(editor.Shown());
        // On failure, the last message is printed as the reason.
        QVERIFY2(sink_.messages.empty(), sink_.Last().c_str());
        const std::string saved = Read_File(ws_.File_ParGen);
        // The typed contact must reach the saved file as its element, which shows that OK both
        // applied and wrote the editor's values.
        QVERIFY2(saved.find("<SNMP_Agent_Contact>night shift</SNMP_Agent_Contact>") != std::string::npos, saved.c_str());
    }

    void updateDeviceCompilesAndOpensTheUpdateScreen()
    {
        Make_Active_Configuration();
        TFPlivornFirmWare& main = Start();
        When_Shown<TFBoot> update([](TFBoot& screen) {
            // The screen is checked while it is still open, inside the answer; When_Shown then
            // rejects it because the answer leaves it up.
            QCOMPARE(screen.Form_Type, 1);
            QVERIFY(screen.Banks_Ready);
            QCOMPARE(screen.CB_Update_Options->currentIndex(), 0);
        });
        main.Btn_CreateBin->click();
        QVERIFY(update.Shown());
        QVERIFY2(sink_.messages.empty(), sink_.Last().c_str());
        // A compiled bank1 is 2048 bytes.
        QCOMPARE(fs::file_size(ws_.Project_Dir / "bin" / "bank1.bin"), uintmax_t{2048});
        QVERIFY(fs::exists(ws_.Project_Dir / "bin" / "bank2.bin"));
    }

    // Banks that cannot be written: the error names the file, and the firmware alone can still be sent.
    void updateDeviceWithoutBanksOffersTheFirmwareOnly()
    {
        Make_Active_Configuration();
        // Without the bin folder the banks cannot be written, which is the failure this test
        // drives.
        fs::remove_all(ws_.Project_Dir / "bin");
        TFPlivornFirmWare& main = Start();
        When_Shown<TFBoot> update([](TFBoot& screen) {
            QVERIFY(!screen.Banks_Ready);
            // Option 1 is selected, and of the first three items only item 1 is enabled.
            QCOMPARE(screen.CB_Update_Options->currentIndex(), 1);
            const auto* items = qobject_cast<QStandardItemModel*>(screen.CB_Update_Options->model());
            QVERIFY(!items->item(0)->isEnabled() && items->item(1)->isEnabled() && !items->item(2)->isEnabled());
        });
        main.Btn_CreateBin->click();
        QVERIFY(update.Shown());
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QVERIFY2(sink_.messages[0].text.find("bank1.bin") != std::string::npos, sink_.Last().c_str());

        // Banks made again: every option is back.
        fs::create_directory(ws_.Project_Dir / "bin");
        sink_.messages.clear();
        When_Shown<TFBoot> again([](TFBoot& screen) { QVERIFY(screen.Banks_Ready); });
        main.Btn_CreateBin->click();
        QVERIFY(again.Shown());
        QVERIFY(sink_.messages.empty());
    }

    // The first showing starts the catalog loader; once it ends the indicator is hidden, so no step waits.
    void firstShowSettlesTheLoadingIndicator()
    {
        app_ = std::make_unique<TConfigurator>(ws_, sink_);
        TFPlivornFirmWare& main = app_->Main_Window();
        main.show();
        // QTRY_VERIFY keeps processing events until the loader reports done or the default timeout
        // passes; the hidden label is only checked after that.
        QTRY_VERIFY(!main.Catalog_Loading());
        QVERIFY(main.L_Loading->isHidden());
    }

    void timerRuleAppliedAtStart_data()
    {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        // The four rows cover every pairing; only "both on" expects a running timer.
        QTest::newRow("both on") << true << true;
        QTest::newRow("internet only") << true << false;
        QTest::newRow("update only") << false << true;
        QTest::newRow("both off") << false << false;
    }
    void timerRuleAppliedAtStart()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        ws_.Enable_Internet = internet;
        ws_.Enable_Update = update;
        Start();
        QCOMPARE(app_->Update_Timer().Is_Active(), internet && update);
        // The interval is First_Interval_Ms in every row, even where the timer is not running.
        QCOMPARE(app_->Update_Timer().Interval(), UpdateCheckTimer::First_Interval_Ms);
    }

    void optionsOkSavesAndAppliesTheTimerRule()
    {
        TFPlivornFirmWare& main = Start();
        // A fresh workspace leaves the timer stopped, so each later change is caused by the
        // Options screen.
        QVERIFY(!app_->Update_Timer().Is_Active());

        // Cancel changes nothing.
        {
            When_Shown<TFSoftOptions> options([](TFSoftOptions& screen) {
                screen.CB_En_Con->setChecked(true);
                screen.CB_Update->setChecked(true);
                screen.Btn_Cancel->click();
            });
            main.Btn_Opz->click();
            QVERIFY(options.Shown());
            QVERIFY(!app_->Update_Timer().Is_Active());
            // Cancel must leave the workspace flag unchanged as well as the timer.
            QVERIFY(!ws_.Enable_Internet);
        }
        // OK with both ticked: saved, and the timer runs.
        {
            When_Shown<TFSoftOptions> options([](TFSoftOptions& screen) {
                screen.CB_En_Con->setChecked(true);
                screen.CB_Update->setChecked(true);
                screen.Btn_OK->click();
            });
            main.Btn_Opz->click();
            QVERIFY(options.Shown());
            QVERIFY(app_->Update_Timer().Is_Active());
            // A separate workspace reads the saved settings from the work folder, which proves OK
            // wrote them to disk and did not only change ws_.
            TWorkspace reread;
            reread.Set_Work_Dir(work_);
            Read_Settings(reread);
            QVERIFY(reread.Enable_Internet && reread.Enable_Update);
        }
        // OK with the internet option cleared: the timer stops.
        {
            When_Shown<TFSoftOptions> options([](TFSoftOptions& screen) {
                // CB_Update keeps the tick saved in the previous block; clearing internet alone is
                // enough to stop the timer, because the rule needs both.
                screen.CB_En_Con->setChecked(false);
                screen.Btn_OK->click();
            });
            main.Btn_Opz->click();
            QVERIFY(options.Shown());
            QVERIFY(!app_->Update_Timer().Is_Active());
        }
        QVERIFY2(sink_.messages.empty(), sink_.Last().c_str());
    }

    // A language picked in Options reaches the screens created after the main window too.
    void languagePickedInOptionsReachesEveryScreen()
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the configurator starts and lists the languages.
        std::ofstream(ws_.Language_Dir / "Testisch.lng")
            << "STR15 = Neu-T\nSTR400 = Parameter-T\nSTR1002 = Aktualisieren-T\n";
        TFPlivornFirmWare& main = Start();
        When_Shown<TFSoftOptions> options([](TFSoftOptions& screen) {
            screen.Pick_Language(1);
            screen.Btn_OK->click();
        });
        main.Btn_Opz->click();
        QVERIFY(options.Shown());
        // Index 1 in Pick_Language must select this file; the saved language name proves it did.
        QCOMPARE(ws_.Language, std::string("Testisch"));
        QCOMPARE(main.Btn_New->text(), QString("Neu-T"));
        // ParGen and Boot are built apart from the main window, yet take the new texts.
        QCOMPARE(app_->ParGen().windowTitle(), QString("Parameter-T"));
        QCOMPARE(app_->Boot().windowTitle(), QString("Aktualisieren-T"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot between init() and
// cleanup().
QTEST_MAIN(ConfiguratorTest)
#include "configurator_test.moc"
