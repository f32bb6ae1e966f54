#pragma once
// What the graph area paints: the graph placed now.

#include "display/Graphs.h"

namespace display {

class GraphAreaHost {
public:
  virtual ~GraphAreaHost() = default;
  // Null places nothing.
  virtual const GraphBitmap* placedGraph() const = 0;
};

}  // namespace display
