#pragma once
// The settings panels' layouts, which applying a standard lays out.

namespace testctl {

class PanelLayouts {
public:
  virtual ~PanelLayouts() = default;
  virtual void ApplyHarmonicsSettings() = 0;  // the harmonics panel's layout
  virtual void ApplyFlickerSettings() = 0;    // the flicker panel's
};

}  // namespace testctl
