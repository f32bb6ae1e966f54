#pragma once
// Block Q, the analyser's account of the test supply at the end of a harmonics test. Unlike
// the other blocks it is not read by columns: the whole line, status frame included, is cut
// into items, and its four groups are found by their marker letters "Q", "S", "F" and "A"
// (the last item holding the letter wins, so letters in the status fields are overruled by
// the block's own markers). Items are kept as texts; only the supply-quality report converts
// them.

#include "analyser/MeasurementModel.h"

#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <optional>
#include <span>

namespace analyser {

// Fields 0..93 of SupplyCheckFields: ranges and verdicts of voltage, frequency, crest phase
// and crest factor, the fundamental (0..14), harmonic voltages of orders 2..40 (15..53),
// their ratios (54..92) and one verdict character per order (93).
struct SupplyCheckBlock {
  static constexpr int kItems = 94;
  std::array<QString, kItems> fields;
};

// Views into the line; a whole block fits without a heap allocation.
using SupplyCheckItemList = QVarLengthArray<QByteArrayView, 256>;

// The items of a line: ";" reads as ","; an item ends at ",", CR, LF or the end of the line;
// CR and LF in front of an item are skipped and empty items dropped (they get no number);
// a quote (' or ") opens a stretch, closed by the same quote, in which commas do not split.
// The quotes stay in the item, and the line's own end still ends a quoted item. The items
// are views of the line as it stands: a ";" inside a quote still shows as ";" there.
SupplyCheckItemList supplyCheckItems(QByteArrayView line);

// The number of the last item holding the upper-case marker letter; `from` when none does.
int lastMarkerItem(std::span<const QByteArrayView> items, char marker, int from);

// All groups of the block, each field an item read with ";" as "," and stripped of the
// letters Q, F, S, A (any case) and blanks; nothing when the items run out before the last
// group is complete.
std::optional<SupplyCheckBlock> decodeSupplyCheckBlock(QByteArrayView line);

// Writes a decoded block into SupplyCheckFields [0..93]; the fields above stay.
void storeSupplyCheckBlock(const SupplyCheckBlock& block, MeasurementModel& model);

}  // namespace analyser
