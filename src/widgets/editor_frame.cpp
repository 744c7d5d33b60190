/*
 * Builds the layouts shared by editor dialogs. Button_Row spaces buttons evenly with a stretch
 * between the left and right groups. Frame_Editor stacks title, body and button row into a new
 * layout on the dialog, so it should be called once per dialog, after the parts are built.
 */
#include "widgets/editor_frame.h"

#include <QVBoxLayout>

#include "widgets/title_panel.h"

namespace {
constexpr int Side_Margin = 10;
}  // namespace

QHBoxLayout* Button_Row(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Button_Spacing);
    for (QPushButton* button : left) row->addWidget(button);
    row->addStretch(1);
    for (QPushButton* button : right) row->addWidget(button);
    return row;
}

void Frame_Editor(QDialog* dialog, TitlePanel* title, QLayout* body, QHBoxLayout* buttons)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Side_Margin and the top gaps are set on the body and button layouts instead, so only those
    // are inset.
    layout->setSpacing(0);  // the title panel meets the window's edges
    layout->addWidget(title);
    body->setContentsMargins(Side_Margin, 8, Side_Margin, 0);
    // Stretch factor 1 gives the body all spare height, keeping the buttons at the bottom.
    layout->addLayout(body, 1);
    buttons->setContentsMargins(Side_Margin, 8, Side_Margin, Side_Margin);
    layout->addLayout(buttons);
}
