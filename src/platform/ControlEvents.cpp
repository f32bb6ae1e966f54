/*
 * Each connector wraps its handler in the guard and drops the signal's arguments. The control
 * itself is the connection's context, so the connection goes away with it.
 */
#include "platform/ControlEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace platform {

void onEditChange(QLineEdit* edit, const EventGuard& guard, std::function<void()> handler) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, guard.wrap([h = std::move(handler)](const QString&) { h(); }));
}

void onCheckBoxClick(QCheckBox* box, const EventGuard& guard, std::function<void()> handler) {
  QObject::connect(box, &QCheckBox::toggled, box, guard.wrap([h = std::move(handler)](bool) { h(); }));
}

void onRadioButtonClick(QRadioButton* button, const EventGuard& guard, std::function<void()> handler) {
  // toggled fires for the button leaving the checked state too; only the one becoming checked runs
  // its handler.
  QObject::connect(button, &QRadioButton::toggled, button, guard.wrap([h = std::move(handler)](bool checked) {
    if (checked) h();
  }));
}

void onComboBoxClick(QComboBox* list, const EventGuard& guard, std::function<void()> handler) {
  // activated comes only from the user's choice, so setting the index from code runs nothing.
  QObject::connect(list, &QComboBox::activated, list, guard.wrap([h = std::move(handler)](int) { h(); }));
}

void setRadioButtonChecked(QRadioButton* button, bool checked) {
  if (button->isChecked() == checked) return;
  if (checked) {
    // Exclusive as the user's click is: the partner is unchecked first, which runs nothing.
    button->setChecked(true);
    return;
  }
  const bool exclusive = button->autoExclusive();
  button->setAutoExclusive(false);  // an exclusive Qt button refuses to be unchecked
  button->setChecked(false);
  // Restores exclusivity so the user's later clicks behave as before.
  button->setAutoExclusive(exclusive);
}

}  // namespace platform
