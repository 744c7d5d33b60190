/*
 * A widget whose header button acts as a caption and a toggle over a framed body. Header and body
 * are stacked without margins or spacing. The button's checked state is the expanded state:
 * toggling it flips the arrow and shows or hides the body, so Set_Expanded and clicking take the
 * same path.
 */
#include "widgets/collapsible_panel.h"

#include <QFrame>
#include <QVBoxLayout>

TCollapsible_Panel::TCollapsible_Panel(QWidget* parent) : QWidget(parent)
{
    header_ = new QToolButton(this);
    header_->setCheckable(true);
    // Starts expanded, matching the body, which is visible by default.
    header_->setChecked(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::DownArrow);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);

    body_ = new QFrame(this);
    static_cast<QFrame*>(body_)->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);

    // Set_Expanded only changes the checked state; this handler is what actually shows or hides
    // the body.
    connect(header_, &QToolButton::toggled, this, [this](bool expanded) {
        header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        body_->setVisible(expanded);
    });
}
