/*
 * Paints the shell's pictures with QPainter at run time. Each icon is drawn by a lambda that
 * Drawn_Icon runs on a 64-pixel transparent pixmap. The logo is drawn in a 100-unit space scaled
 * to the requested size. BusyIndicator repaints a turning arc from a timer that runs only while
 * the widget is shown.
 */
#include "widgets/shell_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int Icon_Size = 64;
const QColor Ink(0x1F, 0x3A, 0x5F);

// Runs `draw` on a transparent square canvas with antialiasing.
template <typename Draw>
QIcon Drawn_Icon(Draw draw)
{
    QPixmap pixmap(Icon_Size, Icon_Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

}  // namespace

QIcon Info_Icon()
{
    return Drawn_Icon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x7D, 0xD1));
        p.drawEllipse(4, 4, 56, 56);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(32, 18), 5, 5);
        p.drawRoundedRect(QRectF(27, 27, 10, 24), 3, 3);
    });
}

QIcon Options_Icon()
{
    return Drawn_Icon([](QPainter& p) {
        // A cog: eight teeth around a ring.
        p.translate(32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x60, 0x6B, 0x78));
        for (int i = 0; i < 8; ++i) {
            // A tooth spans y -29 to -13, so its inner end lies under the ring of radius 20 drawn
            // next and only the outer part shows.
            p.drawRoundedRect(QRectF(-6, -29, 12, 16), 2, 2);
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 8, 8);
    });
}

QIcon Close_Icon()
{
    return Drawn_Icon([](QPainter& p) {
        // A power symbol: an open ring and a bar.
        QPen pen(QColor(0xC6, 0x28, 0x28), 8, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // Qt arc angles are in sixteenths of a degree, and a negative span runs clockwise.
        p.drawArc(QRectF(10, 12, 44, 44), 125 * 16, -250 * 16);
        p.drawLine(QPointF(32, 6), QPointF(32, 32));
    });
}

QPixmap Logo_Pixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the logo's 0..100 coordinates onto `size` pixels; for size 50, the point (82, 38) lands
    // at (41, 19).
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);
    // Two linked arrows: one protocol converted into the other.
    p.setBrush(QColor(0x4F, 0xC3, 0xF7));
    QPainterPath right;
    // Right-pointing arrow: the shaft runs from x 18 to 62 between y 30 and 46, and the head's tip
    // is at (82, 38).
    right.addPolygon(QPolygonF({{18, 30}, {62, 30}, {62, 20}, {82, 38}, {62, 56}, {62, 46}, {18, 46}}));
    p.drawPath(right);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    QPainterPath left;
    // The mirror image below it: a shaft from x 82 back to 38 between y 56 and 72, with the tip at
    // (18, 64).
    left.addPolygon(QPolygonF({{82, 56}, {38, 56}, {38, 46}, {18, 64}, {38, 82}, {38, 72}, {82, 72}}));
    p.drawPath(left);
    return pixmap;
}

// Fixed at the 24x24 size hint, so layouts never stretch the ring.
BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring is inset 3 pixels so the 3-pixel pens are not clipped at the widget's edge.
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(QPen(QColor(0xD0, 0xD7, 0xE0), 3));
    p.drawEllipse(ring);
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    // A 100-degree arc starts at -angle_, so its start steps clockwise as angle_ grows.
    p.drawArc(ring, -angle_ * 16, 100 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    // Timer id 0 means none is running; the guard keeps a repeated show event from starting a
    // second timer.
    if (!timer_) timer_ = startTimer(60);
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    if (timer_) killTimer(timer_);
    // Zeroed so the next show starts a fresh timer.
    timer_ = 0;
}

void BusyIndicator::timerEvent(QTimerEvent*)
{
    // 30 degrees per 60 ms tick: a full turn takes 12 ticks, or 720 ms.
    angle_ = (angle_ + 30) % 360;
    update();
}
