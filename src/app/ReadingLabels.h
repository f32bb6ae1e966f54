#pragma once
// Labels whose text changes with every frame, set up so a change costs only their own paint.

class QWidget;

namespace app {

// Fixes the control's size where the form put it, so a new text asks its panel for no new
// layout, and has a label fill its own background where that paints the same pixels as the
// background behind it, so a new text repaints neither the panel nor the window under it. A
// label's text is plain text.
void settleReadingControl(QWidget& control);

}  // namespace app
