/*
 * Tests RadioGroup's index, its buttons' checked states and when its onClick handler runs.
 * checkedStates reads the QRadioButton children in the order findChildren returns them, and the
 * tests take that as item order. The handler runs once for each real change of index, whether the
 * change is set in code or clicked. An index set before the items exist is applied once they
 * arrive.
 */
#include "platform/RadioGroup.h"

#include <gtest/gtest.h>

#include <QRadioButton>

using platform::RadioGroup;

namespace {

std::vector<bool> checkedStates(const RadioGroup& g) {
  std::vector<bool> states;
  for (auto* b : g.findChildren<QRadioButton*>()) states.push_back(b->isChecked());
  return states;
}

}  // namespace

TEST(RadioGroup, IndexChangesRunTheClickHandlerOnlyWhenTheyChangeSomething) {
  RadioGroup g;
  g.setItems({"Waveform", "Histogram", "Table"});
  int clicks = 0;
  g.onClick = [&] { ++clicks; };
  EXPECT_EQ(g.itemIndex(), -1) << "no item selected at first";
  EXPECT_EQ(checkedStates(g), (std::vector<bool>{false, false, false}));

  struct Step {
    int set;
    int index;
    int clicks;
    std::vector<bool> checked;
  };
  // Each step sets an index and expects the index read back, the running click total and the
  // checked pattern. Setting 7 with three items reads back as -1 and adds no click, because -1 was
  // already current.
  const Step steps[] = {
      {2, 2, 1, {false, false, true}},   {2, 2, 1, {false, false, true}},     // the same index: nothing runs
      {0, 0, 2, {true, false, false}},   {-1, -1, 3, {false, false, false}},  // back to none selected
      {7, -1, 3, {false, false, false}},                                      // out of range reads as none
  };
  for (const auto& s : steps) {
    g.setItemIndex(s.set);
    EXPECT_EQ(g.itemIndex(), s.index) << "set " << s.set;
    EXPECT_EQ(clicks, s.clicks) << "set " << s.set;
    EXPECT_EQ(checkedStates(g), s.checked) << "set " << s.set;
  }
}

TEST(RadioGroup, AUserClickSelectsTheItemAndRunsTheHandlerOnce) {
  RadioGroup g;
  g.setItems({"Wave Form", "Voltage Fluctuations"});
  g.setItemIndex(0);
  int clicks = 0;
  // Attached after the first selection, so only the clicks below are counted.
  g.onClick = [&] { ++clicks; };
  auto buttons = g.findChildren<QRadioButton*>();
  buttons[1]->click();
  EXPECT_EQ(g.itemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  buttons[1]->click();
  EXPECT_EQ(clicks, 1) << "clicking the selected item changes nothing";
  EXPECT_EQ(checkedStates(g), (std::vector<bool>{false, true}));
}

TEST(RadioGroup, AnIndexSetBeforeTheItemsSelectsOnceTheyArrive) {
  RadioGroup g;  // the window layout sets the index first, then the items
  g.setItemIndex(0);
  g.setItems({"Waveform", "Histogram", "Table"});
  EXPECT_EQ(g.itemIndex(), 0);
  EXPECT_EQ(checkedStates(g), (std::vector<bool>{true, false, false}));
}
