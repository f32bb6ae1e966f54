#pragma once
// How the program's handlers hang on its controls. A change that the program itself makes
// runs the handler exactly as the user's would, and only when the value really changes:
// an edit's text, a check box's tick (either way), a radio button becoming checked. A
// drop-down list is the exception: setting its index from the program runs nothing; only
// the user's choice does. (Radio groups follow the same rule in RadioGroup itself.)
// Handlers go through the event guard, so an error ends that action with the error box.

#include "platform/EventGuard.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace platform {

void onEditChange(QLineEdit* edit, const EventGuard& guard, std::function<void()> handler);
void onCheckBoxClick(QCheckBox* box, const EventGuard& guard, std::function<void()> handler);
void onRadioButtonClick(QRadioButton* button, const EventGuard& guard, std::function<void()> handler);
void onComboBoxClick(QComboBox* list, const EventGuard& guard, std::function<void()> handler);

// Checks or unchecks a radio button from the program. Checking one unchecks its partner, as
// the user's click would, without running the partner's handler. Unchecking is allowed, so a
// pair of radio buttons can have neither checked (an exclusive Qt button refuses it on its own).
void setRadioButtonChecked(QRadioButton* button, bool checked);

}  // namespace platform
