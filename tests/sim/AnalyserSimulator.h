#pragma once
// The analyser as the program sees it over the serial line: it parses the command stream,
// streams status frames with the data block last asked for, answers the firmware request,
// counts down timed tests and can be told to misbehave. Pure engine: time moves only when
// advance() is called, and bytes leave only through `output`, so the same engine runs under
// the virtual-time scheduler (SimulatedAnalyser) and behind a pseudo-terminal (velmora-sim).

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

// Status fields 1 to 19 exactly as they go on the wire (prefix characters included).
struct StatusFields {
  // 1, after the "!": column 2 tells the reply kind (anything but "r"); column 3 is "2" when a
  // block L carries class C phase-angle data.
  QByteArray head = "D0";
  QByteArray state = "U";                     // 2: state letter; in state T followed by the seconds to go
  QByteArray currentRange = "5";              // 3: "0".."E"; "5" is the 12 A range (harmonics in mA, power in W)
  QByteArray voltageRange = "0";              // 4: "0" 400 V, "1" 200 V
  QByteArray voltageRms = "V230.0";           // 5
  QByteArray voltagePeak = "325.3";           // 6
  QByteArray frequency = "50.00";             // 7
  QByteArray peakAngle = "90.0";              // 8
  QByteArray supplyFaults = "0";              // 9: hexadecimal digit of flags
  QByteArray currentRms = "I4.020";           // 10
  QByteArray currentPeak = "6.830";           // 11
  QByteArray fundamentalCurrent = "3910.0";   // 12 (mA on range "5")
  QByteArray totalHarmonicCurrent = "412.5";  // 13 (mA on range "5")
  QByteArray power = "P905.0";                // 14
  QByteArray apparentPower = "925.0";         // 15
  QByteArray harmonicsVerdict = "0";          // 16
  QByteArray limitsClass = "A";               // 17
  QByteArray classValue1 = "905.0";           // 18
  QByteArray classValue2 = "0";               // 19
};

// What a completed test reports about its supply in the supply-check block, as sent: measured
// ranges with the analyser's deviation and verdict ("0" pass), the fundamental voltage, and the
// harmonic voltages, ratios and verdict characters of orders 2 to 40.
struct SupplyCheck {
  static constexpr int kOrders = 39;
  QByteArray voltageLow = "229.6", voltageHigh = "230.4", voltageDeviation = "0.1", voltageVerdict = "0";
  QByteArray frequencyLow = "49.99", frequencyHigh = "50.01", frequencyDeviation = "0.0", frequencyVerdict = "0";
  // Crest verdicts may also be "-", not applicable.
  QByteArray crestPhaseLow = "89.5", crestPhaseHigh = "90.5", crestPhaseVerdict = "0";
  QByteArray crestFactorLow = "1.40", crestFactorHigh = "1.42", crestFactorVerdict = "0";
  QByteArray fundamentalVoltage = "230.0";
  std::array<QByteArray, kOrders> harmonicVoltages = typicalVoltages();  // [n - 2]
  std::array<QByteArray, kOrders> harmonicRatios = typicalRatios();      // [n - 2], percent of 230 V
  QByteArray harmonicVerdicts = QByteArray(kOrders, '0');                // character n - 2: order n

  static std::array<QByteArray, kOrders> typicalVoltages();
  static std::array<QByteArray, kOrders> typicalRatios();
};

// The flicker results of block H, as sent: fields 17 to 67 of the block, whose field 1 is its
// letter. Fields 2 to 16 and 53 are not read by the program and carry "0".
struct FlickerFigures {
  static constexpr int kLevels = 15;
  static constexpr int kIntervals = 12;
  QByteArray variation = "+0.12";                              // 17: its first character is not shown
  QByteArray bandHigh = "0.25", bandLow = "-0.20";             // 18, 19
  QByteArray presentState = "0";                               // 20: "0" steady, "1" transition, "2" extended change
  QByteArray steadyLevel = "0.03";                             // 21
  QByteArray stateSeconds = "12.4";                            // 22
  QByteArray halfCycleHigh = "0.41", halfCycleLow = "-0.37";   // 23, 24
  QByteArray dmax = "1.92", dmaxVerdict = "0";                 // 25, 26: verdicts "0" pass, "1" fail
  QByteArray dtHighest = "0.86", tmaxVerdict = "0";            // 27, 28
  QByteArray dtSeconds = "0.000", tmax = "0.000";              // 29, 30
  QByteArray dcUp = "0.42", dcDown = "0.38", dcLast = "0.12";  // 31..33
  QByteArray dcMax = "0.57", dcVerdict = "0", dcAny = "0.61";  // 34..36
  QByteArray peakPu = "P0.0831";                               // 37, led by a character the program drops
  std::array<QByteArray, kLevels> classifier = typicalClassifier();  // 38..52: 0.1 % to 80 %
  QByteArray runningInterval = "1";                       // 54: the Pst interval being measured, one hexadecimal digit
  std::array<QByteArray, kIntervals> pst = typicalPst();  // 55..66
  QByteArray plt = "0.31";                                // 67

