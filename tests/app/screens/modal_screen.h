#pragma once
// Answering modal screens in tests. A modal screen runs its own event loop, so the test says
// beforehand what to do once it is up:
//
//     When_Shown<TFParGen> editor([](TFParGen& screen) { screen.Btn_OK->click(); });
//     main.Btn_Prm_Gen->click();
//     QVERIFY(editor.Shown());
//
// The answer is given to the first screen of type D that becomes the active modal screen while the
// object lives, and only once. A screen the answer leaves open is closed (rejected), so a failed
// check inside the answer never leaves the test waiting on a modal loop.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

template <class D>
class When_Shown {
public:
    explicit When_Shown(std::function<void(D&)> answer) : answer_(std::move(answer))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* screen = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!screen) return;
            poll_.stop();
            ++shown_;
            answer_(*screen);
            if (screen->isVisible()) screen->reject();
        });
        poll_.start();
    }
    When_Shown(const When_Shown&) = delete;
    When_Shown& operator=(const When_Shown&) = delete;

    bool Shown() const { return shown_ > 0; }

private:
    std::function<void(D&)> answer_;
    QTimer poll_;
    int shown_ = 0;
};
