#include "report/HarmonicsReport.h"

#include "analyser/CurrentRanges.h"
#include "platform/Numbers.h"
#include "platform/ShortText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace report {
namespace {

QChar rangeOf(const analyser::MeasurementModel& m) {
  return m.CurrentRangeCode.isEmpty() ? QChar() : m.CurrentRangeCode[0];
}
QString trimmedFixed(double v, int decimals) { return platform::formatFixed(v, 5, decimals).trimmed(); }

// ":" becomes ":,": every one, or only the first.
QString csvOf(const QString& line, bool everyColon) {
  if (everyColon) return QString(line).replace(QLatin1Char(':'), QStringLiteral(":,"));
  QString s = line;
  const qsizetype at = s.indexOf(QLatin1Char(':'));
  if (at >= 0) s.replace(at, 1, QStringLiteral(":,"));
  return s;
}

// The maximum alone when the readings spread less than the given amount, else "min to max".
QString oneOrRange(float min, float max, float spread, const QString& singleUnit, const QString& rangeUnit) {
  if (max - min < spread) return trimmedFixed(max, 1) + singleUnit;
  return trimmedFixed(min, 1) + " to " + trimmedFixed(max, 1) + rangeUnit;
}

}  // namespace

QString FormatLoadCurrentLine(const analyser::MeasurementModel& m, const QString& crestFactor) {
  const auto& e = m.Extremes;
  const auto range = analyser::currentRangeOf(rangeOf(m));
  const bool milli = range && QStringView(range->loadCurrentUnit) == u"mA";
  const QString rms = oneOrRange(e.LoadCurrentRmsMin, e.LoadCurrentRmsMax, 0.1f, milli ? " mArms  " : " Arms  ",
                                 milli ? " mArms  " : " Arms    ");
  const QString peakUnit = milli ? QStringLiteral(" mApk") : QStringLiteral(" Apk");
  const QString peak = oneOrRange(e.LoadCurrentPeakMin, e.LoadCurrentPeakMax, 1.0f, peakUnit, peakUnit);
  return QStringLiteral("Load Current         : ") + rms + peak + " Crest Factor  " + crestFactor.trimmed();
}

void BuildHarmonicsSummaryLines(const analyser::MeasurementModel& m, const HarmonicsSummary& s, ReportModel& r) {
  auto& text = r.ReportLines;
  auto& csv = r.CsvReportLines;
  const auto range = analyser::currentRangeOf(rangeOf(m));
  const QString harmonicUnit = range ? analyser::rangeText(range->harmonicCurrentUnit) : QString();
  const QStringList& f = s.supplyFaults;
  const QString fails = QStringLiteral("Supply Fails         : ");
  switch (f.size()) {
    case 0: text[8] = s.supplyVerdict; break;
    case 1: text[8] = fails + f[0] + "."; break;
    case 2: text[8] = fails + f[0] + " " + f[1] + "."; break;
    case 3: text[8] = fails + f[0] + " " + f[1] + " and " + f[2] + "."; break;
    case 4: text[8] = fails + f[0] + " " + f[1] + "," + f[2] + " and " + f[3] + "."; break;
    default: text[8] = fails + f[0] + " " + f[1] + "," + f[2] + "," + f[3] + " and " + f[4] + "."; break;
  }
  if (!f.isEmpty()) csv[8] = QStringLiteral("Supply Fails         :,") + f.join(QStringLiteral(" & "));
  text[9].clear();

  const auto& e = m.Extremes;
  QString power;
  if (e.LoadPowerMax - e.LoadPowerMin < 0.1f) {
    const QString value = range ? trimmedFixed(e.LoadPowerMax, range->loadPowerDecimals) : QString();
    power = value + " " + s.powerUnit;
  } else {
    power = trimmedFixed(e.LoadPowerMin, 2) + " to " + trimmedFixed(e.LoadPowerMax, 2) + " " + s.powerUnit;
  }
  text[10] = QStringLiteral("Load Power           : ") + power + "  " + s.apparentPower.trimmed() + " " +
             s.apparentPowerUnit + " Power Factor " + s.powerFactor.trimmed();
  text[11] = FormatLoadCurrentLine(m, s.crestFactor);
  text[12] = harmonicUnit;
  text[13].clear();
  text[14] = QStringLiteral("Measurement Standard : ") + s.testMethod;
  if (text[14].contains(QLatin1String("2002"))) text[14] += QStringLiteral("+A1:2009");
  QString limits = QStringLiteral("Limits Applied       : EN61000-3-2:2019+A1:2021 ") + s.firstLabel.trimmed();
  if (s.classCVariantShown) limits += " " + s.secondLabel.trimmed();
  if (s.professional) limits += QStringLiteral("  Professional,");
  switch (m.LimitsClassCode.isEmpty() ? u'\0' : m.LimitsClassCode[0].unicode()) {
    case u'C': limits += " for " + s.firstValue + " at " + s.secondValue + " PF."; break;
    case u'D': limits += "limits for " + s.firstValue; break;
    case u'O':
    case u'X':
    case u'Z': limits += " " + s.secondLabel.trimmed() + "."; break;
    default: break;
  }
  text[15] = limits;
  text[16].clear();
  for (int i = 9; i <= 15; ++i) csv[i] = csvOf(text[i], i >= 10 && i <= 12);

  if (s.classCByWaveform) {
    text[17].clear();
    text[18].clear();
    csv[17].clear();
  } else {
    text[17] = "Harmonic       Limit       Average       %       max. Value     %       Assessment";
    text[18] = " Number       Current    (filtered)    Limit     (Filtered)    Limit";
    csv[17] = "Harmonic Number,Limit Current, Average (filtered),%Limit,Max Value (filtered),%Limit,Assessment";
  }
  if (harmonicUnit == QLatin1String("A")) {
    const bool blank = s.tableView && s.classCByWaveform;
    text[19] = blank ? QString() : QStringLiteral("               Amp          Amp                       Amp");
    csv[19] = blank ? QString() : QStringLiteral(",Amp,Amp,,Amp");
  } else if (harmonicUnit == QLatin1String("mA")) {
    text[19] = s.classCByWaveform ? QString()
                                  : QStringLiteral("                mA           mA                       mA");
    csv[19] = s.classCByWaveform ? QString() : QStringLiteral(",mA,mA,,mA");
  }
  r.ReportMeasurementStart = 20;
  r.ReportLineCount = 20;
}

