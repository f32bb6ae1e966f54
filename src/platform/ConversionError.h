#pragma once
// A number that does not convert where the program insists on one; the event boundary
// shows its text in the standard error box.

#include <stdexcept>

namespace platform {

class ConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
