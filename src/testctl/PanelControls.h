#pragma once
// What the settings panels do to their controls: show or enable a group at once, and hang a
// handler on a click on a control's own surface (the "Test Type" frame, the rated power
// fields), which has no signal of its own.

#include "platform/EventGuard.h"

#include <functional>
#include <initializer_list>

class QWidget;

namespace testctl {

void setShown(std::initializer_list<QWidget*> widgets, bool shown);
void setEnabled(std::initializer_list<QWidget*> widgets, bool enabled);

// The handler runs on every mouse press on the widget, through the event guard; the press
// itself goes on to the widget.
void OnSurfaceClick(QWidget* widget, const platform::EventGuard& guard, std::function<void()> handler);

}  // namespace testctl
