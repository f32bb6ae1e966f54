/*
 * Splits a supply-check reply into items and picks 94 fields out of them in four marked groups.
 * SupplyCheckItems cuts the line at commas, semicolons and line ends outside quotes.
 * DecodeSupplyCheckBlock then finds, for each group in turn, the last item holding its marker
 * letter and takes the items after it, stripped of marker letters, semicolons and spaces.
 * StoreSupplyCheckBlock copies the fields into the model.
 */
#include "link/SupplyCheckBlock.h"

#include <algorithm>

namespace analyser {
namespace {

struct Group {
  char marker;
  int items;
};
// In the order they are searched; the groups fill the fields one after the other.
constexpr std::array<Group, 4> kGroups{{{'Q', 15}, {'S', 39}, {'F', 39}, {'A', 1}}};
static_assert(kGroups[0].items + kGroups[1].items + kGroups[2].items + kGroups[3].items == SupplyCheckBlock::kItems);

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

QString stripped(QString item) {
  for (const char* gone : {"Q", "F", "S", "A"}) item.remove(QLatin1String(gone), Qt::CaseInsensitive);
  item.remove(QLatin1Char(';'));
  item.remove(QLatin1Char(' '));
  return item;
}

}  // namespace

QStringList SupplyCheckItems(const QByteArray& line) {
  QStringList items;
  QByteArray item;
  char quote = 0;
  const auto endItem = [&] {
    if (!item.isEmpty()) items << QString::fromLatin1(item);
    item.clear();
    quote = 0;
  };
  for (char c : line) {
    if (c == ';') c = ',';
    // A semicolon was turned into a comma above, so inside quotes it stays as a comma. Empty items
    // are dropped, e.g. "a,,b" gives two items.
    if (isLineEnd(c) || (c == ',' && !quote)) {
      endItem();
    } else {
      // A quote opens on ' or " and closes only on the same character. The quote characters stay
      // in the item.
      if (quote ? c == quote : (c == '\'' || c == '"')) quote = quote ? char(0) : c;
      item += c;
    }
  }
  endItem();
  return items;
}

// Scans every item and the last match wins. With no match, the position passed in is returned.
int LastMarkerItem(const QStringList& items, QChar marker, int from) {
  int d = from;
  for (int i = 0; i < items.size(); ++i)
    if (items[i].contains(marker)) d = i;
  return d;
}

std::optional<SupplyCheckBlock> DecodeSupplyCheckBlock(const QByteArray& line) {
  const QStringList items = SupplyCheckItems(line);
  SupplyCheckBlock block;
  int d = 0;
  std::size_t k = 0;
  for (const Group& g : kGroups) {
    // A group starts just after its marker item, e.g. a Q marker at item 3 needs items 4 to 18.
    // Too few items refuse the whole block.
    d = LastMarkerItem(items, QLatin1Char(g.marker), d) + 1;
    if (d + g.items > items.size()) return std::nullopt;
    for (int i = 0; i < g.items; ++i) block.fields[k++] = stripped(items[d++]);
  }
  return block;
}

void StoreSupplyCheckBlock(const SupplyCheckBlock& block, MeasurementModel& model) {
  std::copy(block.fields.begin(), block.fields.end(), model.SupplyCheckFields.begin());
}

}  // namespace analyser
