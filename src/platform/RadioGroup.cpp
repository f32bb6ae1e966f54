/*
 * Lays out a group box's radio buttons by hand: setItems rebuilds one button per item, keeping the
 * index when it still fits, and place divides the box's contents area into a grid of columns,
 * rerun on each resize and column change. Clicks go through setItemIndex, so user and program
 * changes take one path.
 */
#include "platform/RadioGroup.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace platform {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {}

void RadioGroup::setItems(const QStringList& items) {
  items_ = items;
  rebuild();
}

void RadioGroup::setColumns(int columns) {
  columns_ = std::max(1, columns);
  place();
}

void RadioGroup::setItemIndex(int index) {
  if (buttons_.empty()) {  // a layout may set the index before the items
    index_ = index;
    return;
  }
  // Any index outside the buttons counts as none, -1.
  if (index < -1 || index >= int(buttons_.size())) index = -1;
  if (index == index_) return;
  index_ = index;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setAutoExclusive(false);  // lets "none selected" exist
    buttons_[i]->setChecked(int(i) == index_);
    buttons_[i]->setAutoExclusive(true);
  }
  if (onClick) onClick();
}

void RadioGroup::rebuild() {
  for (auto* b : buttons_) delete b;
  buttons_.clear();
  for (int i = 0; i < items_.size(); ++i) {
    auto* b = new QRadioButton(items_[i], this);
    connect(b, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    b->show();
    buttons_.push_back(b);
  }
  const int keep = index_;
  // The kept index is restored directly, without onClick, and falls to -1 when the new list is too
  // short for it.
  index_ = -1;
  if (keep >= 0 && keep < int(buttons_.size())) {
    index_ = keep;
    buttons_[std::size_t(keep)]->setChecked(true);
  }
  place();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  place();
}

void RadioGroup::place() {
  if (buttons_.empty()) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect area =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this).adjusted(6, 0, -4, 0);
  // Rows round up: 5 buttons in 2 columns make 3 rows, filled across each row before the next.
  const int rows = (int(buttons_.size()) + columns_ - 1) / columns_;
  const int w = area.width() / columns_;
  const int h = std::max(16, area.height() / std::max(1, rows));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int col = int(i) % columns_, row = int(i) / columns_;
    buttons_[i]->setGeometry(area.left() + col * w, area.top() + row * h, w, h);
  }
}

}  // namespace platform
