#pragma once
// The class C phase-angle data that follows the marks of a block L whose column 3 is "2": the
// conduction start ("B"), conduction stop ("E") and current peak ("P") groups, each a letter
// and, two columns on, 24 characters holding limit, filtered, average and worst angle, and
// the verdict group ("W") with one character each for start, peak and stop ("0" pass).
// A group is read only when its letter stands in its column and all its characters are on
// the line before its end; otherwise what the model holds for it stays, so a line cut short
// inside a group (or a "W" with fewer than three verdicts) changes nothing of that group.

#include "analyser/MeasurementModel.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace analyser {

struct PhaseAngleGroup {
  QString limit, filtered, average, worst;  // degrees, as received
};

struct PhaseAngleVerdicts {
  bool startOk = false, peakOk = false, stopOk = false;
};

struct ClassCPhaseBlock {
  std::optional<PhaseAngleGroup> start, stop, peak;
  std::optional<PhaseAngleVerdicts> verdicts;
};

ClassCPhaseBlock decodeClassCPhaseBlock(const QByteArray& reply);

// Writes the groups the block holds into the model's angle texts and flags.
void storeClassCPhaseBlock(const ClassCPhaseBlock& block, MeasurementModel& model);

}  // namespace analyser
