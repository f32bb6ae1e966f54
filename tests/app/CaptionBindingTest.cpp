/*
 * Tests CaptionBinding, which writes each analyser caption to its control on the main form's
 * layout. A BoundLayout builds that layout on a plain widget and binds it. The tests check which
 * control shows each caption, the memo of fault lines, the count down, the abort button and the
 * settings panels. They also check that unchanged texts cost no repaint, that the range caption
 * skips the ScreenPacer's pace, that new readings post no layout requests, and that the result
 * looks like the same form with plain labels.
 */
#include "app/CaptionBinding.h"

#include "platform/ScreenPacer.h"
#include "platform/VirtualScheduler.h"
#include "support/PaintCounter.h"
#include "ui_KR5800main.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

using analyser::Caption;

namespace {

// The window's layout on a plain widget, with the binding over it.
struct BoundLayout {
  QWidget client;
  Ui::TKR5800form ui{};  // null until setUp()
  // Members are built in declaration order: client first, then ui, then this initializer, which
  // fills ui through setUp() before captionControlsOf reads its controls. Moving binding above
  // client or ui would use them before they exist.
  app::CaptionBinding binding{app::captionControlsOf(setUp())};

  Ui::TKR5800form& setUp() {
    ui.setupUi(&client);
    return ui;
  }

  QString shown(const char* name) const {
    // Looks the control up by object name; the fallback text matches no expected caption, so a
    // wrong name fails the comparison.
    const QWidget* w = client.findChild<QWidget*>(name);
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return QStringLiteral("(no control named so)");
  }
};

}  // namespace

TEST(CaptionBinding, EveryCaptionShowsOnTheControlOfItsName) {
  const std::pair<Caption, const char*> captions[] = {
      {Caption::CurrentRange, "Label26"},
      {Caption::LoadCurrentRmsUnit, "Label27"},
      {Caption::LoadCurrentPeakUnit, "Label79"},
      {Caption::TotalHarmonicCurrentUnit, "Label94"},
      {Caption::LoadPowerUnit, "Label81"},
      {Caption::MaxLoadPowerUnit, "Label58"},
      {Caption::ApparentPowerUnit, "Label31"},
      {Caption::SupplyVoltageRms, "Label42"},
      {Caption::SupplyVoltagePeak, "Label83"},
      {Caption::SupplyFrequency, "Label91"},
      {Caption::SupplyPeakAngle, "Label5"},
      {Caption::LoadCurrentRms, "Label17"},
      {Caption::LoadCurrentPeak, "Label93"},
      {Caption::TotalHarmonicCurrent, "Label85"},
      {Caption::LoadPower, "Label80"},
      {Caption::MaxLoadPower, "Label57"},
      {Caption::ApparentPower, "Label96"},
      {Caption::PowerFactor, "Label97"},
      {Caption::SupplyCrestFactor, "Label3"},
      {Caption::LoadCrestFactor, "Label78"},
      {Caption::HarmonicsVerdict, "Label2"},
      {Caption::SupplyVerdict, "Label63"},
      {Caption::LimitsClass, "Firstlabel"},
      {Caption::LimitsClassNote, "secondlabel"},
      {Caption::LimitsFirstQuantity, "thirdlabel"},
      {Caption::LimitsFirstValue, "firstvalue"},
      {Caption::LimitsSecondQuantity, "fourthlabel"},
      {Caption::LimitsSecondValue, "secondvalue"},
      {Caption::TestStatus, "Label59"},
      {Caption::CountDown, "Label43"},
      {Caption::FirmwareVersion, "Label87"},
      {Caption::StartTimedTest, "Button5"},
      {Caption::HoldRelease, "Button13"},
  };
  // The table is compared with kCaptions, so a new caption needs a row here before this test
  // passes.
  ASSERT_EQ(std::size(captions), std::size_t(analyser::kCaptions)) << "a caption missing from this table";
  BoundLayout layout;
  // All written first, so two captions on one control would show.
  for (const auto& [caption, name] : captions) layout.binding.setCaption(caption, QStringLiteral("on ") + name);
  for (const auto& [caption, name] : captions) {
    EXPECT_EQ(layout.shown(name), QStringLiteral("on ") + name) << name;
    // captionText must give back what was last set, not some other caption's text.
    EXPECT_EQ(layout.binding.captionText(caption), QStringLiteral("on ") + name) << name;
  }
}

