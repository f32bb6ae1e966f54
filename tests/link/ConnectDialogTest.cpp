/*
 * Drives the connect dialog against the fake port and virtual scheduler from LinkRig. The fixture
 * adds ports 1 and 2, opens port 2, drops what that opening wrote and activates the form, which
 * fills its fields from the link. The tests then type into the fields and click. Each checks the
 * port that is reopened, the report number stored, the errors shown and the bytes written.
 */
#include "link/connect.h"

#include "link/LinkRig.h"
#include "platform/FakeComPort.h"
#include "platform/VirtualScheduler.h"
#include "support/ScriptedDialogs.h"
#include "ui_connect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

struct ConnectFixture : ::testing::Test, testing_support::LinkRig {
  // The form is given this variable. It shows the value plus one when activated and writes a new
  // value back on accept.
  std::int32_t reportNumber = 41;
  seriallink::TConnectform form{link, reportNumber, guard};

  ConnectFixture() {
    port.addDevice(1);
    port.addDevice(2);
    link.OpenComPort(2);
    port.takeWritten();
    form.FormActivate();
  }
  Ui::TConnectform& ui() { return form.controls(); }
};

}  // namespace

TEST_F(ConnectFixture, ShowsThePortAndTheNextReportNumber) {
  EXPECT_EQ(ui().LabeledEdit1->text(), QString("2"));
  EXPECT_EQ(ui().LabeledEdit2->text(), QString("42"));
  // INT32_MAX plus one must wrap to INT32_MIN in the field rather than overflow.
  reportNumber = INT32_MAX;
  form.FormActivate();
  EXPECT_EQ(ui().LabeledEdit2->text(), QString::number(INT32_MIN)) << "wraps without undefined behaviour";
}

TEST_F(ConnectFixture, AcceptReopensThePortAndSetsTheReportNumber) {
  struct Case {
    const char* port;
    const char* next;
    int portAfter;
    std::int32_t reportAfter;
    const char* error;
  };
  // The stored report number is one less than the typed one: "100" stores 99, and "-2147483648"
  // wraps to INT32_MAX. Port "257" opens port 1, because only its low 8 bits count. A bad port
  // stops before any reopening and keeps the number, while a bad number comes after the port has
  // already been reopened.
  const Case cases[] = {
      {"2", "42", 2, 41, nullptr},  // no change: the port is still reopened
      {"2", "100", 2, 99, nullptr},
      {"257", "100", 1, 99, nullptr},                             // low 8 bits
      {"x2", "100", 2, 41, "'x2' is not a valid integer value"},  // nothing after the bad port
      {"1", "abc", 1, 41, "'abc' is not a valid integer value"},  // port reopened, number kept
      {"2", "-2147483648", 2, INT32_MAX, nullptr},                // wraps, defined
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.port) + " / " + c.next);
    // Each case restarts from port 2, number 41, no errors and no pending bytes, so no case leaks
    // into the next.
    link.OpenComPort(2);
    reportNumber = 41;
    dialogs.errors.clear();
    port.takeWritten();
    const int opensBefore = port.openCount();
    ui().LabeledEdit1->setText(c.port);
    ui().LabeledEdit2->setText(c.next);
    ui().Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(link.ComPortNumber, c.portAfter);
    EXPECT_EQ(reportNumber, c.reportAfter);
    if (c.error) {
      EXPECT_EQ(dialogs.errors, QStringList{c.error});
    } else {
      EXPECT_TRUE(dialogs.errors.isEmpty());
    }
    const bool reopened = port.openCount() > opensBefore;
    EXPECT_EQ(reopened, QByteArray(c.port) != "x2");
    if (reopened) {
      // Every reopening sends the firmware request, then the waveform request.
      EXPECT_EQ(port.takeWritten(), QByteArray("R:R;R:W;"));
    }
  }
}

TEST_F(ConnectFixture, FreeCommandPanelAndTransmit) {
  EXPECT_TRUE(ui().Panel11->isHidden());
  // A left click leaves the free command panel hidden; only a right click opens it.
  form.FormMouseDown(Qt::LeftButton);
  EXPECT_TRUE(ui().Panel11->isHidden());
  form.FormMouseDown(Qt::RightButton);
  EXPECT_FALSE(ui().Panel11->isHidden());
  EXPECT_EQ(ui().Edit6->text(), QString("T:G;"));

  ui().Button3->click();  // the analyser has not answered: dropped, nothing said
  EXPECT_TRUE(port.takeWritten().isEmpty());
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // Once the analyser's "!r" reply has been read, Transmit sends the text exactly, adding no
  // terminator.
  port.feed("!r,3.10\r\n");
  scheduler.runPending();
  ui().Edit6->setText("K:C,1,2");  // sent as typed, even without its ";"
  ui().Button3->click();
  EXPECT_EQ(port.takeWritten(), QByteArray("K:C,1,2"));
  EXPECT_NE(form.result(), QDialog::Accepted) << "the dialog stays open";

  form.FormActivate();
  EXPECT_TRUE(ui().Panel11->isHidden()) << "hidden again at every showing";
}
