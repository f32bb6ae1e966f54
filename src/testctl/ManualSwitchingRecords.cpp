#include "testctl/ManualSwitchingRecords.h"

#include "platform/Numbers.h"

#include <algorithm>

namespace testctl {
namespace {

std::optional<float> valueOf(const mresult& r) { return platform::tolerantFloat(r.DMax.trimmed()); }

}  // namespace

void ManualSwitchingRecords::newRun() {
  ManualStep = 1;
  ManualTestFinished = false;
  ManualMaxIndex = ManualMinIndex = 0;
  ManualRecords.fill(mresult{});
}

bool ManualSwitchingRecords::record(const QString& time, const QString& dmax, int eventCount) {
  if (ManualTestFinished) return false;
  mresult& r = ManualRecords[std::size_t(ManualStep)];
  r.Time = time;
  r.DMax = dmax;
  // A run of one event ends with its one step; a count lowered below the steps already
  // recorded ends the run with this step, and none of them is dropped.
  if (ManualStep >= std::clamp(eventCount, 1, kEvents)) {
    ManualTestFinished = true;
    return true;
  }
  ++ManualStep;
  return false;
}

QString ManualSwitchingRecords::summarise() {
  const int recorded = recordedEvents();
  ManualMaxIndex = ManualMinIndex = 0;
  double sum = 0;
  int values = 0;
  for (int e = 1; e <= kEvents; ++e) {
    mresult& r = ManualRecords[std::size_t(e)];
    r.Marker = None;
    r.Value = e <= recorded && !r.Time.isEmpty() ? valueOf(r) : std::nullopt;
    if (!r.Value) continue;
    // The first of equal values keeps the mark.
    if (!ManualMaxIndex || *r.Value > *ManualRecords[std::size_t(ManualMaxIndex)].Value) ManualMaxIndex = e;
    if (!ManualMinIndex || *r.Value < *ManualRecords[std::size_t(ManualMinIndex)].Value) ManualMinIndex = e;
    sum += double(*r.Value);
    ++values;
  }
  if (ManualMinIndex) ManualRecords[std::size_t(ManualMinIndex)].Marker = Min;
  if (ManualMaxIndex) ManualRecords[std::size_t(ManualMaxIndex)].Marker = Max;  // Max wins on one event
  if (values < 3) return QStringLiteral(" -");
  // The highest and the lowest value are left out once each, also when they are equal.
  const double others = sum - double(*ManualRecords[std::size_t(ManualMaxIndex)].Value) -
                        double(*ManualRecords[std::size_t(ManualMinIndex)].Value);
  return platform::formatFixed(others / (values - 2), 0, 2);
}

QStringList ManualSwitchingRecords::cells(int e) const {
  const mresult& r = ManualRecords[std::size_t(e)];
  QStringList cells{QString::number(e), QString(), QString(), QString()};
  if (r.Time.isEmpty()) return cells;
  cells[1] = r.Time;
  cells[2] = r.DMax;  // as the analyser sent it, a text that is no number too
  // The marks show once the third step is due: during a run from the second recorded event
  // on, but not for a finished run of two events.
  if (ManualStep >= 3) {
    static const QString status[] = {QStringLiteral(" - "), QStringLiteral(" Max"), QStringLiteral(" Min")};
    cells[3] = status[r.Marker];
  }
  return cells;
}

}  // namespace testctl
