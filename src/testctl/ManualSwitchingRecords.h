#pragma once
// The records of a manual switching run: one per event, the number of the step to record
// next, and the summary over the recorded events (the highest and lowest d(max) marked, the
// combined result the mean of the others). Plain data, no widget.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace testctl {

// One manual switching event.
struct mresult {
  QString Time;                // "hh:mm:ss" when the step was recorded; empty while not recorded
  QString DMax;                // d(max) as the analyser sent it
  std::uint8_t Marker = 0;     // 0 none, 1 highest (Max), 2 lowest (Min)
  std::optional<float> Value;  // DMax as a number; none when it does not convert
};

class ManualSwitchingRecords {
public:
  static constexpr int kEvents = 24;
  enum Marker : std::uint8_t { None = 0, Max = 1, Min = 2 };

  // A new run: step 1, every record emptied.
  void newRun();
  // Stores a completed step as the next event; true when that completes the run (the count
  // of events reached, or passed when the count was lowered during the run). A run already
  // finished stores nothing.
  bool record(const QString& time, const QString& dmax, int eventCount);
  // The events recorded so far: all of them once the run is finished.
  int recordedEvents() const { return ManualTestFinished ? ManualStep : ManualStep - 1; }

  // Values, the Max and Min events and the markers of the recorded events; then the combined
  // result: the mean of the values other than the highest and the lowest, with 2 decimals, or
  // " -" with fewer than three values.
  QString summarise();
  // The cells of event e (1..24) in the results grid: number, time, d(max) and status.
  QStringList cells(int e) const;

  std::array<mresult, kEvents + 1> ManualRecords;  // [1..24]; event e is record e
  int ManualStep = 1;                              // the step to record next
  bool ManualTestFinished = false;
  int ManualMaxIndex = 0, ManualMinIndex = 0;  // 0: none
};

}  // namespace testctl
