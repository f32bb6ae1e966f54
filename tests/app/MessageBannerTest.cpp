/*
 * Checks the window's message banner (Panel13) and its start-up timer, using the virtual clock,
 * fake port and scripted dialogs that WindowRig provides. Each test shows a notice or a prompt, or
 * lets start-up run, then advances virtual time to see when the banner hides and what reached the
 * port. Notices turn the banner red, clear the Label43 count-down and are hidden on the banner
 * timer's next tick or by a click. Prompts keep the count-down and arm no timer.
 */
#include "app/KR5800main.h"

#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowRig.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

struct WindowFixture : ::testing::Test, testing_support::WindowRig {

  // The banner counts as shown while Panel13 is not hidden.
  bool bannerShown() const { return !window.controls().Panel13->isHidden(); }
};

}  // namespace

TEST_F(WindowFixture, BannerShowsANoticeInRedAndClearsTheCountDown) {
  EXPECT_FALSE(bannerShown());
  window.controls().Label43->setText("120 Seconds to Go.");
  window.parts().banner.ShowMessagePanel("No Port");
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(window.controls().Panel13->text(), QString("No Port"));
  EXPECT_EQ(window.controls().Panel13->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(window.controls().Label43->text().isEmpty());
}

TEST_F(WindowFixture, BannerTimerTicksEveryTenSecondsAndIsNeverRestarted) {
  window.parts().start.starttimer().setEnabled(false);  // its "No Port" would start the banner timer early
  scheduler.advance(5000);
  window.parts().banner.ShowMessagePanel("No Port");      // the banner timer starts now: ticks at 15 s, 25 s, ...
  scheduler.advance(6000);                                // 11 s
  window.parts().banner.ShowMessagePanel("Buffer Full");  // replaces the text, hidden at the same 15 s tick
  EXPECT_EQ(window.controls().Panel13->text(), QString("Buffer Full"));
  scheduler.advance(3900);  // 14.9 s
  EXPECT_TRUE(bannerShown());
  scheduler.advance(100);  // 15 s
  // The second notice did not restart the timer, so it hides at the tick set by the first.
  EXPECT_FALSE(bannerShown());
  scheduler.advance(9000);  // 24 s: a notice 1 s before the tick stays about 1 s
  window.parts().banner.ShowMessagePanel("No Connection");
  scheduler.advance(999);
  EXPECT_TRUE(bannerShown());
  scheduler.advance(1);
  EXPECT_FALSE(bannerShown());
  // The timer keeps running after the banner hides; it is not stopped with it.
  EXPECT_TRUE(window.parts().banner.errortimer().enabled());
}

TEST_F(WindowFixture, ClickingTheBannerHidesItAtOnce) {
  window.parts().banner.ShowMessagePanel("No Port");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(window.controls().Panel13, &press);
  EXPECT_FALSE(bannerShown());
  EXPECT_TRUE(window.parts().banner.errortimer().enabled()) << "the timer keeps running";
}

TEST_F(WindowFixture, StartUpOpensThePortAndArmsTheWatchdog) {
  port.addDevice(1);
  // At 1999 ms the port is still closed, and it opens at exactly 2000 ms.
  scheduler.advance(1999);
  EXPECT_FALSE(port.isOpen());
  scheduler.advance(1);
  EXPECT_TRUE(port.isOpen());
  // Everything written to the port during start-up, in order.
  EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;R:R;H:1;"));
  EXPECT_TRUE(window.parts().link.Comstimer().enabled());
  EXPECT_FALSE(window.parts().start.starttimer().enabled()) << "the start-up timer fires once";
}

TEST_F(WindowFixture, StartUpWithoutAPortSaysSoAndWritesNothing) {
  // Start-up plus four scheduler ticks, by which time the missing port has been reported.
  scheduler.advance(2000 + 4 * platform::kTickMs);
  EXPECT_EQ(window.controls().Panel13->text(), QString("No Port"));
  EXPECT_TRUE(port.written().isEmpty());
  // The watchdog then reports the silent analyser.
  dialogs.answerNoResponse(testing_support::ScriptedDialogs::NoResponse::UseOffline);
  // The watchdog's no-response dialog is answered with UseOffline, and the banner then reads "Not
  // Connected.".
  scheduler.advance(2000);
  EXPECT_EQ(dialogs.noResponseShown.size(), 1);
  EXPECT_EQ(window.controls().Panel13->text(), QString("Not Connected."));
}

TEST_F(WindowFixture, AnOperatorPromptKeepsTheCountDownAndArmsNoTimer) {
  window.parts().start.starttimer().setEnabled(false);
  window.controls().Label43->setText("58 Seconds to Go.");
  const struct {
    const char* text;
    QColor colour;
  } prompts[] = {{"Switch ON Unit Under Test.", QColor(0, 255, 0)}, {"Switch OFF Unit Under Test.", QColor(255, 0, 0)}};
  for (const auto& p : prompts) {
    window.parts().banner.showPrompt(p.text, p.colour);
    EXPECT_EQ(window.controls().Panel13->text(), QString(p.text));
    EXPECT_EQ(window.controls().Panel13->palette().color(QPalette::Window), p.colour);
    EXPECT_EQ(window.controls().Label43->text(), QString("58 Seconds to Go."));
    EXPECT_FALSE(window.parts().banner.errortimer().enabled());
  }
  // Thirty seconds cover three ten-second ticks, and the prompt is still shown.
  scheduler.advance(30000);
  EXPECT_TRUE(bannerShown()) << "a prompt stays until the next one";
}
