#pragma once
#include <QScrollArea>

// Makes the wheel scroll `area` wherever the pointer is over its contents, also over drop-down
// lists, which would otherwise take the turn to change their choice. Call it once the contents
// are built: widgets added later are not covered.
void Scroll_With_Wheel(QScrollArea* area);
