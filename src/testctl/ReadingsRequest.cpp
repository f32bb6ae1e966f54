#include "testctl/ReadingsRequest.h"

#include "link/AnalyserCommand.h"
#include "platform/RadioGroup.h"
#include "testctl/ChosenStandard.h"

namespace testctl {

void ReadingsRequest::RequestReadings() {
  namespace cmd = analyser::commands;
  switch (ChosenStandard(ui_.ComboBox1)) {
    case analyser::Standard::Harmonics:
      link_.SendCommand(cmd::RequestHarmonics);
      if (ui_.RadioGroup1->itemIndex() == 0) link_.SendCommand(cmd::RequestWaveforms);
      break;
    case analyser::Standard::Flicker:
      link_.SendCommand(cmd::RequestFlicker);
      if (ui_.RadioGroup2->itemIndex() == 0) link_.SendCommand(cmd::RequestWaveforms);
      break;
    case analyser::Standard::None: break;
  }
}

}  // namespace testctl
