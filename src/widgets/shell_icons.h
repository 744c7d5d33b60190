#pragma once
// Pictures of the shell screens, drawn in code so they scale and need no image files.
#include <QIcon>
#include <QPixmap>
#include <QWidget>

QIcon Info_Icon();
QIcon Options_Icon();
QIcon Close_Icon();
// The product logo of the About box, `size` pixels square.
QPixmap Logo_Pixmap(int size);

// A turning ring: the animated picture shown while something loads. It animates only while visible.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void timerEvent(QTimerEvent*) override;

private:
    int timer_ = 0;
    int angle_ = 0;
};
