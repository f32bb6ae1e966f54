#pragma once
// What the settings panels do to their controls: show or enable a group at once, and hang a
// handler on a click on a control's own surface (the "Test Type" frame, the rated power
// fields), which has no signal of its own.

#include "platform/EventGuard.h"

#include <functional>
#include <initializer_list>

class QComboBox;
class QFrame;
class QPushButton;
class QWidget;
namespace platform {
class RadioGroup;
}

namespace testctl {

// What both settings panels lay out when their standard is chosen: the two standards' panels
// and summaries, the display options and the shared buttons.
struct StandardLayoutControls {
  QComboBox* ComboBox1;  // standard
  QFrame* Panel1;        // harmonics settings
  QFrame* Panel2;        // flicker settings
  QFrame* Panel9;        // harmonics summary
  QFrame* Panel11;       // flicker summary
  platform::RadioGroup* RadioGroup1;
  platform::RadioGroup* RadioGroup2;
  QPushButton* Button5;  // Start Timed Test, or the manual switching step
  QPushButton* Button8;  // New Test
  QPushButton* Button9;  // Lock Range
  QPushButton* Button6;  // Range Up
  QPushButton* Button7;  // Range Down
};

void setShown(std::initializer_list<QWidget*> widgets, bool shown);
void setEnabled(std::initializer_list<QWidget*> widgets, bool enabled);

// The handler runs on every mouse press on the widget, through the event guard; the press
// itself goes on to the widget.
void onSurfaceClick(QWidget* widget, const platform::EventGuard& guard, std::function<void()> handler);

}  // namespace testctl
