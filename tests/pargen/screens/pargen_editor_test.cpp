/*
 * Drives the TFParGen dialog through QtTest and checks three things: its widgets, the messages in
 * RecordingMessageSink, and the parameter file read back with Load_ParGen. initTestCase replaces
 * selected text-table entries with "message N", so comparing a message with Message(N) shows which
 * text number the dialog picked. Before each test, init points the workspace at the temporary
 * directory, deletes the parameter file, resets the sink and builds a new form. cleanup destroys
 * that form. Tests that need a shown dialog call Open first, so clicks, keys and focus reach an
 * exposed, active window.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "pargen/pargen_data.h"
#include "pargen/screens/pargen_editor.h"
#include "../../recording_message_sink.h"
#include "common/text_table.h"

namespace fs = std::filesystem;

class ParGenEditorTest : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole test object; each test's parameter file is
    // ws_.File_ParGen inside it.
    QTemporaryDir dir_;
    // File_ParGen is derived from Project_Dir by Set_Files, so any change of Project_Dir must be
    // followed by Set_Files, as init and failedWriteNamesTheFileAndStaysOpen do.
    TWorkspace ws_;
    // Records each shown message as kind and text; its answers list supplies the replies to
    // confirmation questions in order.
    RecordingMessageSink sink_;
    // Rebuilt by init for every test and destroyed by cleanup, so Is_Change and field contents
    // never carry over between tests.
    std::unique_ptr<TFParGen> form_;

    // Waits until the window is both exposed and active, because key clicks and
    // QApplication::focusWidget checks only reach a dialog that has the focus.
    void Open()
    {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // Binary mode writes the text byte for byte, which lets a test plant incomplete or partial
    // XML.
    void Write_File(const std::string& text) { std::ofstream(ws_.File_ParGen, std::ios::binary) << text; }
    bool File_Exists() const { return fs::exists(ws_.File_ParGen); }
    // Matches the replacement texts set in initTestCase, so message numbers can be compared
    // directly.
    static std::string Message(int index) { return "message " + std::to_string(index); }

private slots:
    void initTestCase()
    {
        // Distinct texts, so a wrong index shows whatever the built-in table holds.
        for (int i : {469, 444, 445, 446, 447, 448, 449, 450, 451, 452, 453, 454, 455})
            Texts().Set(i, Message(i));
        // Text 625 from this range is the error expected when the controller's second octet is
        // 255.
        for (int i = 623; i <= 634; ++i) Texts().Set(i, Message(i));
    }

    void init()
    {
        QVERIFY(dir_.isValid());
        ws_.Project_Dir = dir_.path().toStdString();
        ws_.Set_Files();
        // Starting without a file means File_Exists later reports only what this test's dialog
        // wrote.
        fs::remove(ws_.File_ParGen);
        // Drops messages and queued answers left over from the previous test.
        sink_ = RecordingMessageSink();
        // failedWriteNamesTheFileAndStaysOpen changes ws_ after this point and expects the dialog
        // to use the new path.
        form_ = std::make_unique<TFParGen>(ws_, sink_);
    }

    void cleanup() { form_.reset(); }

    // With no file the dialog shows the defaults and reports no change. OK then closes it as
    // Accepted without any message, and the written file loads back equal to a default-constructed
    // TParGen_Data.
    void defaultsShownAndSavedByOk()
    {
        Open();
        QCOMPARE(form_->E_PROFINET_Master_IP[3]->text(), QStringLiteral("10"));
        QCOMPARE(form_->E_SNMP_Agent_IP[3]->text(), QStringLiteral("5"));
        QCOMPARE(form_->E_SNMP_Agent_NameStation->text(), QStringLiteral("devicename1"));
        QVERIFY(!form_->CB_PROFINET_Master_GAT->isChecked());
        QVERIFY(!form_->E_SNMP_Agent_User->isVisible());
        QVERIFY(!form_->Is_Change);
        // The dialog is expected to open 460 pixels wide; wheelScrollsThePanels relies on this
        // same width.
        QCOMPARE(form_->width(), 460);

        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        QVERIFY(sink_.messages.empty());
        QVERIFY(!form_->isVisible());
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        const TParGen_Load_Result saved = Load_ParGen(ws_.File_ParGen);
        QCOMPARE(saved.Status, TParGen_Load_Status::Ok);
        QVERIFY(saved.Data == TParGen_Data());
    }

    void failedCheckIsShownAndNothingSaved()
    {
        Open();
        // A step sets one field. A message of 0 only changes the field, and that value carries
        // into later steps. Any other number clicks OK and expects exactly that error.
        struct Step { QLineEdit* edit; const char* text; int message; };
        // Trace of the table: "" and "256" in the first controller octet both give 444, and "0" is
        // accepted. Then "x" in the second octet gives 445. Next, "1 2" in an agent octet still
        // gives 445, because the controller's "x" is checked first. Finally "255" there gives 625.
        const Step steps[] = {
            {form_->E_PROFINET_Master_IP[0], "", 444},
            {form_->E_PROFINET_Master_IP[0], "256", 444},
            {form_->E_PROFINET_Master_IP[0], "0", 0},
            {form_->E_PROFINET_Master_IP[1], "x", 445},
            {form_->E_SNMP_Agent_IP[2], "1 2", 445},  // the controller's octet is still reported first
            {form_->E_PROFINET_Master_IP[1], "255", 625},
            {form_->E_SNMP_Agent_IP[2], "7", 0},
            {form_->E_PROFINET_Master_GAT[0], "abc", 0},  // gateway not ticked: not tested
        };
        for (const Step& step : steps) {
            step.edit->setText(QString::fromLatin1(step.text));
            if (step.message == 0) continue;
            // Clearing first makes the size check count only the messages caused by this click.
            sink_.messages.clear();
            QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
            QCOMPARE(sink_.messages.size(), size_t(1));
            QCOMPARE(sink_.messages[0].kind, std::string("error"));
            QCOMPARE(sink_.messages[0].text, Message(step.message));
            QVERIFY(form_->isVisible());
            // A failed check must leave both the file and the typed text untouched.
            QVERIFY(!File_Exists());
            QCOMPARE(step.edit->text(), QString::fromLatin1(step.text));
        }

        // Ticking the gateway box brings the planted "abc" into the check and gives error 452.
        form_->CB_PROFINET_Master_GAT->click();
        sink_.messages.clear();
        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        QCOMPARE(sink_.Last(), Message(452));
        QVERIFY(!File_Exists());

        // Unticking again lets OK succeed, and the unchecked gateway text is still saved as typed.
        form_->CB_PROFINET_Master_GAT->click();
        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        QVERIFY(!form_->isVisible());
        const TParGen_Data saved = Load_ParGen(ws_.File_ParGen).Data;
        QCOMPARE(saved.FPROFINET_Master_GAT[0], std::string("abc"));
        QCOMPARE(saved.FSNMP_Agent_IP[2], std::string("7"));
    }

    void cancelAsksOnlyAfterAChange()
    {
        Open();
        QTest::mouseClick(form_->Btn_Cancel, Qt::LeftButton);
        QVERIFY(sink_.messages.empty());
        QVERIFY(!form_->isVisible());

        Open();
        QVERIFY(!form_->Is_Change);
        QTest::keyClick(form_->E_SNMP_Agent_Contact, Qt::Key_A);
        // Is_Change is set by any edit, even when the text ends up as it was.
        QTest::keyClick(form_->E_SNMP_Agent_Contact, Qt::Key_Backspace);  // changed back: still a change
        form_->E_SNMP_Agent_Location->setText(QStringLiteral("Hall 2"));
        // Answering no to the confirmation keeps the dialog open with the typed text.
        sink_.answers = {false};
        QTest::mouseClick(form_->Btn_Cancel, Qt::LeftButton);
        QCOMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("confirm"));
        QCOMPARE(sink_.messages[0].text, Message(469));
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->E_SNMP_Agent_Location->text(), QStringLiteral("Hall 2"));

        sink_.answers = {true};
        // With yes queued, the second confirmation closes the dialog as Rejected and writes
        // nothing.
        QTest::keyClick(form_.get(), Qt::Key_Escape);  // Escape is Cancel
        QCOMPARE(sink_.messages.size(), size_t(2));
        QVERIFY(!form_->isVisible());
        QCOMPARE(form_->result(), int(QDialog::Rejected));
        QVERIFY(!File_Exists());

        // Reopened: the typed text is gone; the close box asks nothing.
        Open();
        // Reopening reloads from the absent file, so the earlier unsaved text is gone.
        QCOMPARE(form_->E_SNMP_Agent_Location->text(), QString());
        form_->E_SNMP_Agent_Location->setText(QStringLiteral("x"));
        form_->close();
        QCOMPARE(sink_.messages.size(), size_t(2));
        QVERIFY(!form_->isVisible());
        QVERIFY(!File_Exists());
    }

    // Return in a field must not act as OK: the dialog stays open and no file appears.
    void enterDoesNotConfirm()
    {
        Open();
        QTest::keyClick(form_->E_PROFINET_Master_IP[0], Qt::Key_Return);
        QVERIFY(form_->isVisible());
        QVERIFY(!File_Exists());
    }

    void malformedFileIsReportedAndDefaultsShown()
    {
        // The root element is never closed, so loading fails and the value 7 must not reach the
        // field.
        Write_File("<Par_Gen><SNMP_Agent_IP4>7</SNMP_Agent_IP4>");
        Open();
        // QTRY_COMPARE keeps polling the event loop, so the error may arrive after Open returns.
        QTRY_COMPARE(sink_.messages.size(), size_t(1));
        QCOMPARE(sink_.messages[0].kind, std::string("error"));
        QVERIFY(sink_.messages[0].text.find(ws_.File_ParGen.string()) != std::string::npos);
        QCOMPARE(form_->E_SNMP_Agent_IP[3]->text(), QStringLiteral("5"));
        QVERIFY(!form_->Is_Change);
    }

    // Stored texts longer than a field allows are cut when loaded or typed, and station names are
    // lowered. For example, "PLC-Line-ABCDEFGHIJ" (19 characters) becomes its first 15, lowered to
    // "plc-line-abcdef". The 20-digit contact keeps 16 digits. The user text drops the whole
    // four-byte character, not half of it.
    void longTextsAreCutAndNamesLowered()
    {
        TParGen_Data d;
        d.FPROFINET_Master_Name_Station = "PLC-Line-ABCDEFGHIJ";  // 19 characters
        d.FSNMP_Agent_Contact = "12345678901234567890";
        d.FSNMP_Agent_User = std::string(18, 'u') + "\xF0\x9F\x98\x80";  // 18 + a surrogate pair
        // Save_ParGen returns an empty string on success.
        QCOMPARE(Save_ParGen(ws_.File_ParGen, d), std::string());
        Open();
        QCOMPARE(form_->E_PROFINET_Master_NameStation->text(), QStringLiteral("plc-line-abcdef"));
        QCOMPARE(form_->E_SNMP_Agent_Contact->text(), QStringLiteral("1234567890123456"));
        QCOMPARE(form_->E_SNMP_Agent_User->text(), QString(18, QLatin1Char('u')));

        form_->E_SNMP_Agent_NameStation->clear();
        QTest::keyClicks(form_->E_SNMP_Agent_NameStation, QStringLiteral("Agent-ONE-0123456789"));
        // Typed text is limited the same way: 20 typed characters leave 15, lowered.
        QCOMPARE(form_->E_SNMP_Agent_NameStation->text(), QStringLiteral("agent-one-01234"));

        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        const TParGen_Data saved = Load_ParGen(ws_.File_ParGen).Data;
        QCOMPARE(saved.FPROFINET_Master_Name_Station, std::string("plc-line-abcdef"));
        QCOMPARE(saved.FSNMP_Agent_Name_Station, std::string("agent-one-01234"));
        // The saved file holds the cut values, not the longer originals.
        QCOMPARE(saved.FSNMP_Agent_Contact, std::string("1234567890123456"));
    }

    void failedWriteNamesTheFileAndStaysOpen()
    {
        // "gone" does not exist inside the temporary directory, so writing the file fails.
        ws_.Project_Dir = fs::path(dir_.path().toStdString()) / "gone";
        ws_.Set_Files();
        Open();
        form_->E_SNMP_Agent_Contact->setText(QStringLiteral("kept"));
        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        QCOMPARE(sink_.messages.size(), size_t(1));
        // The error must name the file path, and the dialog stays open with the typed text kept.
        QVERIFY(sink_.messages[0].text.find(ws_.File_ParGen.string()) != std::string::npos);
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->E_SNMP_Agent_Contact->text(), QStringLiteral("kept"));
    }

    // The planted file sets only the privacy text, so every other field keeps its default.
    void version3RowsFollowTheSecurityLevel()
    {
        Write_File("<Par_Gen><SNMP_Agent_VER3_PRIVACY>secret</SNMP_Agent_VER3_PRIVACY></Par_Gen>");
        Open();
        struct Case { bool v3; int level; bool user, authority, privacy; };
        // The level is set before the version box is toggled. The first row sets level 2 while
        // version 3 is off, which must still show nothing. The fifth row drops back to level 0
        // while version 3 is on. Visible rows by level: 0 shows user and level, 1 adds authority,
        // 2 adds privacy.
        const Case cases[] = {
            {false, 2, false, false, false}, {true, 0, true, false, false},
            {true, 1, true, true, false},    {true, 2, true, true, true},
            {true, 0, true, false, false},   {false, 0, false, false, false},
        };
        for (const Case& c : cases) {
            form_->CB_SNMP_Agent_SecurityLevel->setCurrentIndex(c.level);
            if (form_->CB_SNMP_Agent_Version3->isChecked() != c.v3) form_->CB_SNMP_Agent_Version3->click();
            QCOMPARE(form_->E_SNMP_Agent_User->isVisible(), c.user);
            QCOMPARE(form_->CB_SNMP_Agent_SecurityLevel->isVisible(), c.user);
            QCOMPARE(form_->E_SNMP_Agent_Authority->isVisible(), c.authority);
            QCOMPARE(form_->CB_SNMP_Agent_AuthorityMode->isVisible(), c.authority);
            QCOMPARE(form_->E_SNMP_Agent_Privacy->isVisible(), c.privacy);
            QCOMPARE(form_->CB_SNMP_Agent_PrivacyMode->isVisible(), c.privacy);
        }
        // Hidden fields are saved all the same.
        QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
        // The last case hides the privacy row, yet the text loaded from the file is saved
        // unchanged.
        QCOMPARE(Load_ParGen(ws_.File_ParGen).Data.FSNMP_Agent_Privacy, std::string("secret"));
    }

    void dotMovesAlongTheOctets()
    {
        Open();
        struct Case { QLineEdit* from; QLineEdit* to; };
        // In an octet field, "." moves focus to the next octet field. The last mask octet moves to
        // the first gateway octet, the agent IP's last octet moves to its mask, and a last gateway
        // octet keeps the focus.
        const Case cases[] = {
            {form_->E_PROFINET_Master_IP[0], form_->E_PROFINET_Master_IP[1]},
            {form_->E_PROFINET_Master_SM[3], form_->E_PROFINET_Master_GAT[0]},
            {form_->E_PROFINET_Master_GAT[3], form_->E_PROFINET_Master_GAT[3]},
            {form_->E_SNMP_Agent_IP[3], form_->E_SNMP_Agent_SM[0]},
            {form_->E_SNMP_Agent_GAT[3], form_->E_SNMP_Agent_GAT[3]},
        };
        for (const Case& c : cases) {
            c.from->setFocus();
            c.from->setText(QStringLiteral("12"));
            QTest::keyClick(c.from, '.');
            // The dot itself is not inserted into the octet.
            QCOMPARE(c.from->text(), QStringLiteral("12"));
            QCOMPARE(QApplication::focusWidget(), c.to);
        }
        // Letters are not filtered; the check catches them. Other fields take "." as typed.
        QTest::keyClick(form_->E_SNMP_Agent_SM[0], Qt::Key_Z);
        QVERIFY(form_->E_SNMP_Agent_SM[0]->text().endsWith(QLatin1Char('z')));
        QTest::keyClick(form_->E_SNMP_Agent_Contact, '.');
        QCOMPARE(form_->E_SNMP_Agent_Contact->text(), QStringLiteral("."));
    }

    void wheelScrollsThePanels()
    {
        // A height of 320 is small enough for the panel area to need scrolling, which the maximum
        // check confirms.
        form_->resize(460, 320);
        Open();
        QScrollBar* bar = form_->P_Panels->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Sends one wheel event at point (5,5) of the target with a vertical angle delta; 120 is
        // one notch and a negative value turns towards the user.
        const auto turn = [&](QWidget* target, int delta) {
            QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        };
        QComboBox* combo = form_->CB_SNMP_Agent_AuthorityMode;
        // Version 3 with level 1 makes the authority-mode drop-down visible, so it can be a wheel
        // target.
        form_->CB_SNMP_Agent_Version3->click();
        form_->CB_SNMP_Agent_SecurityLevel->setCurrentIndex(1);
        const int index = combo->currentIndex();

        // With two lines per notch, one notch of -120 scrolls by 2 single steps.
        QApplication::setWheelScrollLines(2);
        turn(combo, -120);  // towards the user: down
        QCOMPARE(bar->value(), 2 * bar->singleStep());
        // Wheel turns over a drop-down scroll the panels instead of changing its selection.
        QCOMPARE(combo->currentIndex(), index);
        // A notch upwards over a line edit scrolls the panels back to the top.
        turn(form_->E_PROFINET_Master_IP[0], 120);
        QCOMPARE(bar->value(), 0);
        // Half notches add up to one.
        turn(combo, -60);
        QCOMPARE(bar->value(), 0);
        turn(combo, -60);
        QCOMPARE(bar->value(), 2 * bar->singleStep());
        // The open list of a drop-down is not the panel area.
        turn(combo->view()->viewport(), -120);
        QCOMPARE(bar->value(), 2 * bar->singleStep());
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots with init and cleanup around each
// test.
QTEST_MAIN(ParGenEditorTest)
#include "pargen_editor_test.moc"
