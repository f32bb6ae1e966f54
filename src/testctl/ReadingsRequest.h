#pragma once
// The data request of the chosen standard and display option: the standard's data block,
// and the waveforms as well while the waveform view shows. Every settings change ends with it.

#include "link/SerialLink.h"

class QComboBox;
namespace platform {
class RadioGroup;
}

namespace testctl {

struct ReadingsRequestControls {
  QComboBox* ComboBox1;               // standard
  platform::RadioGroup* RadioGroup1;  // harmonics display option
  platform::RadioGroup* RadioGroup2;  // flicker display option
};

class ReadingsRequest {
public:
  ReadingsRequest(ReadingsRequestControls controls, seriallink::SerialLink& link) : ui_(controls), link_(link) {}

  void RequestReadings();

private:
  ReadingsRequestControls ui_;
  seriallink::SerialLink& link_;
};

}  // namespace testctl