TEST(CaptionBinding, SupplyFaultsCountDownAbortAndPanels) {
  BoundLayout layout;
  auto& u = layout.ui;
  // Fault lines are joined with newlines, and an empty list clears the memo.
  layout.binding.setSupplyFaultLines({"Frequency Limits", "Crest Limits"});
  EXPECT_EQ(u.Memo1->toPlainText(), QString("Frequency Limits\nCrest Limits"));
  layout.binding.setSupplyFaultLines({});
  EXPECT_TRUE(u.Memo1->toPlainText().isEmpty());

  layout.binding.setCountDownVisible(false);
  EXPECT_TRUE(u.Label43->isHidden());
  layout.binding.setCountDownVisible(true);
  EXPECT_FALSE(u.Label43->isHidden());

  layout.binding.setAbortEnabled(false);
  EXPECT_FALSE(u.Button1->isEnabled());
  layout.binding.setAbortEnabled(true);
  EXPECT_TRUE(u.Button1->isEnabled());

  u.Panel1->setEnabled(false);
  u.Panel2->setEnabled(false);
  layout.binding.enableSettingsPanels();
  EXPECT_TRUE(u.Panel1->isEnabled());
  EXPECT_TRUE(u.Panel2->isEnabled());
}

using testing_support::PaintCounter;

TEST(CaptionBinding, AFrameThatChangesNothingCostsNoPaintOrReset) {
  BoundLayout layout;
  auto& u = layout.ui;
  layout.client.show();
  QCoreApplication::processEvents();  // exposed and painted once
  // Counts the paint events that reach Label26; the filter is installed after the first paint, so
  // that paint is not counted.
  PaintCounter range;
  u.Label26->installEventFilter(&range);
  int memoChanges = 0;
  QObject::connect(u.Memo1, &QPlainTextEdit::textChanged, [&] { ++memoChanges; });

  layout.binding.setCaption(Caption::CurrentRange, QStringLiteral("40 A Peak"));
  // One paint at once, before any event loop pass, so setCaption must paint the range label
  // itself.
  EXPECT_EQ(range.paints, 1) << "a new range caption is painted at once, without the event loop";
  layout.binding.setCaption(Caption::CurrentRange, QStringLiteral("40 A Peak"));
  EXPECT_EQ(range.paints, 1) << "the same caption again is not repainted";
  layout.binding.setCaption(Caption::CurrentRange, QStringLiteral("20 A Peak"));
  EXPECT_EQ(range.paints, 2);

  // textChanged counts real writes to the memo, so a repeat of the same lines must not touch it.
  layout.binding.setSupplyFaultLines({"Frequency Limits"});
  layout.binding.setSupplyFaultLines({"Frequency Limits"});
  EXPECT_EQ(memoChanges, 1) << "the same fault lines again leave the memo alone";
  layout.binding.setSupplyFaultLines({});
  EXPECT_EQ(memoChanges, 2);
  EXPECT_TRUE(u.Memo1->toPlainText().isEmpty());
}

TEST(CaptionBinding, ARangeCaptionIsPaintedAtOnceWhileTheScreenIsPaced) {
  BoundLayout layout;
  platform::VirtualScheduler scheduler;
  // A 100 ms pace on virtual time: after one pass, later screen updates wait until the pace has
  // run.
  platform::ScreenPacer pacer(layout.client, scheduler, 100);
  layout.client.show();
  QCoreApplication::processEvents();
  PaintCounter range, volts;
  layout.ui.Label26->installEventFilter(&range);
  layout.ui.Label42->installEventFilter(&volts);
  scheduler.advance(500);
  layout.binding.setCaption(Caption::SupplyVoltageRms, QStringLiteral("230.0"));
  QCoreApplication::processEvents();  // a pass now: the next ones wait for the pace
  ASSERT_EQ(volts.paints, 1);

  // Trace at t = 520: the range caption is painted at once and restarts the pace, so the new
  // voltage waits until t = 620. At t = 619 it is still unpainted, and at t = 620 it is painted,
  // not at the 600 that the earlier pass would have given.
  scheduler.advance(20);
  layout.binding.setCaption(Caption::CurrentRange, QStringLiteral("40 A Peak"));
  EXPECT_EQ(range.paints, 1) << "the range caption does not wait for the pace";
  layout.binding.setCaption(Caption::SupplyVoltageRms, QStringLiteral("230.1"));
  QCoreApplication::processEvents();
  EXPECT_EQ(volts.paints, 1);
  scheduler.advance(99);
  EXPECT_EQ(volts.paints, 1) << "the pace counts from the range caption's pass";
  scheduler.advance(1);
  EXPECT_EQ(volts.paints, 2);
}