void WriteMaxThcLine(const analyser::MeasurementModel& m, ReportModel& r) {
  const auto range = analyser::currentRangeOf(rangeOf(m));
  QString line = QStringLiteral("Max THC              : ");
  if (range) line += platform::formatFixed(double(m.MaxThc / m.ThcScale), 0, range->maxThcDecimals);
  QString csv = csvOf(line, false);
  const QString unit = range ? " " + analyser::rangeText(range->harmonicCurrentUnit) : QString();
  r.ReportLines[12] = line + unit;
  r.CsvReportLines[12] = csv + unit;
}

namespace {

template <typename Text>
bool isDash(Text text) {
  return text.size() == 1 && text.at(0) == QLatin1Char('-');
}

// What PadReportField gives for a lone "-".
const QString& dashField(int width) {
  static std::array<QString, 16> fields;
  if (width < 0 || width >= int(fields.size())) {
    static QString other;
    other = PadReportField(QStringLiteral("-"), width);
    return other;
  }
  QString& field = fields[std::size_t(width)];
  if (field.isEmpty()) field = PadReportField(QStringLiteral("-"), width);
  return field;
}

// A row is put together twice by the same steps: once to measure it, then straight into its
// line. Each block rewrites some eighty rows, and a line with a buffer of its own large enough
// is written over in place: a row costs no allocation and no copy in between.
class RowLength {
public:
  void add(QStringView text) { size_ += text.size(); }
  void add(QLatin1StringView text) { size_ += text.size(); }
  void add(char16_t) { ++size_; }
  // What PadReportField gives.
  template <typename Text>
  void addPadded(Text text, int width) {
    size_ += isDash(text) ? dashField(width).size() : std::max<qsizetype>(text.size(), width);
  }
  void fill(qsizetype blanks) { size_ += std::max<qsizetype>(blanks, 0); }
  qsizetype size() const { return size_; }

private:
  qsizetype size_ = 0;
};

class RowWriter {
public:
  explicit RowWriter(QChar* at) : at_(reinterpret_cast<char16_t*>(at)) {}
  void add(QStringView text) {
    platform::copyUtf16(at_, text.utf16(), text.size());
    at_ += text.size();
  }
  void add(QLatin1StringView text) {
    platform::widenLatin1(at_, text.data(), text.size());
    at_ += text.size();
  }
  template <typename Text>
  void addPadded(Text text, int width) {
    if (isDash(text)) {
      add(QStringView(dashField(width)));
    } else if (text.size() < width) {
      char16_t* const field = at_;
      platform::fillBlanks(field, width);
      add(text);
      at_ = field + width;
    } else {
      add(text);
    }
  }
  void add(char16_t c) { *at_++ = c; }
  void fill(qsizetype blanks) {
    if (blanks <= 0) return;
    platform::fillBlanks(at_, blanks);
    at_ += blanks;
  }
  const char16_t* end() const { return at_; }

private:
  char16_t* at_;
};

// The row the steps put together into `line`, with the steps called with a RowLength and a
// RowWriter in turn. A line shared with a copy is left as it is when it reads the same.
template <typename Steps>
void writeRow(QString& line, const Steps& steps) {
  RowLength length;
  steps(length);
  const qsizetype size = length.size();
  if (size > 0 && line.isDetached() && line.capacity() >= size) {
    if (line.size() != size) line.resize(size);
    RowWriter out(line.data());
    steps(out);
    Q_ASSERT(out.end() == reinterpret_cast<const char16_t*>(line.constData()) + size);
    return;
  }
  QString fresh(size, Qt::Uninitialized);
  if (size > 0) {
    RowWriter out(fresh.data());
    steps(out);
  }
  if (fresh != line) line = std::move(fresh);
}

// percentOf as Latin-1 text, in `room`, or in `spill` for the rare value too long for it.
QLatin1StringView percentText(float value, float limit, std::array<char, 32>& room, QByteArray& spill) {
  if (limit == 0.0f || value == 0.0f) return QLatin1StringView("-");
  constexpr int kWidth = 5;
  const float ratio = float(100.0 * double(value) / double(limit));
  if (const auto text = platform::shortFixedOfFloat(ratio, 1, room)) {
    const auto size = qsizetype(text->size());
    if (size >= kWidth) return {text->data(), size};
    // The text ends the room: blanks laid before it, one word of them, pad it.
    std::memcpy(room.data() + (room.size() - size - 8), "        ", 8);
    return {room.data() + (room.size() - kWidth), kWidth};
  }
  spill = platform::formatFixed(ratio, kWidth, 1).toLatin1();  // infinities and NaN
  return {spill.constData(), spill.size()};
}

const QString& orderNumber(int n) {
  static const auto numbers = [] {
    std::array<QString, 42> t;
    for (int k = 0; k < int(t.size()); ++k) t[std::size_t(k)] = QString::number(k);
    return t;
  }();
  return numbers[std::size_t(n)];
}

// Everything a row is built from, set down in order and compared with what the row was last
// built from: two rows with equal inputs come out equal. Lengths go before texts, so no two
// sets of texts run together the same. The inputs are put together in place, then compared
// and kept in one piece each.
class RowInputs {
public:
  // The room is written before it is read.
  explicit RowInputs(ReportModel::BuiltRow& kept) : kept_(kept) {}  // NOLINT(cppcoreguidelines-pro-type-member-init)
  RowInputs(const RowInputs&) = delete;                             // the inputs may point into our own room
  RowInputs& operator=(const RowInputs&) = delete;
  void add(std::uint64_t n) {
    const std::array<char16_t, 4> parts{char16_t(n), char16_t(n >> 16), char16_t(n >> 32), char16_t(n >> 48)};
    add(parts.data(), parts.size());
  }
  void add(float value) { add(std::uint64_t(std::bit_cast<std::uint32_t>(value))); }
  void add(QStringView text) {
    add(std::uint64_t(text.size()));
    add(text.utf16(), std::size_t(text.size()));
  }
  // True when the row was built from these inputs and its lines are still the ones it wrote;
  // CSV only when the row has that form. The inputs are kept for the next time.
  bool builtAs(const QString& text, const QString* csv) {
    std::u16string& key = kept_.inputs;
    const bool same = key.size() == at_ && platform::sameUtf16(key.data(), chars_, std::ptrdiff_t(at_));
    if (!same) key.assign(chars_, at_);
    return same && at_ > 0 && text.isSharedWith(kept_.text) && (!csv || csv->isSharedWith(kept_.csv));
  }
  // Lets go of the kept lines, so that the rebuilt ones are written in place where they can be.
  void release() {
    kept_.text = QString();
    kept_.csv = QString();
  }
  // A copy moved in: the kept lines are empty here, and this stays inline.
  void keep(const QString& text, const QString* csv) {
    kept_.text = QString(text);
    if (csv) kept_.csv = QString(*csv);
  }

private:
  void add(const char16_t* chars, std::size_t n) {
    if (at_ + n > capacity_) grow(at_ + n);
    platform::copyUtf16(chars_ + at_, chars, std::ptrdiff_t(n));
    at_ += n;
  }
  // Inputs with long texts go on the heap.
  [[gnu::noinline]] void grow(std::size_t size) {
    std::u16string more(std::max(size, 2 * capacity_), u'\0');
    std::copy_n(chars_, at_, more.data());
    large_ = std::move(more);
    chars_ = large_.data();
    capacity_ = large_.size();
  }

