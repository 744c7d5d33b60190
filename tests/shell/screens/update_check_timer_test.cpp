/*
 * Qt Test cases for the timer that asks whether a newer version exists and then shows a download
 * link in a label. Each case builds an UpdateCheckTimer from a workspace and an optional label.
 * Where a check runs, Version_Check is replaced by a lambda so no network is used. Apply_Rule,
 * Timer_UpdateTimer and Set_Lang are called directly instead of waiting for the timer. init sets
 * text 19, the link's wording.
 */
#include <QtTest>

#include <QDesktopServices>

#include "shell/screens/update_check_timer.h"
#include "common/text_table.h"

// Stands in for the browser: records what would have been opened directly.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class UpdateCheckTimerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Texts().Set(19, "New Version Available. Click Here for more Details"); }

    void runsOnlyWhileBothOptionsAreOn_data()
    {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::newRow("both off") << false << false;
        QTest::newRow("internet only") << true << false;
        QTest::newRow("update only") << false << true;
        QTest::newRow("both on") << true << true;
    }
    // The timer runs only when both options are on. Because no check has run yet, the interval is
    // First_Interval_Ms in all four rows.
    void runsOnlyWhileBothOptionsAreOn()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        TWorkspace ws;
        ws.Enable_Internet = internet;
        ws.Enable_Update = update;
        UpdateCheckTimer timer(ws, nullptr);
        timer.Apply_Rule();
        QCOMPARE(timer.Is_Active(), internet && update);
        QCOMPARE(timer.Interval(), UpdateCheckTimer::First_Interval_Ms);
    }

    // During a check the timer is stopped, which the lambda captures, and afterwards it restarts
    // with Periodic_Interval_Ms. A newer version shows the link, and no newer version hides it
    // again. Switching update off stops the timer, and switching it back on resumes with the long
    // interval rather than the first one.
    void checkShowsTheLinkAndMovesToTheLongInterval()
    {
        TWorkspace ws;
        ws.Enable_Internet = ws.Enable_Update = true;
        QLabel link;
        link.show();
        UpdateCheckTimer timer(ws, &link);
        QVERIFY(link.isHidden());  // hidden until a check reports a newer version
        timer.Apply_Rule();

        bool newer = true, active_during_check = true;
        timer.Version_Check = [&] { active_during_check = timer.Is_Active(); return newer; };
        timer.Timer_UpdateTimer();
        QVERIFY(!active_during_check);
        QVERIFY(!link.isHidden());
        QVERIFY(link.text().contains(QString::fromStdString(Text(19))));
        QVERIFY(link.text().contains("download.asp#GTW4K21"));
        QVERIFY(timer.Is_Active());
        QCOMPARE(timer.Interval(), UpdateCheckTimer::Periodic_Interval_Ms);

        newer = false;
        timer.Timer_UpdateTimer();
        QVERIFY(link.isHidden());
        QCOMPARE(timer.Interval(), UpdateCheckTimer::Periodic_Interval_Ms);

        // Switched off and on again: no further checks, then resumed with the long interval.
        ws.Enable_Update = false;
        timer.Apply_Rule();
        QVERIFY(!timer.Is_Active());
        ws.Enable_Update = true;
        timer.Apply_Rule();
        QVERIFY(timer.Is_Active());
        QCOMPARE(timer.Interval(), UpdateCheckTimer::Periodic_Interval_Ms);
    }

    // Set_Lang keeps the link hidden until a check has found a newer version. After that, it
    // rewrites the visible link with the current text 19.
    void aShownLinkFollowsALanguageChange()
    {
        TWorkspace ws;
        QLabel link;
        link.show();
        UpdateCheckTimer timer(ws, &link);
        timer.Set_Lang();
        QVERIFY(link.isHidden());  // nothing to show before a check found a newer version

        timer.Version_Check = [] { return true; };
        timer.Timer_UpdateTimer();
        Texts().Set(19, "Nuova versione disponibile");
        timer.Set_Lang();
        QVERIFY(!link.isHidden());
        QVERIFY(link.text().contains("Nuova versione disponibile"));
    }

    // Show_Download_Link fills the label with a link, and adjustSize makes the click at the
    // label's centre land on it. The click must only emit linkActivated with the URL, so the
    // recorder stays empty. The handler is removed before the comparisons, because a failing
    // QCOMPARE returns early and would leave it registered.
    void clickingTheLinkGoesThroughItsOwner()
    {
        // The main window opens links through its own handler; the label must hand them over.
        UrlRecorder browser;
        QDesktopServices::setUrlHandler("http", &browser, "Open");
        QLabel link;
        link.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        QList<QString> activated;
        connect(&link, &QLabel::linkActivated, [&](const QString& url) { activated << url; });
        Show_Download_Link(&link, "New version");
        link.adjustSize();
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(link.width() / 2, link.height() / 2));
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(activated, QList<QString>({"http://www.velmorin.com/Home/download/download.asp#GTW4K21"}));
        QVERIFY(browser.opened.isEmpty());
    }
};

QTEST_MAIN(UpdateCheckTimerTest)
#include "update_check_timer_test.moc"
