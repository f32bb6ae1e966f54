#pragma once
// The wire form of every command the program sends: an upper-case letter, ":", the
// arguments separated by ",", then ";" and nothing after it. Arguments taken from edit
// fields go as typed; an argument that holds "," ";" or a control character would change the
// command's framing, so such a command is not built at all (std::nullopt), the way a value
// that is not a number is skipped.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace seriallink {

// True when the text can stand as one argument.
bool isSafeArgument(const QString& text);
// Letter + ":" + arguments + ";"; nullopt when an argument is not safe.
std::optional<QByteArray> AnalyserCommand(char letter, const QStringList& args);

namespace commands {

inline const QByteArray RequestFirmware = QByteArrayLiteral("R:R;");
inline const QByteArray RequestWaveforms = QByteArrayLiteral("R:W;");
inline const QByteArray RequestHarmonics = QByteArrayLiteral("R:H;");
inline const QByteArray RequestFlicker = QByteArrayLiteral("R:F;");
inline const QByteArray RequestSupplyCheck = QByteArrayLiteral("R:V;");
inline const QByteArray Hello = QByteArrayLiteral("H:1;");
inline const QByteArray StartTest = QByteArrayLiteral("T:S;");
inline const QByteArray HoldTest = QByteArrayLiteral("T:H;");
inline const QByteArray FreeRun = QByteArrayLiteral("T:F;");
inline const QByteArray AbortTest = QByteArrayLiteral("T:A;");
inline const QByteArray ResetMeter = QByteArrayLiteral("M:R;");
inline const QByteArray LastBeforeClose = QByteArrayLiteral("M:L;");
inline const QByteArray ReferenceImpedance = QByteArrayLiteral("Z:0.400,0.250;");
inline const QByteArray LockRange = QByteArrayLiteral("I:L;");
inline const QByteArray UnlockRange = QByteArrayLiteral("I:U;");

// "M:H,1;" for the 1993 method (index 0), "M:H,3;" for 1 and 2, nothing otherwise.
std::optional<QByteArray> harmonicMethod(int methodIndex);
QByteArray flickerMode(bool twoHourPlt);  // "M:F,1;" / "M:F,0;"
QByteArray sensing(bool current);         // "Z:I;" / "Z:V;"
// "V:" + the edit's text, only when it reads as a number of at least 90.0.
std::optional<QByteArray> nominalVoltage(const QString& volts);
std::optional<QByteArray> nominalFrequency(int frequencyIndex);  // "F:50.0;" / "F:60.0;"
QByteArray classA();
QByteArray classB();
std::optional<QByteArray> classC(bool automatic, const QString& basisMilliamps, const QString& powerFactor);
std::optional<QByteArray> classCRated(bool automatic, const QString& ratedWatts);         // "K:P,"
std::optional<QByteArray> classCWaveform(bool automatic, const QString& basisMilliamps);  // "K:L,"
// Only when the rated power reads as a number; "K:D,0;" when automatic.
std::optional<QByteArray> classD(bool automatic, const QString& ratedWatts);
std::optional<QByteArray> noLimitsBelow(const QString& watts);  // "N:" + text
QByteArray equipment(bool professional);                        // "E:P;" / "E:S;"
std::optional<QByteArray> dmaxLimit(int limitIndex);            // "X:4;" "X:5.33;" "X:6;" "X:7;"
// "C:" + the dc limit trimmed + the d(t) tail; nothing without a d(t) choice.
std::optional<QByteArray> dcLimit(const QString& dc, int dtIndex);
std::optional<QByteArray> selectRange(int rangeIndex);  // "I:0;" .. "I:F;"
inline constexpr int kLongestDuration = 60000;          // seconds
std::optional<QByteArray> duration(int seconds);        // "D:1;" .. "D:60000;"

}  // namespace commands
}  // namespace seriallink
