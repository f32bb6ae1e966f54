/*
 * Sends the data request for the standard chosen in ComboBox1: the standard's block, then the
 * waveform request when that standard's view is set to waveform. A standard of None sends nothing.
 */
#include "testctl/ReadingsRequest.h"

#include "controls/ChosenSettings.h"
#include "link/AnalyserCommand.h"

namespace testctl {

void ReadingsRequest::RequestReadings() {
  namespace cmd = seriallink::commands;
  switch (controls::chosenStandard(ui_.ComboBox1)) {
    case analyser::Standard::Harmonics:
      link_.SendCommand(cmd::RequestHarmonics);
      if (controls::chosenHarmonicsView(ui_.RadioGroup1) == analyser::HarmonicsView::Waveform)
        link_.SendCommand(cmd::RequestWaveforms);
      break;
    case analyser::Standard::Flicker:
      link_.SendCommand(cmd::RequestFlicker);
      if (controls::chosenFlickerView(ui_.RadioGroup2) == analyser::FlickerView::WaveForm)
        link_.SendCommand(cmd::RequestWaveforms);
      break;
    case analyser::Standard::None: break;
  }
}

}  // namespace testctl
