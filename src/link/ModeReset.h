#pragma once
// The measurement mode reset, which the link runs after a Retry of the no-response dialog and
// start-up and configuration loads run too.

namespace seriallink {

class ModeReset {
public:
  virtual ~ModeReset() = default;
  virtual void ResetMeasurementMode() = 0;
};

}  // namespace seriallink