  static std::array<QByteArray, kLevels> typicalClassifier();
  static std::array<QByteArray, kIntervals> typicalPst();
};

// A class C load of 25 W or less, as the analyser reports it while it assesses by waveform
// (after "K:L,"): fundamental and total harmonic current in mA and power in W (the fundamental
// and power wobble a little from frame to frame), the filtered harmonic currents of orders 2
// to 40 in mA (the average 0.98 and the maximum 1.05 times them), and the three phase-angle
// groups with the analyser's verdicts on them.
struct ClassCLoad {
  static constexpr int kOrders = 39;
  struct PhaseGroup {
    QByteArray limit, filtered, average, worst;  // degrees
  };
  double fundamental = 108.4;
  double totalHarmonic = 90.6;
  double power = 7.10;
  double apparentPower = 13.60;
  std::array<double, kOrders> harmonics = typicalHarmonics();  // [n - 2]
  PhaseGroup start{"60", "38.2", "38.0", "41.5"};
  PhaseGroup peak{"65", "62.1", "62.0", "64.3"};
  PhaseGroup stop{"90", "151.6", "151.4", "149.8"};
  QByteArray verdicts = "000";  // conduction start, current peak, conduction stop; "0" pass

  // A small lamp's rectifier: strong odd orders, little even.
  static std::array<double, kOrders> typicalHarmonics();
};

class AnalyserSimulator {
public:
  // Columns of a status reply (1-based, "!" in column 1).
  static constexpr int kStatusColumns = 107;
  static constexpr int kBlockLetterColumn = 108;
  static constexpr int kWaveSamples = 301;
  static constexpr std::size_t kMaxCommandBytes = 256;

  enum class Block { Waveform, Harmonics, Flicker };

  // Bytes for the program. Called from advance() only.
  std::function<void(const QByteArray&)> output;
  // Told whenever something is owed now or the timing changed: the host should advance() soon.
  std::function<void()> wake;
  // Lets a test shape the status fields of every streamed frame (range codes, class, state...).
  std::function<void(StatusFields&)> adjustStatus;

  // --- driving
  void receive(const QByteArray& bytesFromProgram);
  // Moves simulated time on by ms: sends replies owed, then every frame that falls due.
  void advance(std::int64_t ms);

  // --- options
  void setFirmwareVersion(const QString& version) { firmware_ = version; }
  void setFrameInterval(int ms);
  void setFailingOrders(std::vector<int> orders) { failingOrders_ = std::move(orders); }
  // The figures of the supply-check block that answers the next "R:V;".
  void setSupplyCheck(SupplyCheck check) { supplyCheck_ = std::move(check); }
  // The figures of every block H from now on.
  void setFlicker(FlickerFigures figures) { flicker_ = std::move(figures); }
  // Manual switching as an operator runs it: each timed test is one step, and the n-th test
  // started reports the n-th d(max) from its start on (the list repeats). Once a step is
  // complete its results are held (state "Q") for heldFrames frames; then the unit is off and
  // the analyser reports "F", load power off, until the next step starts. An empty list ends
  // it: the load stays on and block H reports the figures' own d(max).
  void setManualSteps(std::vector<QByteArray> dmaxPerStep, int heldFrames = 4);
  // The d(max) of a few steps, all different, for trying a run by hand.
  static std::vector<QByteArray> typicalSteps();
  // The load reported while the program has chosen class C by waveform ("K:L,mA;"; any other
  // "K:" command ends it): its readings go into every frame, and its blocks L carry column 3
  // "2", limits class "L" and the phase-angle data.
  void setClassCLoad(ClassCLoad load) { classCLoad_ = std::move(load); }
  // The current range the analyser picks by itself ("0".."E"), reported while the range is
  // not locked. "I:L;" locks the range in use, "I:U;" unlocks it, "I:n;" (n "0".."E") locks
  // range n. On ranges "0" to "4" the harmonic currents are in amperes, else in milliamperes.
  void setAutoRange(char code);
  int frameInterval() const { return frameIntervalMs_; }
  // For load measurements: the waveforms and the harmonic values change on every frame too, not
  // only the readings.
  void setChangingReadings(bool on) { changingReadings_ = on; }
  // For load measurements: each frame follows the last after the time it takes on the serial
  // line (115200 baud, ten bits a byte), instead of at the frame interval.
  void setLineRate(bool on) { lineRate_ = on; }

