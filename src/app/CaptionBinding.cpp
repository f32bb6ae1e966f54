/*
 * Binds each reading caption to the window control that shows it, through a compile-time table
 * checked to hold every caption once and in enum order. captionControlsOf gathers those controls
 * and the few others into a CaptionControls. CaptionBinding then writes captions by index,
 * touching a control only when its text changes. It also drives the fault memo, the countdown's
 * visibility, the abort button and the settings panels.
 */
#include "app/CaptionBinding.h"

#include "app/ReadingLabels.h"
#include "platform/ScreenPacer.h"

#include "ui_KR5800main.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <utility>

namespace app {

using analyser::Caption;

namespace {

using Form = Ui::TKR5800form;

// Reads a form member through its member pointer, so each table row holds a plain function pointer
// and the table can be constexpr.
template <auto control>
QWidget* controlOf(Form& form) {
  return form.*control;
}

// The control that shows each caption, in the order of Caption.
constexpr std::pair<Caption, QWidget* (*)(Form&)> kShownOn[] = {
    {Caption::CurrentRange, controlOf<&Form::Label26>},
    {Caption::LoadCurrentRmsUnit, controlOf<&Form::Label27>},
    {Caption::LoadCurrentPeakUnit, controlOf<&Form::Label79>},
    {Caption::TotalHarmonicCurrentUnit, controlOf<&Form::Label94>},
    {Caption::LoadPowerUnit, controlOf<&Form::Label81>},
    {Caption::MaxLoadPowerUnit, controlOf<&Form::Label58>},
    {Caption::ApparentPowerUnit, controlOf<&Form::Label31>},
    {Caption::SupplyVoltageRms, controlOf<&Form::Label42>},
    {Caption::SupplyVoltagePeak, controlOf<&Form::Label83>},
    {Caption::SupplyFrequency, controlOf<&Form::Label91>},
    {Caption::SupplyPeakAngle, controlOf<&Form::Label5>},
    {Caption::LoadCurrentRms, controlOf<&Form::Label17>},
    {Caption::LoadCurrentPeak, controlOf<&Form::Label93>},
    {Caption::TotalHarmonicCurrent, controlOf<&Form::Label85>},
    {Caption::LoadPower, controlOf<&Form::Label80>},
    {Caption::MaxLoadPower, controlOf<&Form::Label57>},
    {Caption::ApparentPower, controlOf<&Form::Label96>},
    {Caption::PowerFactor, controlOf<&Form::Label97>},
    {Caption::SupplyCrestFactor, controlOf<&Form::Label3>},
    {Caption::LoadCrestFactor, controlOf<&Form::Label78>},
    {Caption::HarmonicsVerdict, controlOf<&Form::Label2>},
    {Caption::SupplyVerdict, controlOf<&Form::Label63>},
    {Caption::LimitsClass, controlOf<&Form::Firstlabel>},
    {Caption::LimitsClassNote, controlOf<&Form::secondlabel>},
    {Caption::LimitsFirstQuantity, controlOf<&Form::thirdlabel>},
    {Caption::LimitsFirstValue, controlOf<&Form::firstvalue>},
    {Caption::LimitsSecondQuantity, controlOf<&Form::fourthlabel>},
    {Caption::LimitsSecondValue, controlOf<&Form::secondvalue>},
    {Caption::TestStatus, controlOf<&Form::Label59>},
    {Caption::CountDown, controlOf<&Form::Label43>},
    {Caption::FirmwareVersion, controlOf<&Form::Label87>},
    {Caption::StartTimedTest, controlOf<&Form::Button5>},
    {Caption::HoldRelease, controlOf<&Form::Button13>},
};
static_assert(std::size(kShownOn) == analyser::kCaptions, "a caption without its control");
// Together with the size check, each caption appears exactly once, at the index equal to its
// value, which lets captionWidget index shown directly.
static_assert(std::ranges::all_of(kShownOn, [i = 0](const auto& row) mutable { return row.first == Caption(i++); }),
              "kShownOn in the order of Caption");

}  // namespace

CaptionControls captionControlsOf(Form& u) {
  CaptionControls c{.shown = {}, .Button1 = u.Button1, .Memo1 = u.Memo1, .Panel1 = u.Panel1, .Panel2 = u.Panel2};
  // Each slot is filled from the table, so no slot of shown is left null.
  for (const auto& [caption, control] : kShownOn) c.shown[std::size_t(caption)] = control(u);
  return c;
}

CaptionBinding::CaptionBinding(CaptionControls controls) : ui_(controls) {
  // Applied once to every caption control when the binding is made, before any frame sets a text.
  for (QWidget* w : ui_.shown) settleReadingControl(*w);
}

// No range check: the caption must be below kCaptions, which every value of Caption is.
QWidget* CaptionBinding::captionWidget(Caption control) const { return ui_.shown[std::size_t(control)]; }

void CaptionBinding::setCaption(Caption control, const QString& text) {
  // Labels and buttons are the only kinds written; any other widget is left untouched.
  QWidget* w = captionWidget(control);
  // Every frame sets every caption: only a change costs a paint.
  if (auto* l = qobject_cast<QLabel*>(w)) {
    // An unchanged text returns here, so the immediate repaint below happens only on a real
    // change.
    if (l->text() == text) return;
    l->setText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->text() == text) return;
    b->setText(text);
  }
  // The range caption is repainted at once.
  if (control == Caption::CurrentRange) platform::repaintAtOnce(*w);
}

QString CaptionBinding::captionText(Caption control) const {
  QWidget* w = captionWidget(control);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  // Controls that are neither label nor button read as an empty text.
  return {};
}

void CaptionBinding::setSupplyFaultLines(const QStringList& lines) {
  // Setting the same text again would reset the memo's scroll position and repaint it. Most
  // frames report no fault: an empty memo then needs no text built to know it.
  const QTextDocument& shown = *ui_.Memo1->document();
  if (lines.isEmpty() && shown.isEmpty()) return;
  // One reason per line, in the order supplyVerdict lists them.
  const QString text = lines.join(QLatin1Char('\n'));
  if (shown.toPlainText() != text) ui_.Memo1->setPlainText(text);
}

void CaptionBinding::setCountDownVisible(bool visible) { captionWidget(Caption::CountDown)->setVisible(visible); }

void CaptionBinding::setAbortEnabled(bool enabled) { ui_.Button1->setEnabled(enabled); }

// Only enables; nothing in this binding disables the panels again.
void CaptionBinding::enableSettingsPanels() {
  ui_.Panel1->setEnabled(true);
  ui_.Panel2->setEnabled(true);
}

}  // namespace app
