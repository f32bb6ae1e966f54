#include "testctl/MeasurementStandard.h"

#include "platform/ControlEvents.h"
#include "platform/RadioGroup.h"
#include "testctl/ChosenStandard.h"
#include "testctl/TestDurations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace testctl {

using analyser::Standard;

MeasurementStandard::MeasurementStandard(MeasurementStandardControls controls, Parts parts,
                                         platform::Scheduler& scheduler, const platform::EventGuard& guard,
                                         MeasurementStandardHost& host)
    : ui_(controls), parts_(parts), scheduler_(scheduler), host_(host) {
  flickertimer_ = scheduler_.createTimer(kSettlingMs, guard.wrap([this] { FlickertimerTimer(); }));
  platform::OnComboBoxClick(ui_.ComboBox1, guard, [this] { ComboBox1Click(); });
  platform::OnComboBoxClick(ui_.ComboBox6, guard, [this] { ComboBox1Click(); });
}

Standard MeasurementStandard::standard() const { return ChosenStandard(ui_.ComboBox1); }

void MeasurementStandard::ComboBox1Click() {
  if (host_.IsStartupComplete()) ResetMeasurementMode();
}

void MeasurementStandard::ResetMeasurementMode() {
  ui_.RadioGroup1->setItemIndex(0);
  ui_.RadioGroup2->setItemIndex(0);
  ApplyTestStandard();
  parts_.model.ResetReadingExtremes();
  scheduler_.waitTicks(kModeResetTicks);
  if (standard() == Standard::Harmonics) {
    parts_.range.UnlockRange();
    host_.SetHistogramAutoScale();
  }
  parts_.readings.RequestReadings();
  host_.SetReportItemsEnabled(false);
}

void MeasurementStandard::ApplyTestStandard() {
  if (host_.IsStartupComplete()) {
    host_.SetGraphClearPending();
    switch (standard()) {
      case Standard::Harmonics:
        parts_.layouts.ApplyHarmonicsSettings();
        ui_.Edit7->setText(kHarmonicsDuration);
        host_.ShowWaveformControls();
        host_.ShowScaleButtons(false);
        ui_.RadioGroup1->setItemIndex(0);
        break;
      case Standard::Flicker:
        ui_.Edit7->setText(FlickerDuration(ui_.CheckBox5->isChecked()));
        parts_.layouts.ApplyFlickerSettings();
        host_.ShowWaveformControls();
        ui_.RadioGroup2->setItemIndex(0);
        platform::SetRadioButtonChecked(ui_.RadioButton1, true);
        flickertimer_->setEnabled(true);  // a running pause is not restarted
        ui_.Button5->setEnabled(false);
        host_.ShowMessagePanel(QStringLiteral("Instrument Settling"));
        break;
      case Standard::None: break;
    }
  }
  host_.DrawWaveformGraph();
}

void MeasurementStandard::FlickertimerTimer() {
  flickertimer_->setEnabled(false);
  ui_.Button5->setEnabled(true);
}

}  // namespace testctl
