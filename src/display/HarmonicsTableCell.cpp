/*
 * Turns a (column, row) of the harmonics grid into a cell. Columns 0 to 7 show odd orders, column
 * 8 is the separator and columns 9 to 16 show even orders. Row r holds order 2r − 1 on the left
 * and 2r on the right, so row 21 shows order 41 as "P" on the left and nothing on the right. Row 0
 * holds the headings.
 */
#include "display/HarmonicsTableCell.h"

#include "platform/Numbers.h"

#include <array>

namespace display {
namespace {

using Cell = HarmonicsCell;
using Model = analyser::MeasurementModel;

// The columns of one half, the even half being the odd half's column plus 9.
enum Column { Order, Filtered, Limit, Average, AverageOfLimit, Maximum, MaximumOfLimit, Mark };
constexpr int kSeparator = 8;
constexpr int kPartialRow = 21;
constexpr int kPartialOrder = 41;

const std::array<const char*, 8> kHeadings{"N", "Filtered", "Limit", "Avg.", "%Limit", "Max.", "%Limit", ""};

QColor markColour(char mark) {
  switch (mark) {
    case '-': return QColor(0, 0, 255);  // clBlue
    case '0': return QColor(0, 128, 0);  // clGreen
    default: return QColor(255, 0, 0);   // clRed: a fail, or judged by the 200 % / 90 % rule
  }
}

Cell centred(const QString& text, std::optional<QColor> colour = std::nullopt) {
  return {text, Cell::Align::Centre, colour, Cell::Picture::None};
}
Cell right(const QString& text, std::optional<QColor> colour = std::nullopt) {
  return {text, Cell::Align::Right, colour, Cell::Picture::None};
}

// The percentage of the limit as the analyser's 32-bit floats give it; "-" without a limit.
Cell percentOfLimit(float value, float limit, std::optional<QColor> colour) {
  // Worked in double and rounded to float: an average of 3 against a limit of 4 shows 75.0.
  const auto percent = float(100.0 * double(value) / double(limit));
  return right(platform::formatFixed(percent, 5, 1), colour);
}

Cell dataCell(const Model& m, int column, int n, bool oddHalf) {
  const char mark = m.HarmonicMarks[std::size_t(n)];
  const QColor byMark = markColour(mark);
  // The average and its percentage take the mark's colour only in the odd half; the filtered value
  // takes it in both halves.
  const std::optional<QColor> byMarkOddHalf = oddHalf ? std::optional(byMark) : std::nullopt;
  const auto text = [&](int group) { return m.HarmonicTexts[std::size_t(group)][std::size_t(n)]; };
  const auto value = [&](int group) { return m.HarmonicValues[std::size_t(group)][std::size_t(n)]; };
  switch (column) {
    case Order: return right(n == kPartialOrder ? QStringLiteral("P") : QString::number(n));
    case Filtered: return right(text(2), byMark);
    case Limit: return text(1) == QLatin1String("-") ? centred(text(1)) : right(text(1));
    case Average: return right(text(3), byMarkOddHalf);
    case AverageOfLimit:
      // A zero limit or a zero filtered value shows "-". The maximum's percentage below checks
      // only the limit.
      if (value(1) == 0 || value(2) == 0) return centred(QStringLiteral("-"), byMarkOddHalf);
      return percentOfLimit(value(3), value(1), byMarkOddHalf);
    case Maximum: return right(text(4));
    case MaximumOfLimit:
      if (value(1) == 0) return centred(QStringLiteral("-"));
      return percentOfLimit(value(4), value(1), std::nullopt);
    default: break;  // the mark
  }
  // Order 1 has no mark. '-' shows the text "  -", '0' shows a tick and any other mark shows a
  // cross.
  if (n == 1) return {};
  if (mark == '-') return {QStringLiteral("  -"), Cell::Align::Mark, std::nullopt, Cell::Picture::None};
  return {QString(), Cell::Align::Mark, std::nullopt, mark == '0' ? Cell::Picture::Tick : Cell::Picture::Cross};
}

}  // namespace

HarmonicsCell harmonicsTableCell(const Model& model, int col, int row) {
  // Out-of-range cells come back empty. The separator is blank in the heading row and filled below
  // it.
  if (col < 0 || col >= kHarmonicsTableColumns || row < 0 || row >= kHarmonicsTableRows) return {};
  if (col == kSeparator) return row == 0 ? Cell{} : Cell{{}, Cell::Align::Mark, std::nullopt, Cell::Picture::Fill};
  const bool oddHalf = col < kSeparator;
  // Column 12 maps to Average; with row 5 it reads order 10.
  const int column = oddHalf ? col : col - kSeparator - 1;
  if (row == 0) return centred(QString::fromLatin1(kHeadings[std::size_t(column)]));
  if (!oddHalf && row == kPartialRow) return {};
  return dataCell(model, column, oddHalf ? 2 * row - 1 : 2 * row, oddHalf);
}

}  // namespace display
