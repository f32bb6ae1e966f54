#pragma once
// What the class C panel asks of the rest of the program before it judges a block.

#include "analyser/ClassCAssessment.h"

namespace display {

class ClassCTablesHost {
public:
  virtual ~ClassCTablesHost() = default;
  // The class C panel is the view chosen.
  virtual bool classCTableShown() const = 0;
  // The harmonics panel's class C settings.
  virtual analyser::ClassCSettings classCSettings() const = 0;
};

}  // namespace display
