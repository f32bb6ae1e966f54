#include "analyser/SupplyCheckBlock.h"

#include <algorithm>
#include <cstdint>

namespace analyser {
namespace {

struct Group {
  char marker;
  int items;
};
// In the order they are searched; the groups fill the fields one after the other.
constexpr std::array<Group, 4> kGroups{{{'Q', 15}, {'S', 39}, {'F', 39}, {'A', 1}}};
static_assert(kGroups[0].items + kGroups[1].items + kGroups[2].items + kGroups[3].items == SupplyCheckBlock::kItems);

// What a byte means to the split, looked up once: most bytes of a line are none of these.
enum Kind : std::uint8_t { Plain, Separator, LineEnd, Quote };
constexpr std::array<Kind, 256> kKinds = [] {
  std::array<Kind, 256> k{};
  k[','] = k[';'] = Separator;
  k['\r'] = k['\n'] = LineEnd;
  k['\''] = k['"'] = Quote;
  return k;
}();

// Letters of the markers and blanks do not belong to a stored field.
constexpr std::array<bool, 256> kDropped = [] {
  std::array<bool, 256> d{};
  for (const char c : {'Q', 'F', 'S', 'A', 'q', 'f', 's', 'a', ' '}) d[std::uint8_t(c)] = true;
  return d;
}();

QString storedField(QByteArrayView item) {
  QString field(item.size(), Qt::Uninitialized);
  QChar* out = field.data();
  for (const char c : item)
    if (!kDropped[std::uint8_t(c)]) *out++ = QLatin1Char(c == ';' ? ',' : c);
  field.truncate(out - field.constData());
  return field;
}

}  // namespace

SupplyCheckItemList supplyCheckItems(QByteArrayView line) {
  SupplyCheckItemList items;
  qsizetype start = 0;
  char quote = 0;
  const auto endItem = [&](qsizetype end) {
    if (end > start) items.append(line.sliced(start, end - start));
    start = end + 1;
    quote = 0;
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    switch (kKinds[std::uint8_t(c)]) {
      case Plain: break;
      case Separator:
        if (!quote) endItem(i);
        break;
      case LineEnd: endItem(i); break;
      case Quote:
        if (!quote) quote = c;
        else if (c == quote) quote = 0;
        break;
    }
  }
  endItem(line.size());
  return items;
}

int lastMarkerItem(std::span<const QByteArrayView> items, char marker, int from) {
  for (int i = int(items.size()) - 1; i >= 0; --i)
    if (items[std::size_t(i)].contains(marker)) return i;
  return from;
}

std::optional<SupplyCheckBlock> decodeSupplyCheckBlock(QByteArrayView line) {
  const SupplyCheckItemList items = supplyCheckItems(line);
  // Every group's place first: a block cut short costs no field texts.
  std::array<int, kGroups.size()> starts{};
  int d = 0;
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    d = lastMarkerItem(items, kGroups[g].marker, d) + 1;
    if (d + kGroups[g].items > items.size()) return std::nullopt;
    starts[g] = d;
    d += kGroups[g].items;
  }
  SupplyCheckBlock block;
  std::size_t k = 0;
  for (std::size_t g = 0; g < kGroups.size(); ++g)
    for (int i = 0; i < kGroups[g].items; ++i) block.fields[k++] = storedField(items[starts[g] + i]);
  return block;
}

void storeSupplyCheckBlock(const SupplyCheckBlock& block, MeasurementModel& model) {
  std::copy(block.fields.begin(), block.fields.end(), model.SupplyCheckFields.begin());
}

}  // namespace analyser
