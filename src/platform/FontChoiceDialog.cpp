/*
 * A modal dialog listing the installed fixed-pitch faces and the point sizes from kSmallestPoints
 * to kLargestPoints. The current row of either list sets the sample label's font through
 * showSample. selectedFont reads both current rows.
 */
#include "platform/FontChoiceDialog.h"

#include "platform/FixedPitchFont.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace platform {

FontChoiceDialog::FontChoiceDialog(const QFont& initial, QWidget* parent)
    : QDialog(parent), families_(new QListWidget(this)), sizes_(new QListWidget(this)), sample_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Font"));
  families_->addItems(installedFixedPitchFamilies());
  for (int points = kSmallestPoints; points <= kLargestPoints; ++points) sizes_->addItem(QString::number(points));
  // The face goes through the same rule as the grids, so a proportional or missing face starts on
  // the face the program would really use.
  const QString family = fixedPitchFamily(initial.family());
  const auto found = families_->findItems(family, Qt::MatchFixedString);
  // MatchFixedString compares ignoring case. With no match, the first row is used; with an empty
  // list that item is null and nothing is selected.
  families_->setCurrentItem(found.isEmpty() ? families_->item(0) : found.front());
  // A size of 12 clamps to 10, so row 4 is selected. A pixel-sized font reports -1, which clamps
  // to 6, so row 0 is selected.
  const int points = std::clamp(initial.pointSize(), kSmallestPoints, kLargestPoints);
  sizes_->setCurrentRow(points - kSmallestPoints);
  sample_->setText(QStringLiteral("Report Number        : 0123456789"));
  sample_->setMinimumHeight(40);
  sample_->setFrameShape(QFrame::StyledPanel);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(families_, &QListWidget::currentRowChanged, this, [this] { showSample(); });
  connect(sizes_, &QListWidget::currentRowChanged, this, [this] { showSample(); });

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 1);
  layout->addWidget(families_, 1, 0);
  layout->addWidget(sizes_, 1, 1);
  layout->addWidget(sample_, 2, 0, 1, 2);
  layout->addWidget(buttons, 3, 0, 1, 2);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 1);
  // The rows were set before the signals were connected, so the first sample is shown here.
  showSample();
}

QFont FontChoiceDialog::selectedFont() const {
  const QListWidgetItem* family = families_->currentItem();
  // No current item means no fixed-pitch face is listed; the rule then falls back to what it gives
  // for an empty name.
  QFont font(family ? family->text() : fixedPitchFamily(QString()));
  // A row of -1 (nothing selected) counts as row 0, the smallest size.
  font.setPointSize(kSmallestPoints + std::max(sizes_->currentRow(), 0));
  return font;
}

void FontChoiceDialog::showSample() { sample_->setFont(selectedFont()); }

}  // namespace platform
