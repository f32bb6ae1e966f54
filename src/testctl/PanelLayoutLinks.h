#pragma once
// The layouts of the two settings panels, as the measurement standard applies them.

#include "testctl/FlickerPanel.h"
#include "testctl/HarmonicsPanel.h"
#include "testctl/PanelLayouts.h"

namespace testctl {

class PanelLayoutLinks final : public PanelLayouts {
public:
  PanelLayoutLinks(HarmonicsPanel& harmonics, FlickerPanel& flicker) : harmonics_(harmonics), flicker_(flicker) {}

  void ApplyHarmonicsSettings() override { harmonics_.ApplyHarmonicsSettings(); }
  void ApplyFlickerSettings() override { flicker_.ApplyFlickerSettings(); }

private:
  HarmonicsPanel& harmonics_;
  FlickerPanel& flicker_;
};

}  // namespace testctl
