// The decoding error box on the real dialogs and the real event loop: a line that keeps
// failing must not stack boxes, each one inside the previous one's modal loop.
#include "link/FakeLinkHost.h"
#include "link/SerialLink.h"
#include "platform/FakeComPort.h"
#include "platform/QtDialogs.h"
#include "platform/QtScheduler.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// Only visible boxes are counted, since an accepted box can still be listed as a top-level widget.
QList<QMessageBox*> openBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
  return boxes;
}

}  // namespace

TEST(DecodingErrorBox, ANoisyLineOpensOneBoxAndGoodFramesGoOnUnderIt) {
  platform::QtScheduler scheduler;
  platform::FakeComPort port{scheduler};
  platform::QtDialogs dialogs;
  platform::EventGuard guard{dialogs};
  testing_support::FakeLinkHost host;
  seriallink::SerialLink link{port, scheduler, dialogs, guard, host.hosts()};
  port.addDevice(1);
  link.OpenComPort(1);
  // Every line beginning "!bad" makes decoding throw, and the link reports the throw in an error
  // box.
  host.onReply = [](const QByteArray& line) {
    if (line.startsWith("!bad")) throw std::runtime_error("'x' is not a valid floating point value");
  };

  int mostOpen = 0;
  int tick = 0;
  QEventLoop loop;
  QTimer feeder;
  // The timer keeps firing inside the box's modal loop. Ticks 1 to 29 feed a good frame on every
  // third tick and a bad one otherwise, tick 30 accepts the open boxes, and the tick after that
  // ends the outer loop.
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    mostOpen = std::max(mostOpen, int(openBoxes().size()));
    ++tick;
    if (tick < 30) {
      port.feed(tick % 3 == 0 ? "!good\r\n" : "!bad,x\r\n");
    } else if (tick == 30) {
      for (QMessageBox* box : openBoxes()) box->accept();
    } else {
      feeder.stop();
      loop.quit();
    }
  });
  feeder.start(10);
  port.feed("!bad,x\r\n");
  loop.exec();

  // The nine good frames come from ticks 3, 6 and so on up to 27. A maximum of one open box means
  // later bad frames never opened another box on top of it.
  EXPECT_EQ(mostOpen, 1);
  EXPECT_TRUE(openBoxes().isEmpty());
  const auto good = std::count(host.replies.begin(), host.replies.end(), QByteArray("!good\r\n"));
  EXPECT_EQ(good, 9) << "good frames decode while the box is open";
}
