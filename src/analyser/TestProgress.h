#pragma once
// How far the test in hand has come: what the reply decoding and test control both read and
// write as a test runs. The measurement model holds it, apart from its readings: clearing the
// results leaves it alone.

namespace analyser {

struct TestProgress {
  // The present held result (state Q) has been handled; a manual switching step is stored
  // only at the first Q frame of its result.
  bool ResultsHeld = false;
  // A harmonics test asks the analyser for its supply check at the end.
  bool SupplyCheckRequested = false;
  // Hold is on: the readings stand still.
  bool HoldActive = false;
};

}  // namespace analyser
