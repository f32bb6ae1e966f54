// The window's controls as laid out: what is shown under each standard covers nothing else,
// and no text runs out of its panel, whatever the font the machine gives the layouts.
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

struct WindowGeometry : ::testing::Test, testing_support::WindowRig {
  Ui::TKR5800form& ui = window.controls();
  QWidget* client = ui.Panel7->parentWidget();

  void showFlicker() {
    ui.ComboBox1->setCurrentIndex(1);
    window.parts().testSetup.flicker.ApplyFlickerSettings();
  }
  // The client area's controls shown now, but the frames drawn round the display area.
  std::vector<QWidget*> shownBeside(const QWidget* one) const {
    std::vector<QWidget*> shown;
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != one && w->isVisibleTo(client) && !w->objectName().startsWith("Bevel")) shown.push_back(w);
    return shown;
  }
};

}  // namespace

TEST_F(WindowGeometry, TheFlickerTitleCoversNothing) {
  showFlicker();
  ASSERT_TRUE(ui.Panel11->isVisibleTo(client));
  ASSERT_FALSE(ui.Panel9->isVisibleTo(client));
  for (const QWidget* other : shownBeside(ui.Panel11))
    EXPECT_FALSE(ui.Panel11->geometry().intersects(other->geometry())) << other->objectName().toStdString();
  for (const QLabel* line : {ui.Label45, ui.Label46})
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), ui.Panel11->width()) << line->text().toStdString();
}

// Every reading and caption of the live readings panel stays inside its frame, with the widest
// texts the readings take.
TEST_F(WindowGeometry, TheLiveReadingsStayInsideTheirPanel) {
  for (QLabel* reading : {ui.Label3, ui.Label78, ui.Label97}) reading->setText(" 1.413");
  const QRect inside = ui.Panel7->contentsRect();
  for (const QLabel* label : ui.Panel7->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    const QRect box = label->geometry();
    EXPECT_TRUE(inside.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    if (label->alignment() & Qt::AlignRight) {
      EXPECT_LE(text, box.width());
    } else {
      EXPECT_LE(box.x() + text, inside.right() + 1);
    }
  }
}

// "2 Hour P  Test" with the subscript "lt" in the gap after the "P".
TEST_F(WindowGeometry, TheSubscriptOfThePltTestStandsAfterItsP) {
  const QString caption = ui.Label48->text();
  const QFontMetrics line = ui.Label48->fontMetrics();
  const int left = ui.Label48->x() + ui.Label48->contentsMargins().left();
  const int afterP = left + line.horizontalAdvance(caption.left(caption.indexOf('P') + 1));
  const int testStarts = left + line.horizontalAdvance(caption.left(caption.indexOf('T')));
  const QLabel* lt = ui.Label47;
  EXPECT_GE(lt->x(), afterP);
  EXPECT_LE(lt->x() + lt->contentsMargins().left() + lt->fontMetrics().horizontalAdvance(lt->text()), testStarts);
}

// The manual switching results show inside the display area's frames without a frame of their
// own, which would run beside them.
TEST_F(WindowGeometry, TheManualSwitchingResultsDrawNoSecondFrame) {
  showFlicker();
  EXPECT_EQ(ui.Panel12->frameWidth(), 0);
  EXPECT_TRUE(ui.Bevel10->geometry().contains(ui.StringGrid1->geometry().translated(ui.Panel12->pos())));
}