namespace {

// Counts the layout requests a widget gets.
struct LayoutRequestCounter : QObject {
  int requests = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++requests;
    // Returning false lets the event go on to the widget, so counting changes nothing.
    return false;
  }
};

// Readings of every kind and width, including ones wider than their label.
void showReadings(app::CaptionBinding& binding, const QString& suffix) {
  // Each caption gets its own number and width; caption 3, for example, shows "111.3 V".
  for (int c = 0; c < analyser::kCaptions; ++c)
    binding.setCaption(Caption(c), QStringLiteral("%1.%2 ").arg(c * 37).arg(c % 10) + suffix);
}

QImage rendered(QWidget& client) {
  // Pending updates are painted before the grab, so the image shows the latest texts.
  QCoreApplication::processEvents();
  return client.grab().toImage();
}

}  // namespace

TEST(CaptionBinding, ANewReadingPostsNoLayoutRequestToItsPanel) {
  BoundLayout layout;
  auto& u = layout.ui;
  layout.client.show();
  showReadings(layout.binding, QStringLiteral("first frame"));
  QCoreApplication::processEvents();                                   // shown, and the first frame's readings painted
  // The layout requests posted while showing are sent now, so that the counter sees only those the
  // new readings cause.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the ones showing posted
  LayoutRequestCounter panels;
  for (QWidget* w : layout.client.findChildren<QWidget*>()) w->installEventFilter(&panels);
  layout.client.installEventFilter(&panels);
  // A short reading and then one wider than any label; neither may make a panel lay itself out
  // again.
  for (const QString& suffix : {QStringLiteral("V"), QStringLiteral("a much longer reading than fits")}) {
    showReadings(layout.binding, suffix);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(panels.requests, 0);
  // The form gives Label3 this rectangle; the long text must not move or widen it.
  EXPECT_EQ(u.Label3->geometry(), QRect(288, 24, 56, 16)) << "a label keeps the place the form gives it";
}

TEST(CaptionBinding, ReadingsLookAsOnPlainLabels) {
  // The same form without the binding: its labels as the form made them.
  QWidget plainClient;
  // An unbound copy of the form, whose labels keep the form's own settings.
  Ui::TKR5800form plain;
  plain.setupUi(&plainClient);
  BoundLayout layout;
  const struct {
    const char* name;
    QColor supplyPanel;  // the window turns the supply panel red once it is active
    QString suffix;
  } cases[] = {
      {"form colours", QColor(), QStringLiteral("V")},
      {"red supply panel", QColor(Qt::red), QStringLiteral("A")},
      {"texts wider than their labels", QColor(Qt::red), QStringLiteral("a much longer reading than fits")},
  };
  for (const auto& c : cases) {
    // Both panels get the same palette, so any difference in the images comes from the binding.
    for (QFrame* panel : {plain.Panel7, layout.ui.Panel7}) {
      QPalette palette = panel->palette();
      if (c.supplyPanel.isValid()) palette.setColor(QPalette::Window, c.supplyPanel);
      panel->setPalette(palette);
    }
    showReadings(layout.binding, c.suffix);
    // The plain form is given the bound form's texts by object name, so only how they are drawn
    // can differ.
    for (const QLabel* l : layout.client.findChildren<QLabel*>())
      plainClient.findChild<QLabel*>(l->objectName())->setText(l->text());
    for (const QAbstractButton* b : layout.client.findChildren<QAbstractButton*>())
      plainClient.findChild<QAbstractButton*>(b->objectName())->setText(b->text());
    // Pixel-for-pixel equality of the two grabbed images.
    EXPECT_TRUE(rendered(layout.client) == rendered(plainClient)) << c.name;
  }
}

// What the analyser sends is shown character for character: a text that looks like markup is
// not read as markup.
TEST(CaptionBinding, AReadingThatLooksLikeMarkupShowsItsCharacters) {
  // If the text were read as rich text, the size hint would cover only the width of "230.0". A
  // hint at least as wide as all the raw characters shows that they are drawn as plain text.
  BoundLayout layout;
  const QString text = QStringLiteral("<b>230.0</b>");
  const std::pair<Caption, const char*> captions[] = {{Caption::LoadCurrentRmsUnit, "Label27"},
                                                      {Caption::SupplyVerdict, "Label63"},
                                                      {Caption::LimitsFirstValue, "firstvalue"}};
  for (const auto& [caption, name] : captions) {
    layout.binding.setCaption(caption, text);
    const auto* label = layout.client.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text)) << name;
  }
}
