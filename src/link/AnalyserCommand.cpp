/*
 * Builds the exact bytes of each analyser command. Fixed commands come back as literals. Commands
 * that carry a choice index or text typed into an edit field return std::nullopt when the index is
 * out of range, the text does not read as a number where one is required, or the text fails
 * isSafeArgument. All free text goes through isSafeArgument, either directly or via
 * AnalyserCommand, before it is converted with toLatin1.
 */
#include "link/AnalyserCommand.h"

#include "platform/Numbers.h"

namespace seriallink {

// Characters above 0xFF are refused because toLatin1 could not carry them. An empty text passes,
// since the loop never runs.
bool isSafeArgument(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // C0 controls, DEL and the C1 controls; nothing beyond 8 bits.
    if (u == u',' || u == u';' || u < 0x20 || (u >= 0x7F && u <= 0x9F) || u > 0xFF) return false;
  }
  return true;
}

// One unsafe argument rejects the whole command before any bytes are built. For example, 'K' with
// {"C", "350", "0.9"} gives "K:C,350,0.9;".
std::optional<QByteArray> AnalyserCommand(char letter, const QStringList& args) {
  for (const auto& a : args)
    if (!isSafeArgument(a)) return std::nullopt;
  QByteArray cmd;
  cmd += letter;
  cmd += ':';
  cmd += args.join(QLatin1Char(',')).toLatin1();
  cmd += ';';
  return cmd;
}

namespace commands {

std::optional<QByteArray> harmonicMethod(int methodIndex) {
  if (methodIndex == 0) return QByteArrayLiteral("M:H,1;");
  // Indexes 1 and 2 send the same command.
  if (methodIndex == 1 || methodIndex == 2) return QByteArrayLiteral("M:H,3;");
  return std::nullopt;
}

QByteArray flickerMode(bool twoHourPlt) { return twoHourPlt ? "M:F,1;" : "M:F,0;"; }

QByteArray sensing(bool current) { return current ? "Z:I;" : "Z:V;"; }

std::optional<QByteArray> nominalVoltage(const QString& volts) {
  const auto v = platform::tolerantFloat(volts);
  // The test uses the parsed number, but the typed text is what gets sent, so "230.0" becomes
  // "V:230.0;".
  if (!v || *v < 90.0f) return std::nullopt;
  return AnalyserCommand('V', {volts});
}

std::optional<QByteArray> nominalFrequency(int frequencyIndex) {
  if (frequencyIndex == 0) return QByteArrayLiteral("F:50.0;");
  if (frequencyIndex == 1) return QByteArrayLiteral("F:60.0;");
  return std::nullopt;
}

QByteArray classA() { return "K:A;"; }
QByteArray classB() { return "K:B;"; }

std::optional<QByteArray> classC(bool automatic, const QString& basisMilliamps, const QString& powerFactor) {
  if (automatic) return QByteArrayLiteral("K:C,0,0;");
  return AnalyserCommand('K', {"C", basisMilliamps, powerFactor});
}

std::optional<QByteArray> classCRated(bool automatic, const QString& ratedWatts) {
  if (automatic) return QByteArrayLiteral("K:P,0;");
  return AnalyserCommand('K', {"P", ratedWatts});
}

std::optional<QByteArray> classCWaveform(bool automatic, const QString& basisMilliamps) {
  if (automatic) return QByteArrayLiteral("K:L,0;");
  return AnalyserCommand('K', {"L", basisMilliamps});
}

std::optional<QByteArray> classD(bool automatic, const QString& ratedWatts) {
  // The number check comes before the automatic branch, so unreadable text rejects even the
  // automatic "K:D,0;".
  if (!platform::tolerantFloat(ratedWatts)) return std::nullopt;
  if (automatic) return QByteArrayLiteral("K:D,0;");
  return AnalyserCommand('K', {"D", ratedWatts});
}

std::optional<QByteArray> noLimitsBelow(const QString& watts) { return AnalyserCommand('N', {watts}); }

QByteArray equipment(bool professional) { return professional ? "E:P;" : "E:S;"; }

std::optional<QByteArray> dmaxLimit(int limitIndex) {
  static const char* const figures[] = {"4", "5.33", "6", "7"};
  if (limitIndex < 0 || limitIndex > 3) return std::nullopt;
  return "X:" + QByteArray(figures[limitIndex]) + ';';
}

std::optional<QByteArray> dcLimit(const QString& dc, int dtIndex) {
  static const char* const tails[] = {",3.3,500;", ",3.0,200;", ",4.0,200;"};
  if (dtIndex < 0 || dtIndex > 2) return std::nullopt;
  // Trimming happens before the safety check. For example, " 3.3 " with dtIndex 1 gives
  // "C:3.3,3.0,200;".
  const QString figure = dc.trimmed();
  if (!isSafeArgument(figure)) return std::nullopt;
  return "C:" + figure.toLatin1() + tails[dtIndex];
}

std::optional<QByteArray> selectRange(int rangeIndex) {
  if (rangeIndex < 0 || rangeIndex > 15) return std::nullopt;
  // Each index maps to one hex digit, so index 10 gives "I:A;".
  return "I:" + QByteArray(1, "0123456789ABCDEF"[rangeIndex]) + ';';
}

std::optional<QByteArray> duration(int seconds) {
  if (seconds < 1 || seconds > kLongestDuration) return std::nullopt;
  return "D:" + QByteArray::number(seconds) + ';';
}

}  // namespace commands
}  // namespace seriallink
