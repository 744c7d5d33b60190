#pragma once
// The frame every editor dialog shares: the title panel across the top, the body taking the room
// left, and a row of buttons at the bottom, all with the same margins and button spacing.
#include <initializer_list>

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

class TitlePanel;

// The gap between neighbouring buttons and fields in a row. A row inside a layout without spacing
// takes none of its own, so rows set it themselves.
inline constexpr int Button_Spacing = 6;

// Buttons in a row, spaced alike: `left` from the left edge, `right` against the right edge.
QHBoxLayout* Button_Row(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right = {});

// Lays `dialog` out as an editor: `title` on top, `body` below it, `buttons` at the bottom.
void Frame_Editor(QDialog* dialog, TitlePanel* title, QLayout* body, QHBoxLayout* buttons);
