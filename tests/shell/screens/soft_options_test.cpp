/*
 * Qt Test cases for the software options dialog. Each case uses a workspace whose working folder
 * is a temporary directory, and a message sink that records each question and replays prepared
 * answers. Before every case, init rebuilds the shared English text table, overrides the texts the
 * dialog draws, resets the workspace and sink and empties the language folder, so no case sees
 * another's files or choices. A case builds a TFSoftOptions, shows it, acts through clicks or
 * direct calls, then checks the widgets and whether the workspace changed on OK or stayed as it
 * was on Cancel.
 */
#include <QtTest>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>

#include "../../temp_dir.h"
#include "../../recording_message_sink.h"
#include "shell/screens/soft_options.h"
#include "common/text_table.h"

namespace fs = std::filesystem;

class SoftOptionsTest : public QObject {
    Q_OBJECT

    TempDir temp_;
    // Initialised from temp_, which is declared first and so already exists when this runs;
    // swapping the two declarations would read the path of an unconstructed object.
    const fs::path work_ = temp_.path();
    TWorkspace ws_;
    RecordingMessageSink sink_;

    // Replaces the workspace and sink with fresh ones so flags, language and answers set by an
    // earlier case cannot leak in. The folder is set again on the new workspace because the
    // language folder the tests fill is taken from ws_.Language_Dir afterwards.
    void Reset_Workspace()
    {
        ws_ = TWorkspace();
        ws_.Set_Work_Dir(work_);
        sink_ = RecordingMessageSink();
    }
    // Deletes and recreates the language folder so it holds exactly the named languages, one
    // "<name>.lng" file each; an empty list leaves an empty folder. In sevenLanguagesMakeTwoPages,
    // the label texts show that the dialog lists each language by its file name without the
    // extension.
    void Set_Languages(std::initializer_list<std::string> names)
    {
        fs::remove_all(ws_.Language_Dir);
        fs::create_directories(ws_.Language_Dir);
        for (const auto& name : names) std::ofstream(ws_.Language_Dir / (name + ".lng")) << "STR304 = Sprache: \n";
    }

    // A BMP of the given size, written under a native (not necessarily UTF-8) file name.
    void Write_Picture(const std::string& name, int size)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(&buffer, "BMP");
        std::ofstream(ws_.Language_Dir / name, std::ios::binary).write(bytes.constData(), bytes.size());
    }

