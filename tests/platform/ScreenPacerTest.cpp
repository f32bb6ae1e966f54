#include "platform/ScreenPacer.h"

#include "platform/VirtualScheduler.h"
#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

using platform::ScreenPacer;
using testing_support::PaintCounter;

// A shown window with two labels, paced on simulated time.
struct PacedWindow {
  platform::VirtualScheduler scheduler;
  QWidget window;
  QLabel* first = new QLabel(QStringLiteral("1.000 V"), &window);
  QLabel* second = new QLabel(QStringLiteral("2.000 A"), &window);
  PaintCounter firstPaints, secondPaints;
  ScreenPacer pacer{window, scheduler, 100};

  PacedWindow() {
    second->move(0, 40);
    window.resize(200, 80);
    window.show();
    QCoreApplication::processEvents();  // exposed and painted once
    first->installEventFilter(&firstPaints);
    second->installEventFilter(&secondPaints);
  }

  // A change after a quiet interval: drawn at the loop's next turn, and the pace starts.
  void changeAfterQuiet() {
    scheduler.advance(500);
    first->setText(QStringLiteral("1.100 V"));
    QCoreApplication::processEvents();
  }
};

TEST(ScreenPacer, AChangeAfterAQuietIntervalIsPaintedAtTheNextTurnOfTheLoop) {
  PacedWindow w;
  w.changeAfterQuiet();
  EXPECT_EQ(w.firstPaints.paints, 1);
}

TEST(ScreenPacer, ChangesWithinOneIntervalShareOnePassAtItsEnd) {
  PacedWindow w;
  w.changeAfterQuiet();
  ASSERT_EQ(w.firstPaints.paints, 1);

  w.scheduler.advance(30);
  w.first->setText(QStringLiteral("1.200 V"));
  QCoreApplication::processEvents();
  w.scheduler.advance(35);
  w.second->setText(QStringLiteral("2.100 A"));
  w.first->setText(QStringLiteral("1.300 V"));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.firstPaints.paints, 1) << "held back until 100 ms after the last pass";
  EXPECT_EQ(w.secondPaints.paints, 0);

  w.scheduler.advance(34);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.firstPaints.paints, 1);
  w.scheduler.advance(1);  // 100 ms after the last pass
  EXPECT_EQ(w.firstPaints.paints, 2) << "the label's two changes in one paint";
  EXPECT_EQ(w.secondPaints.paints, 1);

  // Nothing more was held back: no pass without a change.
  w.scheduler.advance(500);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.firstPaints.paints, 2);
  EXPECT_EQ(w.secondPaints.paints, 1);
}

TEST(ScreenPacer, ARepaintAtOnceIsNeverHeldBack) {
  PacedWindow w;
  w.changeAfterQuiet();
  ASSERT_EQ(w.firstPaints.paints, 1);

  w.scheduler.advance(10);
  w.second->setText(QStringLiteral("2.100 A"));
  platform::repaintAtOnce(*w.second);
  EXPECT_EQ(w.secondPaints.paints, 1) << "painted inside the call";
  w.first->setText(QStringLiteral("1.200 V"));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.firstPaints.paints, 1) << "an ordinary update still keeps the pace";
  w.scheduler.advance(100);
  EXPECT_EQ(w.firstPaints.paints, 2);
}

// A key or a click in the window is answered on the screen at once: what it changes is not
// held back, nor what was waiting when it came. Input to another window keeps the pace.
TEST(ScreenPacer, InputInTheWindowIsDrawnAtOnce) {
  PacedWindow w;
  QWidget other;
  other.show();
  w.changeAfterQuiet();
  w.scheduler.advance(10);
  w.first->setText(QStringLiteral("1.200 V"));
  QCoreApplication::processEvents();
  ASSERT_EQ(w.firstPaints.paints, 1) << "held back";

  const auto press = [](QWidget& to) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QCoreApplication::sendEvent(&to, &key);
  };
  press(other);
  QCoreApplication::processEvents();
  w.scheduler.advance(1);
  EXPECT_EQ(w.firstPaints.paints, 1) << "input elsewhere keeps the pace";

  press(*w.second);
  w.second->setText(QStringLiteral("2.100 A"));  // what the key changed
  QCoreApplication::processEvents();
  w.scheduler.advance(1);  // the loop's next turn
  EXPECT_EQ(w.firstPaints.paints, 2) << "what waited goes with it";
  EXPECT_EQ(w.secondPaints.paints, 1);

  // A later change, nothing held back: the key's own change after a pass is not held either.
  w.scheduler.advance(10);
  press(*w.first);
  w.first->setText(QStringLiteral("1.300 V"));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.firstPaints.paints, 3);
}

TEST(ScreenPacer, AWindowWithoutPacerIsLeftAlone) {
  PacedWindow w;
  QWidget other;
  auto* label = new QLabel(QStringLiteral("0"), &other);
  other.show();
  QCoreApplication::processEvents();
  PaintCounter paints;
  label->installEventFilter(&paints);
  w.first->setText(QStringLiteral("1.100 V"));  // the paced window had a pass just now
  label->setText(QStringLiteral("1"));
  QCoreApplication::processEvents();
  EXPECT_EQ(paints.paints, 1);
}

}  // namespace
