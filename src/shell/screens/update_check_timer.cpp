/*
 * Runs the main window's automatic update check on one QTimer. The timer fires first after
 * First_Interval_Ms, then after Periodic_Interval_Ms, and runs only while Update_Check_Enabled
 * holds for the workspace. The timer does not watch the workspace, so Apply_Rule must be called
 * after the options change. Each firing runs Version_Check, shows or hides the link label and
 * emits Checked.
 */
#include "shell/screens/update_check_timer.h"

#include "widgets/qt_message_sink.h"
#include "shell/version_check.h"
#include "shell/workspace_setup.h"

void Show_Download_Link(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::RichText);
    // The label's owner opens the link (its linkActivated handler); a label that opened external
    // links itself would never emit that signal.
    label->setOpenExternalLinks(false);
    // HTML-escaping keeps characters such as '&' or '<' in the address or text from breaking the
    // link.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(QString::fromStdString(Download_Page_Url()).toHtmlEscaped(), text.toHtmlEscaped()));
    label->show();
}

void UpdateCheckTimer::Set_Lang()
{
    // Only a link that is visible is redrawn; a hidden one stays hidden.
    if (link_ && !link_->isHidden()) Show_Download_Link(link_, T(19));
}

UpdateCheckTimer::UpdateCheckTimer(const TWorkspace& ws, QLabel* link, QObject* parent)
    : QObject(parent), ws_(ws), link_(link)
{
    Version_Check = [] { return Check_Version(Maker_Base_Url()); };
    // The timer is not started here; Apply_Rule starts it.
    timer_.setInterval(First_Interval_Ms);
    connect(&timer_, &QTimer::timeout, this, &UpdateCheckTimer::Timer_UpdateTimer);
    if (link_) link_->hide();
}

void UpdateCheckTimer::Apply_Rule()
{
    // An active timer is not restarted, so its countdown is not reset.
    if (!Update_Check_Enabled(ws_))
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void UpdateCheckTimer::Timer_UpdateTimer()
{
    // Stopped during the blocking check, so a slow request does not let a second timeout queue up
    // behind it.
    timer_.stop();  // checks never overlap
    const bool newer = Version_Check && Version_Check();
    if (link_) {
        if (newer)
            Show_Download_Link(link_, T(19));
        else
            link_->hide();
    }
    // From now on the periodic interval applies. For example, the first check comes at 60 s and
    // the next one two hours after that check ends, even when this method is called by hand.
    timer_.setInterval(Periodic_Interval_Ms);
    Apply_Rule();
    emit Checked(newer);
}
