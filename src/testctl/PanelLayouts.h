#pragma once
// The layout of each settings panel, which applying a standard lays out: each panel answers
// for its own.

namespace testctl {

class HarmonicsLayout {
public:
  virtual ~HarmonicsLayout() = default;
  virtual void ApplyHarmonicsSettings() = 0;
};

class FlickerLayout {
public:
  virtual ~FlickerLayout() = default;
  virtual void ApplyFlickerSettings() = 0;
};

}  // namespace testctl
