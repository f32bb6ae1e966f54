/*
 * Builds a ClassCStore in its no-data state: the limit column is taken from kClassCRows, the other
 * row cells and the phase-angle cells are "-", and three captions are set.
 */
#include "analyser/ClassCStore.h"

namespace analyser {

ClassCStore::ClassCStore()
    : BasisText(QStringLiteral("Harmonics relative to basis of: ")),
      FundamentalSummaryText(QStringLiteral("Fundamental:")),
      MaximumPowerText(QStringLiteral("Maximum power:")) {
  // Columns 1 to 7 and rows 1 to 8 are filled, while index 0 of each array keeps its default
  // value.
  for (int col = Current; col <= kColumns; ++col)
    for (int row = 1; row <= kClassCRowCount; ++row)
      ClassCCellTexts[std::size_t(col)][std::size_t(row)] =
          col == Limit ? QString::fromLatin1(kClassCRows[std::size_t(row)].limitText) : QStringLiteral("-");
  for (int row = 1; row <= kClassCRowCount; ++row)
    ClassCCellValues[Limit][std::size_t(row)] = kClassCRows[std::size_t(row)].limit;
  PhaseAngleCells.fill(QStringLiteral("-"));
  // Index 0 is not a phase-angle cell, so it is left empty.
  PhaseAngleCells[0].clear();
}

}  // namespace analyser
