// The assembled program and its catalog: the real loader starts when the main window is first
// shown, step 3 waits with text 27 while it runs, and the catalog screen then shows what it loaded.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "../../catalog/catalog_test_support.h"
#include "../../recording_message_sink.h"
#include "../../temp_dir.h"
#include "app/configurator.h"
#include "catalog/catalog.h"
#include "catalog/screens/catalog_screen.h"
#include "shell/projects.h"
#include "shell/screens/main_window.h"
#include "shell/workspace_setup.h"
#include "widgets/shell_icons.h"

namespace fs = std::filesystem;

class ConfiguratorCatalogTest : public QObject {
    Q_OBJECT
private slots:
    void step_three_waits_while_the_catalog_loads()
    {
        TempDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path());
        QCOMPARE(Create_Project(ws, "Plant"), 0);
        for (int i = 1; i <= 5; ++i) {
            catalog_test::Description d;
            d.access_points = {{"Device " + std::to_string(i), "", "", ""}};
            std::ofstream(ws.Catalog_Dir / ("GSDML-" + std::to_string(i) + ".xml")) << catalog_test::Xml(d);
        }

        RecordingMessageSink messages;
        TConfigurator app(ws, messages);
        TFPlivornFirmWare& main = app.Main_Window();
        QVERIFY(main.Catalog_Loading());  // from creation on
        main.show();

        // The loader's end step reaches the window only through its event queue, so right after
        // the first show the catalog is still loading.
        main.Btn_PROFINET_Master_Access->click();
        QCOMPARE(messages.messages.size(), size_t(1));
        QCOMPARE(messages.messages[0].kind, std::string("information"));
        QCOMPARE(messages.messages[0].text, std::string("Wait Until the Catalog is Loaded"));

        QTRY_VERIFY(!main.Catalog_Loading());
        QVERIFY(main.I_Loading->isHidden());
        QCOMPARE(main.L_Loading->text(), QString("Loading Catalog... 5 / 5"));
        QCOMPARE(app.Catalog().Document_Count(), size_t(5));

        // No longer refused: the network editor opens (and is closed here at once).
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            opened = true;
            qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        });
        main.Btn_PROFINET_Master_Access->click();
        QVERIFY(opened);
        QCOMPARE(messages.messages.size(), size_t(1));

        TFPROFINETCatalog& screen = app.Catalog_Screen();
        screen.show();
        QCOMPARE(screen.TW_Catalog->findItems("Device", Qt::MatchStartsWith | Qt::MatchRecursive).size(), 5);
        screen.close();

        // Shown again, the loader does not start a second time.
        main.hide();
        main.show();
        QTest::qWait(50);
        QVERIFY(!main.Catalog_Loading());
        QCOMPARE(app.Catalog().Document_Count(), size_t(5));
    }

    void closing_while_loading_stops_the_loader()
    {
        TempDir dir;
        TWorkspace ws;
        Setup_Workspace(ws, dir.path());
        for (int i = 0; i < 200; ++i)
            std::ofstream(ws.Catalog_Dir / ("GSDML-" + std::to_string(i) + ".xml")) << catalog_test::Xml({});
        RecordingMessageSink messages;
        {
            TConfigurator app(ws, messages);
            app.Main_Window().show();
        }  // destroyed at once: the loader is stopped and waited for, nothing touches freed objects
        QVERIFY(messages.messages.empty());
    }
};

QTEST_MAIN(ConfiguratorCatalogTest)
#include "configurator_catalog_test.moc"
