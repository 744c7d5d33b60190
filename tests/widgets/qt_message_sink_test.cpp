/*
 * Checks that a QtMessageSink, created with the main window as its parent, opens each box over the
 * modal dialog that is showing at the time. Once that dialog is hidden, the box is expected to
 * have a different parent.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "widgets/qt_message_sink.h"

// One sink serves every screen: each box opens over the dialog that raised it.
class QtMessageSinkTest : public QObject {
    Q_OBJECT
private slots:
    void boxesOpenOverTheDialogThatRaisedThem()
    {
        QWidget main_window;
        main_window.show();
        QtMessageSink sink(&main_window);
        QDialog editor(&main_window);
        editor.setModal(true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        QWidget* parent_seen = nullptr;
        // Each sink call blocks in the box's own event loop, so the answer is queued first: a
        // zero-delay timer records the box's parent and clicks Yes, or Ok when there is no Yes.
        const auto answer_the_box = [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                parent_seen = box->parentWidget();
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            });
        };
        answer_the_box();
        sink.Error("refused");
        QCOMPARE(parent_seen, &editor);
        answer_the_box();
        // Confirm returns true because the queued answer clicks Yes.
        QVERIFY(sink.Confirm("sure?"));
        QCOMPARE(parent_seen, &editor);

        editor.hide();
        answer_the_box();
        sink.Warning("later");
        QVERIFY(parent_seen != &editor);
    }
};

QTEST_MAIN(QtMessageSinkTest)
#include "qt_message_sink_test.moc"
