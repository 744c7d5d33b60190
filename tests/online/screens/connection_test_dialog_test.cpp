// The connection test window: it runs the test off the window's thread and shows every step as a
// row, failures marked, with the summary below.
#include <QApplication>
#include <QtTest>

#include <filesystem>

#include "../../image/network_fixture.h"
#include "common/text_table.h"
#include "online/connection_texts.h"
#include "online/screens/connection_test_dialog.h"

class ConnectionTestDialogTest : public QObject {
    Q_OBJECT

private slots:
    void a_device_nobody_finds_is_one_failed_row()
    {
        net::Project project;
        TFConnection_Test dialog;
        std::string asked;
        // The dialog gets a finder that records the name it is asked for and always reports not
        // found, so no network is touched.
        dialog.Make_Finder = [&](const std::string&) -> TPeer_Finder {
            return [&](const std::string& name) {
                asked = name;
                TFound_Peer found;
                found.Outcome = Text_Outcome_Not_Found;
                return found;
            };
        };
        dialog.Prepare(project.dir, net::Network(net::Device("dev-a", net::Access_Point_Slot())), 0);
        // On a machine with no usable interface the list may be empty, and a placeholder entry
        // lets the run start.
        if (dialog.CB_Interface->count() == 0) dialog.CB_Interface->addItem("wire0");
        dialog.show();
        dialog.Btn_RunClick();
        // The run button stays disabled while the test runs off the window's thread and is enabled
        // again when the run ends; the wait allows 5 s for that.
        QVERIFY(!dialog.Btn_Run->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Btn_Run->isEnabled(), 5000);
        QCOMPARE(asked, std::string("dev-a"));
        // The single failed find step gives a single row holding the step, the device name and the
        // outcome, and the summary reads as failed.
        QCOMPARE(dialog.Grid_Result->rowCount(), 1);
        QCOMPARE(dialog.Grid_Result->item(0, 0)->text(), QString::fromStdString(Text(Text_Step_Find)));
        QCOMPARE(dialog.Grid_Result->item(0, 1)->text(), QStringLiteral("dev-a"));
        QCOMPARE(dialog.Grid_Result->item(0, 2)->text(), QString::fromStdString(Text(Text_Outcome_Not_Found)));
        QCOMPARE(dialog.L_Summary->text(), QString::fromStdString(Text(Text_Test_Failed)));
    }
};

QTEST_MAIN(ConnectionTestDialogTest)
#include "connection_test_dialog_test.moc"