private slots:
    // Qt Test calls this before every test slot. The overridden texts make exact comparisons
    // possible: 316, 317 and 318 around two names give "Do you want to change the Language from
    // English to Italiano?", and 305 and 306 give "Page 2 / 2".
    void init()
    {
        Texts().Build_English_Texts();
        for (auto [i, text] : {std::pair{304, "Selected Language : "}, {305, "Page "}, {306, " / "},
                               {314, "New Version Available. Click Here for more Details"}, {315, "No Update Available"},
                               {316, "Do you want to change the Language from "}, {317, " to "}, {318, "?"}})
            Texts().Set(i, text);
        Reset_Workspace();
        Set_Languages({});
    }

    // With an empty language folder nothing can be picked, so OK must still store English while
    // copying all four ticked boxes into the workspace.
    void okCopiesTheOptions()
    {
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        dialog.CB_En_Con->setChecked(true);
        dialog.CB_Update->setChecked(true);
        dialog.CB_Soft_Set_Jump_Table->setChecked(true);
        dialog.CB_DoubleClick_Auto_Size->setChecked(true);
        dialog.Btn_OK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ws_.Enable_Internet && ws_.Enable_Update && ws_.Enable_Jump_Field_Tables && ws_.Enable_DblClick_AutoSize);
        QCOMPARE(ws_.Language, std::string("English"));
    }

    // The boxes start from the workspace's values; after one box is cleared and another ticked,
    // Cancel must leave every workspace flag as it was.
    void cancelStoresNothing()
    {
        ws_.Enable_Internet = ws_.Enable_Update = true;
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        QVERIFY(dialog.CB_En_Con->isChecked() && dialog.CB_Update->isChecked());  // taken from the workspace
        dialog.CB_En_Con->setChecked(false);
        dialog.CB_Soft_Set_Jump_Table->setChecked(true);
        dialog.Btn_Cancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(ws_.Enable_Internet && ws_.Enable_Update && !ws_.Enable_Jump_Field_Tables);
    }

    // The update box is usable only while the internet box is ticked, and the check button only
    // while both are. The last row shows that a ticked update box stays ticked when it becomes
    // disabled.
    void updateCheckBoxRule_data()
    {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("updateEnabled");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::newRow("both off") << false << false << false << false;
        QTest::newRow("internet only") << true << false << true << false;
        QTest::newRow("both on") << true << true << true << true;
        QTest::newRow("update kept without internet") << false << true << false << false;
    }
    // Each field starts opposite to its row so that every setChecked really toggles a box and
    // fires the dialog's reaction. Internet is ticked first so the update box is enabled while it
    // is set. For "update kept without internet", the workspace starts as internet on and update
    // off. Update is then ticked and internet cleared, which disables the box and button while the
    // box stays ticked. OK then stores internet off and update on.
    void updateCheckBoxRule()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        QFETCH(bool, updateEnabled);
        QFETCH(bool, buttonEnabled);
        // Reached by the user's clicks, starting from the opposite of the workspace's values.
        ws_.Enable_Internet = !internet;
        ws_.Enable_Update = !update;
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        dialog.CB_En_Con->setChecked(true);
        dialog.CB_Update->setChecked(update);
        dialog.CB_En_Con->setChecked(internet);
        QCOMPARE(dialog.CB_Update->isEnabled(), updateEnabled);
        QCOMPARE(dialog.CB_Update->isChecked(), update);
        QCOMPARE(dialog.Btn_Check_Update->isEnabled(), buttonEnabled);
        dialog.Btn_OK->click();
        QCOMPARE(ws_.Enable_Internet, internet);
        QCOMPARE(ws_.Enable_Update, update);  // stored even while its box is disabled
    }

    // The rule also runs on show, from the stored values alone. Internet off with update on gives
    // a ticked but disabled box, a disabled button, a hidden outcome label and the first tab.
    void showAppliesTheRuleToTheStoredValues()
    {
        ws_.Enable_Internet = false;
        ws_.Enable_Update = true;
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        QVERIFY(dialog.CB_Update->isChecked());
        QVERIFY(!dialog.CB_Update->isEnabled());
        QVERIFY(!dialog.Btn_Check_Update->isEnabled());
        QVERIFY(dialog.LL_Check_Update->isHidden());
        QCOMPARE(dialog.PC_Options->currentIndex(), 0);
    }

    // Version_Check is replaced by a lambda that counts calls and returns `newer`, so no network
    // is used. A newer version shows text 314 with the download link, and no newer version shows
    // exactly text 315. Neither outcome goes through the sink, and showing the dialog again hides
    // the last outcome.
    void manualCheckShowsItsOutcome()
    {
        ws_.Enable_Internet = ws_.Enable_Update = true;
        TFSoftOptions dialog(ws_, sink_);
        bool newer = true;
        int checks = 0;
        dialog.Version_Check = [&] { ++checks; return newer; };
        dialog.show();
        dialog.Btn_Check_Update->click();
        QVERIFY(!dialog.LL_Check_Update->isHidden());
        QVERIFY(dialog.LL_Check_Update->text().contains(QString::fromStdString(Text(314))));
        QVERIFY(dialog.LL_Check_Update->text().contains("href=\"http://www.velmorin.com/Home/download/download.asp#GTW4K21\""));
        newer = false;
        dialog.Btn_Check_Update->click();
        QCOMPARE(dialog.LL_Check_Update->text(), QString::fromStdString(Text(315)));
        QCOMPARE(checks, 2);
        QVERIFY(sink_.messages.empty());
        dialog.hide();
        dialog.show();  // shown again: the outcome is hidden
        QVERIFY(dialog.LL_Check_Update->isHidden());
    }

    // A page holds six language slots, L_L[0] to L_L[5] with their flags I_L. Seven files put the
    // sixth name in the last slot of page 1 and the seventh alone on page 2. There, slots 1 to 5
    // and their flags are hidden, Next disappears and Previous appears.
    void sevenLanguagesMakeTwoPages()
    {
        Set_Languages({"a", "B", "c", "D", "e", "F", "g"});
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        QCOMPARE(dialog.L_L[5]->text(), QString("F"));
        QVERIFY(dialog.Btn_Previous->isHidden());
        QTest::mouseClick(dialog.Btn_Next, Qt::LeftButton);
        QCOMPARE(dialog.L_Page->text(), QString("Page 2 / 2"));
        QCOMPARE(dialog.L_L[0]->text(), QString("g"));
        QVERIFY(!dialog.L_L[0]->isHidden());
        for (int k = 1; k < 6; ++k) QVERIFY(dialog.L_L[k]->isHidden() && dialog.I_L[k]->isHidden());
        QVERIFY(dialog.Btn_Next->isHidden());
        QVERIFY(!dialog.Btn_Previous->isHidden());
    }

    // A language's flag is "<name>.bmp" in the language folder. Italiano has none, so it shows
    // DefaultFlag.bmp, which is 5 pixels wide. Once that file is removed, its flag is hidden while
    // its name stays visible.
    void flagsFallBackToTheDefaultThenHide()
    {
        // "Fr\xe9" is a Latin-1 file name, not valid UTF-8.
        Set_Languages({"Deutsch", "Fr\xe9", "Italiano"});
        Write_Picture("Deutsch.bmp", 2);
        Write_Picture("Fr\xe9.bmp", 3);
        Write_Picture("DefaultFlag.bmp", 5);
        // A size of 0 means the flag must be hidden. The second case deletes the default picture
        // before its dialog is built.
        const struct { bool with_default; int sizes[3]; } cases[] = {{true, {2, 3, 5}}, {false, {2, 3, 0}}};
        for (const auto& c : cases) {
            if (!c.with_default) fs::remove(ws_.Language_Dir / "DefaultFlag.bmp");
            TFSoftOptions dialog(ws_, sink_);
            dialog.show();
            for (int k = 0; k < 3; ++k) {
                QVERIFY(!dialog.L_L[k]->isHidden());
                QCOMPARE(dialog.I_L[k]->isHidden(), c.sizes[k] == 0);
                if (c.sizes[k]) QCOMPARE(dialog.I_L[k]->pixmap().width(), c.sizes[k]);
            }
        }
    }

    // Change_Language is replaced so the test can count calls, while the lambda still calls
    // Set_Lang to redraw. Refusing the confirmation leaves the language, the counter and text 304
    // unchanged. Accepting, here by clicking a flag, switches the dialog's language, but the
    // workspace receives it only when OK is pressed.
    void pickingALanguageAsksFirst()
    {
        Set_Languages({"Deutsch", "Italiano"});
        TFSoftOptions dialog(ws_, sink_);
        int changes = 0;
        dialog.Change_Language = [&] { ++changes; dialog.Set_Lang(); };
        dialog.show();
        QCOMPARE(dialog.L_Selected_Language->text(), QString("Selected Language : English"));

        // Each entry in answers is the reply to one confirmation. L_L[1] is the second slot, so
        // this picks Italiano.
        sink_.answers = {false};
        QTest::mouseClick(dialog.L_L[1], Qt::LeftButton);
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("confirm"));
        QCOMPARE(sink_.Last(), std::string("Do you want to change the Language from English to Italiano?"));
        QCOMPARE(dialog.Language_In_Use(), std::string("English"));
        QCOMPARE(changes, 0);
        QCOMPARE(Text(304), std::string("Selected Language : "));  // table untouched

        sink_.answers = {true};
        QTest::mouseClick(dialog.I_L[0], Qt::LeftButton);  // the flag picks as well
        QCOMPARE(sink_.Last(), std::string("Do you want to change the Language from English to Deutsch?"));
        QCOMPARE(dialog.Language_In_Use(), std::string("Deutsch"));
        QCOMPARE(changes, 1);
        // Redrawn from the reloaded table.
        QCOMPARE(dialog.L_Selected_Language->text(), QString::fromStdString(Text(304) + "Deutsch"));
        QCOMPARE(ws_.Language, std::string("English"));  // not yet confirmed

        dialog.Btn_OK->click();
        QCOMPARE(ws_.Language, std::string("Deutsch"));
    }

    // The shipped German file really reaches the screen: its own wording, not just "some text".
    void pickingTheShippedGermanFileReloadsTheTexts()
    {
        Set_Languages({});
        // The real language files are found two folders above FIXTURES_DIR, in LANGUAGE, and
        // copied next to an otherwise empty language folder.
        const fs::path shipped = fs::path(FIXTURES_DIR).parent_path().parent_path() / "LANGUAGE";
        for (const char* name : {"Deutsch.lng", "Italiano.lng"}) fs::copy_file(shipped / name, ws_.Language_Dir / name);
        TFSoftOptions dialog(ws_, sink_);
        dialog.Change_Language = [&] { dialog.Set_Lang(); };
        dialog.show();
        sink_.answers = {true};
        // Pick_Language counts from 1: with Deutsch and Italiano listed, 1 picks Deutsch and 2
        // picks Italiano, whereas slot L_L[1] is the second entry.
        dialog.Pick_Language(1);
        QCOMPARE(dialog.Language_In_Use(), std::string("Deutsch"));
        QCOMPARE(dialog.L_Selected_Language->text(), QString::fromUtf8("Gewählte Sprache : Deutsch"));
        QCOMPARE(dialog.Btn_Cancel->text(), QString("Abbrechen"));
        QCOMPARE(Text(0), std::string("Beginn"));
        sink_.answers = {true};
        dialog.Pick_Language(2);
        QCOMPARE(dialog.L_Selected_Language->text(), QString("Lingua Selezionata : Italiano"));
        QCOMPARE(Text(0), std::string("Inizio"));
        dialog.Btn_Cancel->click();
        // The picks replaced the shared text table with the Italian one, so it is rebuilt in
        // English before the next case runs.
        Texts().Build_English_Texts();
    }

    // A language picked in the dialog is not stored when Cancel closes it, and showing the dialog
    // again resets it to the workspace's language.
    void pickedLanguageIsDroppedByCancel()
    {
        Set_Languages({"Deutsch"});
        TFSoftOptions dialog(ws_, sink_);
        dialog.show();
        dialog.Pick_Language(1);
        QCOMPARE(dialog.Language_In_Use(), std::string("Deutsch"));
        dialog.Btn_Cancel->click();
        QCOMPARE(ws_.Language, std::string("English"));
        dialog.show();  // shown again: back to the workspace's language
        QCOMPARE(dialog.Language_In_Use(), std::string("English"));
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SoftOptionsTest)
#include "soft_options_test.moc"
