/*
 * Resets the measurement mode when the standard or the reference impedance is chosen after
 * startup. The display options return to the waveform view, the chosen standard's panel applies
 * its settings, and the reading extremes are cleared. After a wait of kModeResetTicks ticks, new
 * readings are requested and the report menu items are disabled. Under flicker, flickertimer_
 * keeps Start (Button5) disabled until FlickertimerTimer re-enables it, and the timer disables
 * itself on that first tick.
 */
#include "testctl/MeasurementStandard.h"

#include "controls/ChosenSettings.h"
#include "platform/ControlEvents.h"
#include "testctl/TestDurations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace testctl {

using analyser::FlickerView;
using analyser::HarmonicsView;
using analyser::Standard;

MeasurementStandard::MeasurementStandard(MeasurementStandardControls controls, Parts parts,
                                         platform::Scheduler& scheduler, const platform::EventGuard& guard,
                                         const StartupState& startup, ReportMenu& menu)
    : ui_(controls), parts_(parts), scheduler_(scheduler), startup_(startup), menu_(menu) {
  flickertimer_ = scheduler_.createTimer(kSettlingMs, guard.wrap([this] { FlickertimerTimer(); }));
  platform::onComboBoxClick(ui_.ComboBox1, guard, [this] { ComboBox1Click(); });
  // Both lists share one handler, so a new reference impedance resets the mode just as a new
  // standard does.
  platform::onComboBoxClick(ui_.ComboBox6, guard, [this] { ComboBox1Click(); });
}

Standard MeasurementStandard::standard() const { return controls::chosenStandard(ui_.ComboBox1); }

void MeasurementStandard::ComboBox1Click() {
  // Clicks made before startup completes change nothing.
  if (startup_.isStartupComplete()) ResetMeasurementMode();
}

void MeasurementStandard::ResetMeasurementMode() {
  controls::chooseHarmonicsView(ui_.RadioGroup1, HarmonicsView::Waveform);
  controls::chooseFlickerView(ui_.RadioGroup2, FlickerView::WaveForm);
  ApplyTestStandard();
  parts_.model.ResetReadingExtremes();
  // Waits 18 scheduler ticks for the analyser to follow the new settings before the range is
  // unlocked and readings are requested.
  scheduler_.waitTicks(kModeResetTicks);
  // Unlocking the range and auto-scaling the histogram apply only under harmonics.
  if (standard() == Standard::Harmonics) {
    parts_.range.unlockRange();
    parts_.display.setHistogramAutoScale();
  }
  parts_.readings.RequestReadings();
  menu_.setReportItemsEnabled(false);
}

void MeasurementStandard::ApplyTestStandard() {
  // Before startup completes, only the graph is drawn.
  if (startup_.isStartupComplete()) {
    parts_.display.setGraphClearPending();
    switch (standard()) {
      case Standard::Harmonics:
        parts_.harmonics.ApplyHarmonicsSettings();
        ui_.Edit7->setText(kHarmonicsDuration);
        parts_.display.showWaveformControls();
        parts_.display.ShowScaleButtons(false);
        controls::chooseHarmonicsView(ui_.RadioGroup1, HarmonicsView::Waveform);
        break;
      case Standard::Flicker:
        // The duration depends on whether the 2-hour Plt test (CheckBox5) is ticked.
        ui_.Edit7->setText(flickerDuration(ui_.CheckBox5->isChecked()));
        parts_.flicker.ApplyFlickerSettings();
        parts_.display.showWaveformControls();
        controls::chooseFlickerView(ui_.RadioGroup2, FlickerView::WaveForm);
        platform::setRadioButtonChecked(ui_.RadioButton1, true);
        flickertimer_->setEnabled(true);  // a running pause is not restarted
        // Start stays disabled until FlickertimerTimer fires after kSettlingMs.
        ui_.Button5->setEnabled(false);
        parts_.banner.ShowMessagePanel(QStringLiteral("Instrument Settling"));
        break;
      // No standard sends no settings, but the graph is still drawn.
      case Standard::None: break;
    }
  }
  parts_.display.DrawWaveformGraph();
}

void MeasurementStandard::FlickertimerTimer() {
  // Disabling the timer in its own handler makes the pause fire once.
  flickertimer_->setEnabled(false);
  ui_.Button5->setEnabled(true);
}

}  // namespace testctl
