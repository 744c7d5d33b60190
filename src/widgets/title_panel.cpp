/*
 * Builds the dark-blue title band: the software code in a bold label six points larger than the
 * default, above a subtitle label that stays empty until text is set. Both labels are white.
 */
#include "widgets/title_panel.h"

#include <QVBoxLayout>

#include "common/product.h"

TitlePanel::TitlePanel(QWidget* parent) : QWidget(parent)
{
    // Without auto-fill, the palette's Window colour would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x5F));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    code_ = new QLabel(QString::fromLatin1(TProduct::Software_Code), this);
    QFont big = code_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    code_->setFont(big);
    subtitle_ = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(code_);
    layout->addWidget(subtitle_);
}
