/*
 * Decodes the class C phase-angle groups from fixed columns of a reply line, then copies whichever
 * groups were found into the measurement model. decodeClassCPhaseBlock removes the line end and
 * reads the start, stop and peak groups and the verdict group, each as an optional.
 * storeClassCPhaseBlock writes only the parts that are present, so a part that is missing leaves
 * the model's earlier values in place. Decoding must come first; the two functions share only the
 * ClassCPhaseBlock passed between them.
 */
#include "analyser/ClassCPhaseBlock.h"

#include "analyser/ReplyFields.h"

namespace analyser {
namespace {

// 1-based columns of the whole reply line.
constexpr qsizetype kStartColumn = 1274;
constexpr qsizetype kStopColumn = 1300;
constexpr qsizetype kPeakColumn = 1326;
constexpr qsizetype kVerdictColumn = 1352;
// Example: the start group's letter "B" is at column 1274, and its fields fill columns 1276 to
// 1299, which ends just before the stop group's letter at 1300.
constexpr qsizetype kGroupWidth = 24;  // the fields begin two columns after the letter

// Columns are 1-based, so the size check keeps index column - 1 inside the line.
bool letterAt(const QByteArray& line, qsizetype column, char letter) {
  return line.size() >= column && line[column - 1] == letter;
}

std::optional<PhaseAngleGroup> group(const QByteArray& line, qsizetype column, char letter) {
  const qsizetype first = column + 2;
  // The line must reach the group's last column, first + 23. For the start group that is column
  // 1299, so a 1298-character line gives no start group.
  if (!letterAt(line, column, letter) || line.size() < first + kGroupWidth - 1) return std::nullopt;
  // The 24 characters are split by GetReplyField, whose fields 1 to 4 are taken as limit,
  // filtered, average and worst.
  const QByteArray text = line.mid(first - 1, kGroupWidth);
  return PhaseAngleGroup{GetReplyField(text, 1), GetReplyField(text, 2), GetReplyField(text, 3),
                         GetReplyField(text, 4)};
}

}  // namespace

ClassCPhaseBlock decodeClassCPhaseBlock(const QByteArray& reply) {
  // The line end is no part of a group: a group cut short by it is missing.
  QByteArrayView content(reply);
  while (content.endsWith('\n') || content.endsWith('\r')) content.chop(1);
  const QByteArray line = content.toByteArray();
  ClassCPhaseBlock block{group(line, kStartColumn, 'B'), group(line, kStopColumn, 'E'), group(line, kPeakColumn, 'P'),
                         std::nullopt};
  // Three verdict characters must follow the "W", at columns 1353 to 1355, so the line needs at
  // least 1355 characters.
  if (letterAt(line, kVerdictColumn, 'W') && line.size() >= kVerdictColumn + 3) {
    // Only "0" passes; any other character counts as a fail.
    const auto pass = [&](qsizetype column) { return line[column - 1] == '0'; };
    // The characters after the "W" come in the order start, peak, stop, not the order of the
    // groups.
    block.verdicts = PhaseAngleVerdicts{pass(kVerdictColumn + 1), pass(kVerdictColumn + 2), pass(kVerdictColumn + 3)};
  }
  return block;
}

void storeClassCPhaseBlock(const ClassCPhaseBlock& block, MeasurementModel& m) {
  const auto store = [](const std::optional<PhaseAngleGroup>& g, QString& limit, QString& filtered, QString& average,
                        QString& worst) {
    // A missing group leaves all four of its texts in the model unchanged.
    if (!g) return;
    limit = g->limit;
    filtered = g->filtered;
    average = g->average;
    worst = g->worst;
  };
  store(block.start, m.StartAngleLimitText, m.StartAngleFilteredText, m.StartAngleAverageText, m.StartAngleWorstText);
  store(block.stop, m.StopAngleLimitText, m.StopAngleFilteredText, m.StopAngleAverageText, m.StopAngleWorstText);
  store(block.peak, m.PeakAngleLimitText, m.PeakAngleFilteredText, m.PeakAngleAverageText, m.PeakAngleWorstText);
  if (block.verdicts) {
    m.StartAngleOk = block.verdicts->startOk;
    m.PeakAngleOk = block.verdicts->peakOk;
    m.StopAngleOk = block.verdicts->stopOk;
    // This flag is set here and never cleared, so a block without verdicts keeps the earlier flags
    // and the earlier received state.
    m.PhaseVerdictsReceived = true;
  }
}

}  // namespace analyser