  // --- faults; each goes out on the next advance(), between whole lines, also while silent
  void injectStrayBytes(int n);   // non-"!" bytes, NUL, CR, LF and >= 0x80 included
  void injectUnterminatedLine();  // the current status line without its "\r\n"
  void injectLongLine(int n);     // n bytes starting with "!", no line feed
  void injectHighBytes(int n);    // n bytes of 0x80..0xFF
  void injectRaw(const QByteArray& bytes);
  // Silent: no frames, no replies, commands recorded but not acted on (as a switched-off unit);
  // whatever was owed before still goes out. The count-down keeps running.
  void setSilent(bool on);
  // Puts the analyser into any state letter, e.g. "O" overload or "F" load power off; "T" starts
  // a count-down of the duration last sent, any other letter stops one.
  void forceState(char letter);

  // --- queries
  const std::vector<QByteArray>& commands() const { return commands_; }
  const QByteArray& received() const { return received_; }
  char state() const { return state_; }
  Block selectedBlock() const { return block_; }
  bool supplyCheckPending() const { return supplyCheckPending_; }
  int testDuration() const { return durationS_; }
  char currentRange() const { return rangeLocked_ ? lockedRange_ : autoRange_; }
  bool rangeLocked() const { return rangeLocked_; }
  int secondsToGo() const;
  bool silent() const { return silent_; }
  bool classCByWaveform() const { return classC_; }
  std::int64_t nowMs() const { return now_; }
  // Milliseconds until the engine next has something to send (0 when output is owed now).
  std::int64_t msUntilDue() const;

  // --- builders
  static QByteArray firmwareReply(const QString& version);
  // "!" + fields 1..19 + ";" padded with blanks to 107 columns; longer when the fields are too long.
  static QByteArray statusPart(const StatusFields& f);
  // A whole status reply: status part, block letter at column 108, content from 109, "\r\n".
  static QByteArray statusFrame(const StatusFields& f, char blockLetter, const QByteArray& blockContent);
  static QByteArray voltageSamples();
  static QByteArray currentSamples();
  // Block L after its letter: the rest of the 1124-column token area (limits, filtered,
  // average and maximum values in mA for orders 2..40 and the "21 - 39" entry), then "R" and
  // 40 marks at columns 1232..1272. Orders in failingOrders exceed their limit, marked "1".
  // In amperes when inAmperes.
  static QByteArray harmonicsBlock(const std::vector<int>& failingOrders = {}, bool inAmperes = false);
  // Block L of a class C load after its letter: the token area and 40 "-" marks as above (the
  // limits those of equipment of the load's power), then the phase-angle groups "B", "E", "P"
  // and "W" from column 1274. basisMilliamps 0: the analyser takes the fundamental.
  static QByteArray classCHarmonicsBlock(const ClassCLoad& load, bool inAmperes = false);
  static QByteArray flickerBlock(const FlickerFigures& figures = {});
  // Block Q after its letter, which is the first marker: the 15 range, verdict and fundamental
  // items, "S" and the 39 harmonic voltages, "F" and the 39 ratios, "A" and the verdict string.
  static QByteArray supplyCheckBlock(const SupplyCheck& check = {});
  // The live readings of the n-th frame: small deterministic wobble around the defaults.
  static StatusFields liveFields(std::uint64_t frameNumber);
  // A block's content as it changes from frame to frame: the waveform turned on by some
  // samples, and the last digit of every harmonic token replaced.
  static QByteArray changedContent(char blockLetter, QByteArray content, std::uint64_t frameNumber);

private:
  void parseByte(char c);
  void execute(const QByteArray& command);
  void updateTest();
  StatusFields currentFields() const;
  QByteArray buildFrame(bool streamed);
  void owe(const QByteArray& bytes);
  void poke() {
    if (wake) wake();
  }

  enum class Parse { Idle, Letter, Body };
  Parse parse_ = Parse::Idle;
  QByteArray cmd_;

  QString firmware_ = QStringLiteral("3.10");
  int frameIntervalMs_ = 250;
  bool changingReadings_ = false;
  bool lineRate_ = false;
  std::vector<int> failingOrders_;
  SupplyCheck supplyCheck_;
  FlickerFigures flicker_;
  std::vector<QByteArray> manualSteps_;
  int heldFrames_ = 4;
  int testsStarted_ = 0;
  int heldFramesSent_ = 0;
  ClassCLoad classCLoad_;
  bool classC_ = false;
  double classCBasis_ = 0;  // mA; 0: automatic
  std::int64_t now_ = 0;
  std::int64_t nextFrameAt_ = 250;

  // U free run, T timed test, Q complete (until the next T:), H held, I aborted.
  char state_ = 'U';
  Block block_ = Block::Waveform;
  bool supplyCheckPending_ = false;
  bool currentWaveNext_ = false;
  int durationS_ = 150;
  std::int64_t testEndAt_ = 0;
  bool silent_ = false;
  std::uint64_t frameNumber_ = 0;
  char autoRange_ = '5';
  char lockedRange_ = '5';
  bool rangeLocked_ = false;

  std::vector<QByteArray> owed_;  // replies and injected bytes for the next advance()
  std::vector<QByteArray> commands_;
  QByteArray received_;
};

}  // namespace sim
