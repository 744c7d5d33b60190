/*
 * Redirects wheel turns over a scroll area's viewport, its contents and their children to the
 * area's vertical scroll bar. One event filter, owned by the area, serves them all and is deleted
 * with the area.
 */
#include "widgets/wheel_scroll.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class Wheel_To_Scroll_Bar : public QObject {
public:
    explicit Wheel_To_Scroll_Bar(QScrollArea* area) : QObject(area), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        // An open drop-down list is a window of its own and keeps its wheel.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Returning false lets the widget handle purely horizontal turns and events from other
        // windows, such as an open list popup, as usual.
        if (!widget || widget->window() != area_->window() || wheel->angleDelta().y() == 0) return false;
        QApplication::sendEvent(area_->verticalScrollBar(), event);
        return true;
    }

private:
    QScrollArea* area_;
};

}  // namespace

void Scroll_With_Wheel(QScrollArea* area)
{
    auto* filter = new Wheel_To_Scroll_Bar(area);
    area->viewport()->installEventFilter(filter);
    if (QWidget* contents = area->widget()) {
        contents->installEventFilter(filter);
        // Covers only the children that exist at this call.
        for (QWidget* child : contents->findChildren<QWidget*>()) child->installEventFilter(filter);
    }
}
