/*
 * Checks that handlers attached through the platform helpers run only when a control's value
 * really changes, and that a handler which throws is ended with an error box shown through the
 * scripted dialogs. Controls builds the widgets with their handlers and one counter per control.
 * The step table runs in order on a single Controls, so each expected count is a running total
 * left by the steps before it.
 */
#include "platform/ControlEvents.h"
#include "platform/RadioGroup.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Member order matters: dialogs is built before the guard that uses it, and parent before the
// widgets created under it. Being destroyed first, parent deletes those widgets while the guard
// still exists.
struct Controls {
  testing_support::ScriptedDialogs dialogs;
  platform::EventGuard guard{dialogs};
  QWidget parent;
  QLineEdit* edit = new QLineEdit("230", &parent);
  QCheckBox* box = new QCheckBox(&parent);
  QRadioButton* first = new QRadioButton(&parent);
  QRadioButton* second = new QRadioButton(&parent);
  QComboBox* list = new QComboBox(&parent);
  platform::RadioGroup* group = new platform::RadioGroup(&parent);
  int edits = 0, boxes = 0, firsts = 0, seconds = 0, lists = 0, groups = 0;

  Controls() {
    list->addItems({"A", "B", "C", "D"});
    // The combo box starts with no item chosen; its handler is expected to react only to user
    // activation.
    list->setCurrentIndex(-1);
    group->setItems({"Waveform", "Histogram", "Table"});
    platform::onEditChange(edit, guard, [this] { ++edits; });
    platform::onCheckBoxClick(box, guard, [this] { ++boxes; });
    platform::onRadioButtonClick(first, guard, [this] { ++firsts; });
    platform::onRadioButtonClick(second, guard, [this] { ++seconds; });
    platform::onComboBoxClick(list, guard, [this] { ++lists; });
    // The radio group's handler is assigned to onClick directly, not through the guard.
    group->onClick = [this] { ++groups; };
  }
};

}  // namespace

TEST(ControlEvents, ProgramChangesRunTheHandlerOnlyWhenTheValueChanges) {
  // radios: which of the pair is checked afterwards ("10": the first), when the row says.
  struct Step {
    const char* what;
    std::function<void(Controls&)> act;
    // A pointer to a member picks which of the Controls counters a step checks.
    int Controls::*counter;
    int expected;
    // Null means the step does not look at the radio pair.
    const char* radios = nullptr;
  };
  // Steps whose action does nothing only check the state left by the step before. For example,
  // checking first while second is checked unchecks second without running its handler.
  const Step steps[] = {
      {"edit: new text", [](Controls& c) { c.edit->setText("240"); }, &Controls::edits, 1},
      {"edit: same text", [](Controls& c) { c.edit->setText("240"); }, &Controls::edits, 1},
      {"edit: cleared", [](Controls& c) { c.edit->clear(); }, &Controls::edits, 2},
      {"box: ticked", [](Controls& c) { c.box->setChecked(true); }, &Controls::boxes, 1},
      {"box: ticked again", [](Controls& c) { c.box->setChecked(true); }, &Controls::boxes, 1},
      {"box: unticked", [](Controls& c) { c.box->setChecked(false); }, &Controls::boxes, 2},
      {"box: user click", [](Controls& c) { c.box->click(); }, &Controls::boxes, 3},
      {"radio: checked", [](Controls& c) { c.first->setChecked(true); }, &Controls::firsts, 1, "10"},
      {"radio: checked again", [](Controls& c) { c.first->setChecked(true); }, &Controls::firsts, 1, "10"},
      {"radio: the other one", [](Controls& c) { c.second->setChecked(true); }, &Controls::seconds, 1, "01"},
      {"radio: unchecking runs nothing", [](Controls& c) { platform::setRadioButtonChecked(c.second, false); },
       &Controls::seconds, 1, "00"},
      {"radio: checked by the program", [](Controls& c) { platform::setRadioButtonChecked(c.second, true); },
       &Controls::seconds, 2, "01"},
      {"radio: first unchecked by the pair", [](Controls& c) { (void)c; }, &Controls::firsts, 1, "01"},
      {"radio: the program checks one while the other is checked",
       [](Controls& c) { platform::setRadioButtonChecked(c.first, true); }, &Controls::firsts, 2, "10"},
      {"radio: the other is unchecked without its handler", [](Controls& c) { (void)c; }, &Controls::seconds, 2, "10"},
      {"radio: and unchecked again", [](Controls& c) { platform::setRadioButtonChecked(c.first, false); },
       &Controls::firsts, 2, "00"},
      {"list: program index", [](Controls& c) { c.list->setCurrentIndex(2); }, &Controls::lists, 0},
      {"list: user choice", [](Controls& c) { emit c.list->activated(1); }, &Controls::lists, 1},
      {"group: program index", [](Controls& c) { c.group->setItemIndex(2); }, &Controls::groups, 1},
      {"group: same index", [](Controls& c) { c.group->setItemIndex(2); }, &Controls::groups, 1},
      {"group: none selected", [](Controls& c) { c.group->setItemIndex(-1); }, &Controls::groups, 2},
  };
  // One Controls serves every step, so "edit: cleared" expects 2 only because "edit: new text"
  // already counted 1.
  Controls c;
  for (const auto& s : steps) {
    s.act(c);
    EXPECT_EQ(c.*(s.counter), s.expected) << s.what;
    if (s.radios) {
      // Builds "10" when only the first radio is checked, matching the table's notation.
      const std::string radios{c.first->isChecked() ? '1' : '0', c.second->isChecked() ? '1' : '0'};
      EXPECT_EQ(radios, s.radios) << s.what;
    }
  }
  // The table ends with setRadioButtonChecked(first, false), which leaves neither radio checked.
  EXPECT_FALSE(c.first->isChecked());
  EXPECT_FALSE(c.second->isChecked()) << "a pair of radio buttons can have neither checked";
}

TEST(ControlEvents, AnErrorInAHandlerEndsItWithTheErrorBox) {
  Controls c;
  // A second handler is added to the same edit, so one setText runs both: the original one counts
  // and this one throws.
  platform::onEditChange(c.edit, c.guard, [] { throw std::runtime_error("'2x' is not a valid integer value"); });
  c.edit->setText("2x");
  // The thrown message is shown word for word as the error box's text.
  EXPECT_EQ(c.dialogs.errors, QStringList{"'2x' is not a valid integer value"});
  EXPECT_EQ(c.edits, 1) << "the other handler still ran";
}