  ReportModel::BuiltRow& kept_;
  std::array<char16_t, 96> small_;
  std::u16string large_;
  char16_t* chars_ = small_.data();
  std::size_t capacity_ = small_.size();
  std::size_t at_ = 0;
};

}  // namespace

void WriteHarmonicRows(const analyser::MeasurementModel& m, ReportModel& r, bool& twoHundredPercentRuleUsed) {
  auto& text = r.ReportLines;
  auto& csv = r.CsvReportLines;
  int cursor = r.ReportMeasurementStart;
  const auto within = [](int i) { return i >= 0 && i < ReportModel::kLines; };
  if (within(cursor)) {
    RowInputs inputs(r.BuiltHarmonicRows[std::size_t(cursor)]);
    inputs.add(m.HarmonicTexts[1][1]);
    inputs.add(m.HarmonicTexts[2][1]);
    if (!inputs.builtAs(text[cursor], nullptr)) {
      inputs.release();
      writeRow(text[cursor], [&](auto& to) {
        to.addPadded(QStringView(u"Fundamental : "), 14);
        to.addPadded(QStringView(m.HarmonicTexts[1][1]), 12);
        to.addPadded(QStringView(m.HarmonicTexts[2][1]), 12);
      });
      inputs.keep(text[cursor], nullptr);
    }
  }
  for (int n = 2; n <= 41; ++n) {
    ++cursor;
    const char mark = m.HarmonicMarks[n];
    QStringView word;
    if (mark == '-') word = u" -";
    else if (mark == '0') word = u" Pass";
    else if (mark == '1') word = u" Fail";
    if (mark == '2' && n <= 40) twoHundredPercentRuleUsed = true;
    if (!within(cursor)) {
      if (mark == '2' && n == 41) twoHundredPercentRuleUsed = true;
      continue;
    }
    // The row's form: numbered, the "21 - 39" row or the rule sentence.
    const char16_t form = n <= 40 ? u'n' : twoHundredPercentRuleUsed ? u'r' : u's';
    RowInputs inputs(r.BuiltHarmonicRows[std::size_t(cursor)]);
    inputs.add(std::uint64_t(n) << 32 | std::uint64_t(form) << 16 | std::uint8_t(mark));
    for (const int group : {1, 3, 4}) {
      inputs.add(m.HarmonicValues[group][n]);
      inputs.add(m.HarmonicTexts[group][n]);
    }
    if (inputs.builtAs(text[cursor], &csv[cursor])) {
      if (mark == '2' && n == 41) twoHundredPercentRuleUsed = true;
      continue;
    }
    inputs.release();
    std::array<char, 32> averageRoom, maximumRoom;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled when read
    QByteArray averageSpill, maximumSpill;
    const QLatin1StringView average = percentText(m.HarmonicValues[3][n], m.HarmonicValues[1][n], averageRoom,
                                                  averageSpill);
    const QLatin1StringView maximum = percentText(m.HarmonicValues[4][n], m.HarmonicValues[1][n], maximumRoom,
                                                  maximumSpill);
    const QString& limitText = m.HarmonicTexts[1][n];
    const QString& averageText = m.HarmonicTexts[3][n];
    const QString& maximumText = m.HarmonicTexts[4][n];
    const auto addColumns = [&](auto& to) {
      to.addPadded(QStringView(limitText), 12);
      to.addPadded(QStringView(averageText), 12);
      to.addPadded(average, 12);
      to.addPadded(QStringView(maximumText), 12);
      to.addPadded(maximum, 12);
      to.add(word);
    };
    const auto addFields = [&](auto& to) {
      const auto field = [&](auto part) {
        to.add(part);
        to.add(u',');
      };
      field(QStringView(limitText));
      field(QStringView(averageText));
      field(average);
      field(QStringView(maximumText));
      field(maximum);
      to.add(word);
    };
    if (n <= 40) {
      const QString& number = orderNumber(n);
      writeRow(text[cursor], [&](auto& to) {
        to.add(QStringView(u"  "));
        to.add(QStringView(number));
        to.add(QStringView(u" : "));
        to.fill(12 - (number.size() + 3));
        addColumns(to);
      });
      writeRow(csv[cursor], [&](auto& to) {
        to.add(QStringView(number));
        to.add(u',');
        addFields(to);
      });
    } else if (twoHundredPercentRuleUsed) {
      writeRow(text[cursor], [&](auto& to) {
        to.add(QLatin1StringView("Evaluated Using the 200% Max and 90% Average Rule"));
        to.add(word);
      });
      writeRow(csv[cursor], [&](auto& to) {
        to.add(QLatin1StringView("Evaluated using the 200% Max and 90% Average Rule"));
        to.add(word);
      });
    } else {
      writeRow(text[cursor], [&](auto& to) {
        to.addPadded(QStringView(u"21 - 39    : "), 14);
        addColumns(to);
      });
      writeRow(csv[cursor], [&](auto& to) {
        to.add(QLatin1StringView("21 - 39:,"));
        addFields(to);
      });
    }
    inputs.keep(text[cursor], &csv[cursor]);
    if (mark == '2' && n == 41) twoHundredPercentRuleUsed = true;
  }
  r.ReportLineCount = std::uint8_t(std::min(cursor, ReportModel::kLines - 1));
}

}  // namespace report
