#pragma once
// The main window's periodic update check: first 60 s after start-up, then every two hours, while
// both Enable_Internet and Enable_Update are on. A newer version shows the download link.
#include <QLabel>
#include <QObject>
#include <QTimer>

#include <functional>

#include "shell/workspace.h"

class UpdateCheckTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int First_Interval_Ms = 60'000;
    static constexpr int Periodic_Interval_Ms = 7'200'000;

    // `link` is the main window's LL_Update label (may be null); it is hidden until a check
    // reports a newer version.
    UpdateCheckTimer(const TWorkspace& ws, QLabel* link, QObject* parent = nullptr);

    // Runs the timer exactly when both options are on; enabling resumes with the interval in force.
    void Apply_Rule();
    // One check, as when the timer fires.
    void Timer_UpdateTimer();
    // A download link already shown takes text 19 of the current language.
    void Set_Lang();

    bool Is_Active() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }

    // The version check; asks the maker's service by default.
    std::function<bool()> Version_Check;

signals:
    void Checked(bool newer);

private:
    const TWorkspace& ws_;
    QLabel* link_;
    QTimer timer_;
};

// Makes `label` a link to the maker's download page showing `text`. Clicking it emits the label's
// linkActivated with the page's address; the owner of the label opens it.
void Show_Download_Link(QLabel* label, const QString& text);
