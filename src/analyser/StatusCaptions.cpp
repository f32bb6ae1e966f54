/*
 * Turns the fields of a status frame into the texts it shows: unit and range captions from the
 * table of current ranges, the state caption, the supply verdict with one reason per failing flag
 * bit, and the limits-class rows of Panel9. Each function is a pure mapping from field values to
 * texts, so the reply processor can call them in any order. Parsing helpers for hex digits and
 * ratios of numeric texts sit beside them.
 */
#include "analyser/StatusCaptions.h"

#include "analyser/CurrentRanges.h"
#include "platform/Numbers.h"

#include <bit>

namespace analyser {
namespace {

// Amperes as the milliampere text of class L: read at full precision, scaled, and only then
// rounded to a 32-bit float, once ("0.127" gives "127mA").
QString milliampereText(const QString& amperes) {
  return platform::formatGeneral(float(platform::strictDouble(amperes) * 1000.0)) + "mA";
}

}  // namespace

// An unknown range code returns all three optionals empty, so every unit caption keeps what it
// showed.
UnitCaptions unitCaptions(QChar rangeCode, const QString& voltageRangeCode) {
  UnitCaptions u;
  const auto range = currentRangeOf(rangeCode);
  if (!range) return u;
  u.loadCurrent = rangeText(range->loadCurrentUnit);
  u.harmonicCurrent = rangeText(range->harmonicCurrentUnit);
  // The power units also depend on the voltage range code, so one current range can give different
  // power captions.
  u.power = powerUnitCaptions(*range, voltageRangeCode);
  return u;
}

// Empty both for an unknown code and for a known range whose table entry has no caption.
std::optional<QString> rangeCaption(QChar rangeCode) {
  const auto range = currentRangeOf(rangeCode);
  if (!range || !range->caption) return std::nullopt;
  return rangeText(range->caption);
}

// Any other letter, lower case included, leaves Label59 as it is.
std::optional<QString> stateCaption(QChar letter) {
  switch (letter.unicode()) {
    case u'A': return QStringLiteral("Range NOT Locked.");
    case u'F': return QStringLiteral("Load Power OFF");
    case u'H': return QStringLiteral("Test on Hold");
    case u'I': return QStringLiteral("Results Invalid. Test Aborted.");
    case u'O': return QStringLiteral("Overload.");
    case u'Q': return QStringLiteral("Test Complete. Results Held.");
    case u'T': return QStringLiteral("Test Running");
    case u'U': return QStringLiteral("Free Run.");
    case u'W': return QStringLiteral("Ready to Start Timed Test.");
    default: return std::nullopt;
  }
}

// Flags 0 pass whatever else; for example, flags 5 gives "Supply Fails :" with "Harmonic
// Requirements" and "Frequency Limits", and flags 16 gives the failing caption with no reasons at
// all.
SupplyVerdict supplyVerdict(std::uint8_t flags) {
  if (flags == 0) return {QStringLiteral("Supply Meets EN Requirements"), {}};
  SupplyVerdict v{QStringLiteral("Supply Fails :"), {}};
  // Literals, so a reason costs no copy of its text: most frames of a failing supply carry one.
  const struct {
    std::uint8_t bit;
    QString text;
  } reasons[] = {{1, QStringLiteral("Harmonic Requirements")},
                 {2, QStringLiteral("Voltage Limits")},
                 {4, QStringLiteral("Frequency Limits")},
                 {8, QStringLiteral("Crest Limits")}};
  v.reasons.reserve(std::popcount(unsigned(flags & 0x0F)));
  for (const auto& r : reasons)
    if (flags & r.bit) v.reasons << r.text;
  return v;
}

ClassCaptions classCaptions(QChar limitsClass, const QString& f18, const QString& f19, bool classDBasisAutomatic) {
  ClassCaptions c;
  // These three are set to an empty text, not left unset, so every class clears them; the other
  // three stay unset unless a case writes them, and keep their old text.
  c.secondlabel = c.fourthlabel = c.secondvalue = QString();
  const auto powerRow = [&](const QString& first, const QString& third, const QString& value) {
    c.Firstlabel = first;
    c.thirdlabel = third;
    c.firstvalue = value;
  };
  switch (limitsClass.unicode()) {
    case u'A': powerRow(QStringLiteral("Class A  Limits Apply."), QStringLiteral("Actual Power"), f18 + " W"); break;
    case u'B': powerRow(QStringLiteral("Class B  Limits Apply."), QStringLiteral("Actual Power"), f18 + " W"); break;
    case u'C': {
      const auto basis = platform::tolerantFloat(f18);
      // The unit follows the value: "20" gives "20mA", "0.5" gives "0.5A", and a text that does
      // not convert gives "A".
      powerRow(QStringLiteral("Class C Limits >25W"), QStringLiteral("Basis Fundamental"),
               f18 + (basis && *basis > 16.0f ? "mA" : "A"));
      c.fourthlabel = QStringLiteral("Basis Power Factor");
      c.secondvalue = f19;
      break;
    }
    case u'D':
      c.Firstlabel = QStringLiteral("Class D ");
      c.thirdlabel = QStringLiteral("Basis Power ");
      // With the basis not automatic, firstvalue stays unset and its caption keeps its old text.
      if (classDBasisAutomatic) c.firstvalue = f19 + " W";
      c.fourthlabel = QStringLiteral("Actual Power");
      c.secondvalue = f18 + " W";
      break;
    case u'L':
      powerRow(QStringLiteral("Class C <25W Limits by Waveform"), QStringLiteral("Actual Fundamental"),
               milliampereText(f18));
      c.fourthlabel = QStringLiteral("Basis Fundamental");
      c.secondvalue = milliampereText(f19);
      break;
    case u'O':
    case u'Z':
      powerRow(QStringLiteral("No Limits - Actual Power"), QStringLiteral("Threshold"), f19 + " W");
      c.secondlabel = QStringLiteral("below Minimum Threshold");
      c.fourthlabel = QStringLiteral("Actual Power");
      c.secondvalue = f18 + " W";
      break;
    case u'P':
      powerRow(QStringLiteral("Class C <25W Limits "), QStringLiteral("Rated Power"), f19 + "W");
      c.fourthlabel = QStringLiteral("Actual Power");
      c.secondvalue = f18 + " W";
      break;
    case u'X':
      powerRow(QStringLiteral("Class D but A Limits Apply."), QStringLiteral("Cross-over Power"), f19 + " W");
      c.fourthlabel = QStringLiteral("Actual Power");
      c.secondvalue = f18 + " W";
      break;
    // An unlisted class clears only the three captions emptied above.
    default: break;
  }
  return c;
}

std::uint8_t HexDigitValue(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return std::uint8_t(c - u'0');
  // Lower-case letters are not accepted and give 0, like any other character.
  if (c >= u'A' && c <= u'F') return std::uint8_t(c - u'A' + 10);
  return 0;
}

float RatioOfTexts(const QString& a, const QString& b) {
  const auto x = platform::tolerantFloat(a), y = platform::tolerantFloat(b);
  // A zero or unconvertible divisor gives 0 rather than infinity or NaN.
  if (!x || !y || *y == 0.0f) return 0.0f;
  return *x / *y;
}

}  // namespace analyser
