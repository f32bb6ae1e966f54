/*
 * Simulates the analyser end of the serial line. Bytes from the program go through receive(),
 * which parses commands of the form letter, ':', body, ';' and executes each one to change what
 * the unit streams: the selected block, the test duration and state, the current range and class
 * C. advance() moves simulated time: it first hands out the owed bytes (replies and injected
 * faults), then one frame per interval through output. A frame is a fixed-width status part
 * followed by a block letter and its content. The content is a pending supply check, the
 * harmonics, flicker or alternating voltage and current samples, in that order of precedence. The
 * static builders also let tests frame blocks of their own.
 */
#include "sim/AnalyserSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sim {

namespace {

bool isCommandLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Digits and the letters A to E.
bool isRangeCode(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'E'); }

// Ranges "0" to "4" report their harmonic currents in amperes.
bool inAmperes(char range) { return range <= '4'; }

// Fixed-point text of value / 10^decimals, without locale.
QByteArray fixed(std::int64_t scaled, int decimals) {
  // fixed(2300, 1) gives "230.0" and fixed(5002, 2) gives "50.02"; QByteArray::number does not use
  // the locale.
  return QByteArray::number(double(scaled) / std::pow(10.0, decimals), 'f', decimals);
}

// A sample byte must never end or split a line, whatever the wave does.
char sampleByte(double v) {
  // Clamping to 1 to 255 keeps zero bytes out, and LF and CR move up one value to 11 and 14.
  int b = std::clamp(int(std::lround(v)), 1, 255);
  if (b == '\n' || b == '\r') ++b;
  return char(b);
}

QByteArray wave(const std::function<double(double)>& f) {
  QByteArray s(AnalyserSimulator::kWaveSamples, '\0');
  for (int i = 0; i < AnalyserSimulator::kWaveSamples; ++i)
    s[i] = sampleByte(144.0 + f(2.0 * std::numbers::pi * i / (AnalyserSimulator::kWaveSamples - 1)));
  return s;
}

}  // namespace

// ---------------------------------------------------------------- driving

void AnalyserSimulator::receive(const QByteArray& bytesFromProgram) {
  // Every byte is kept in received_, and bytes are parsed one at a time, so a command may arrive
  // split across calls.
  received_ += bytesFromProgram;
  for (char c : bytesFromProgram) parseByte(c);
  poke();
}

// Idle waits for an upper-case letter. Letter needs ':', a new letter restarts the command with
// itself, and anything else drops it. Body collects through ';'. "XR:R;" yields the command
// "R:R;". While silent, commands are still recorded but not executed.
void AnalyserSimulator::parseByte(char c) {
  switch (parse_) {
    case Parse::Idle:
      if (isCommandLetter(c)) {
        cmd_ = QByteArray(1, c);
        parse_ = Parse::Letter;
      }
      return;
    case Parse::Letter:
      if (c == ':') {
        cmd_ += c;
        parse_ = Parse::Body;
      } else if (isCommandLetter(c)) cmd_ = QByteArray(1, c);  // the letter before ":" counts
      else parse_ = Parse::Idle;
      return;
    case Parse::Body:
      cmd_ += c;
      if (c == ';') {
        parse_ = Parse::Idle;
        commands_.push_back(cmd_);
        if (!silent_) execute(cmd_);
      } else if (std::size_t(cmd_.size()) >= kMaxCommandBytes) {
        parse_ = Parse::Idle;  // runaway: no ";" in sight, drop it
      }
      return;
  }
}

void AnalyserSimulator::execute(const QByteArray& command) {
  const char letter = command[0];
  // The body between ':' and ';' up to its first comma: "D:30;" gives "30", and "K:L,12.5;" gives
  // "L".
  const QByteArray a0 = command.mid(2, command.size() - 3).split(',').first();  // the action

  if (letter == 'R') {
    // R:R owes the firmware reply, R:W, R:H and R:F pick the streamed block, and R:V asks for one
    // supply-check frame.
    if (a0 == "R") owe(firmwareReply(firmware_));
    else if (a0 == "W") block_ = Block::Waveform;
    else if (a0 == "H") block_ = Block::Harmonics;
    else if (a0 == "F") block_ = Block::Flicker;
    else if (a0 == "V") supplyCheckPending_ = true;
  } else if (letter == 'D') {
    bool ok = false;
    const uint s = a0.toUInt(&ok);
    // Durations outside 1 to 65535 seconds, or not a number, are ignored.
    if (ok && s >= 1 && s <= 65535) durationS_ = int(s);
  } else if (letter == 'T') {
    if (a0 == "S") {
      // The test end is fixed here from the duration, so a D command counts for this test only if
      // it came before T:S.
      forceState('T');
      // The count of starts picks the manual step whose dmax the flicker frames carry.
      ++testsStarted_;
    } else if (a0 == "H") state_ = 'H';
    else if (a0 == "F") state_ = 'U';
    else if (a0 == "A") state_ = 'I';
  } else if (letter == 'I') {
    if (a0 == "L") {
      // I:L locks at whatever range is current, I:U unlocks, and a single range code locks to that
      // code.
      lockedRange_ = currentRange();
      rangeLocked_ = true;
    } else if (a0 == "U") {
      rangeLocked_ = false;
    } else if (a0.size() == 1 && isRangeCode(a0[0])) {
      lockedRange_ = a0[0];
      rangeLocked_ = true;
    }
  } else if (letter == 'K') {
    // K:L turns class C on with the optional second argument as its basis; any other K command
    // turns it off and zeroes the basis.
    classC_ = a0 == "L";
    const QList<QByteArray> args = command.mid(2, command.size() - 3).split(',');
    classCBasis_ = classC_ && args.size() > 1 ? args[1].toDouble() : 0.0;
  } else if (letter == 'M' && a0 == "R") {
    frameNumber_ = 0;  // readings start their wobble afresh; the state stays
  }
}

void AnalyserSimulator::advance(std::int64_t ms) {
  // A negative step counts as zero.
  const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
  // The owed list is swapped out before it is sent, so bytes owed from within output wait for the
  // next advance.
  for (const QByteArray& b : std::exchange(owed_, {}))
    if (output) output(b);
  while (nextFrameAt_ <= target) {
    now_ = nextFrameAt_;
    nextFrameAt_ += frameIntervalMs_;
    // The state is updated before each frame, so a test ending exactly at a frame's time already
    // reports Q in it.
    updateTest();
    // While silent, time still passes frame by frame but nothing is sent.
    if (silent_) continue;
    const QByteArray frame = buildFrame(true);
    // At line rate the next frame waits for this one to go out at 115200 baud, 10 bits a byte,
    // rounded up to at least 1 ms: 1000 bytes take 86.8 ms and give 87.
    if (lineRate_) nextFrameAt_ = now_ + std::max<std::int64_t>(1, (frame.size() * 10000 + 115199) / 115200);
    if (output) output(frame);
  }
  now_ = target;
  // Also ends a test whose end time falls between frames.
  updateTest();
}

void AnalyserSimulator::updateTest() {
  if (state_ == 'T' && now_ >= testEndAt_) state_ = 'Q';
}

int AnalyserSimulator::secondsToGo() const {
  if (state_ != 'T') return 0;
  // Rounds up: 1001 ms left reads as 2 seconds.
  return int((testEndAt_ - now_ + 999) / 1000);
}

std::int64_t AnalyserSimulator::msUntilDue() const {
  // Owed bytes are due at once; otherwise the next frame or the test's end, whichever comes first,
  // and never less than zero.
  if (!owed_.empty()) return 0;
  std::int64_t due = nextFrameAt_ - now_;
  if (state_ == 'T') due = std::min(due, testEndAt_ - now_);
  return std::max<std::int64_t>(0, due);
}

// ---------------------------------------------------------------- options and faults

void AnalyserSimulator::setFrameInterval(int ms) {
  frameIntervalMs_ = std::max(1, ms);
  // The new interval counts from now, not from the frame already scheduled.
  nextFrameAt_ = now_ + frameIntervalMs_;
  poke();
}

void AnalyserSimulator::setAutoRange(char code) {
  if (isRangeCode(code)) autoRange_ = code;
}

void AnalyserSimulator::setSilent(bool on) {
  // Leaving silence restarts the schedule one interval from now.
  if (silent_ && !on) nextFrameAt_ = now_ + frameIntervalMs_;
  silent_ = on;
  poke();
}

void AnalyserSimulator::setManualSteps(std::vector<QByteArray> dmaxPerStep, int heldFrames) {
  manualSteps_ = std::move(dmaxPerStep);
  // At least one held frame per step, and the hold count starts again.
  heldFrames_ = std::max(1, heldFrames);
  heldFramesSent_ = 0;
}

std::vector<QByteArray> AnalyserSimulator::typicalSteps() {
  return {"2.31", "2.87", "1.94", "2.52", "3.05", "2.18", "2.64", "1.79"};
}

void AnalyserSimulator::forceState(char letter) {
  state_ = letter;
  // A new state restarts the count of held frames, and 'T' sets the test's end from the current
  // duration.
  heldFramesSent_ = 0;
  if (letter == 'T') testEndAt_ = now_ + std::int64_t(durationS_) * 1000;
  poke();
}

void AnalyserSimulator::owe(const QByteArray& bytes) {
  owed_.push_back(bytes);
  poke();
}

void AnalyserSimulator::injectStrayBytes(int n) {
  if (n <= 0) return;
  QByteArray b;
  b.reserve(n);
  // Values step by 37 modulo 256 from 0, passing over '!', the byte a status part starts with.
  for (int i = 0, v = 0; i < n; ++i, v = (v + 37) % 256) {
    if (v == '!') v = (v + 37) % 256;
    b += char(v);
  }
  owe(b);
}

void AnalyserSimulator::injectUnterminatedLine() {
  // Not streamed, so the frame number, wave alternation and pending supply check are left as they
  // were.
  QByteArray line = buildFrame(false);
  line.chop(2);
  owe(line);
}

void AnalyserSimulator::injectLongLine(int n) {
  if (n <= 0) return;
  QByteArray b(n, '!');
  // '!' followed by the digits 1 to 9 and 0 repeating, with no line end.
  for (int i = 1; i < n; ++i) b[i] = char('0' + i % 10);
  owe(b);
}

void AnalyserSimulator::injectHighBytes(int n) {
  if (n <= 0) return;
  QByteArray b(n, '\0');
  // 0x80 to 0xFF, repeating.
  for (int i = 0; i < b.size(); ++i) b[i] = char(0x80 + i % 0x80);
  owe(b);
}

void AnalyserSimulator::injectRaw(const QByteArray& bytes) { owe(bytes); }

// ---------------------------------------------------------------- frames

StatusFields AnalyserSimulator::liveFields(std::uint64_t frameNumber) {
  // A slow triangle of -2..+2 steps keeps every reading moving without ever leaving its range.
  static constexpr std::array<int, 8> wobble{0, 1, 2, 1, 0, -1, -2, -1};
  // The triangle repeats every 8 frames: frame 2 gives d = 2, so "V230.2", "50.02" and "I4.030".
  const int d = wobble[frameNumber % wobble.size()];
  StatusFields f;
  f.voltageRms = "V" + fixed(2300 + d, 1);
  f.voltagePeak = fixed(3253 + d, 1);
  f.frequency = fixed(5000 + d, 2);
  f.currentRms = "I" + fixed(4020 + 5 * d, 3);
  f.currentPeak = fixed(6830 + 10 * d, 3);
  f.fundamentalCurrent = fixed(39100 + 50 * d, 1);
  f.totalHarmonicCurrent = fixed(4125 + 15 * d, 1);
  f.power = "P" + fixed(9050 + 20 * d, 1);
  f.apparentPower = fixed(9250 + 20 * d, 1);
  f.classValue1 = fixed(9050 + 20 * d, 1);
  return f;
}

StatusFields AnalyserSimulator::currentFields() const {
  StatusFields f = liveFields(frameNumber_);
  f.currentRange = QByteArray(1, currentRange());
  if (inAmperes(currentRange())) {
    // In ampere ranges the milliampere figures become amperes with 4 decimals: 3910.0 becomes
    // "3.9100".
    f.fundamentalCurrent = QByteArray::number(f.fundamentalCurrent.toDouble() / 1000.0, 'f', 4);
    f.totalHarmonicCurrent = QByteArray::number(f.totalHarmonicCurrent.toDouble() / 1000.0, 'f', 4);
  }
  if (classC_) {
    static constexpr std::array<int, 8> wobble{0, 1, 2, 1, 0, -1, -2, -1};
    const int d = wobble[frameNumber_ % wobble.size()];
    const ClassCLoad& load = classCLoad_;
    // Class C replaces the current and power figures with the load's, moving with the same
    // triangle.
    const double fundamental = load.fundamental + 0.2 * d;
    const double unit = inAmperes(currentRange()) ? 0.001 : 1.0;
    const int decimals = inAmperes(currentRange()) ? 4 : 1;
    f.fundamentalCurrent = QByteArray::number(fundamental * unit, 'f', decimals);
    f.totalHarmonicCurrent = QByteArray::number(load.totalHarmonic * unit, 'f', decimals);
    f.currentRms = "I" + QByteArray::number(load.apparentPower / 230.0, 'f', 3);
    f.currentPeak = QByteArray::number(3.2 * load.apparentPower / 230.0, 'f', 3);
    f.power = "P" + QByteArray::number(load.power + 0.02 * d, 'f', 2);
    f.apparentPower = QByteArray::number(load.apparentPower, 'f', 2);
    f.limitsClass = "L";
    f.classValue1 = QByteArray::number(fundamental / 1000.0, 'f', 4);
    // The second class value uses the basis from the K command when it is positive, otherwise the
    // fundamental.
    f.classValue2 = QByteArray::number((classCBasis_ > 0 ? classCBasis_ : fundamental) / 1000.0, 'f', 4);
  }
  f.state = QByteArray(1, state_);
  // During a test the state letter is followed by the seconds to go, right-aligned in five places:
  // "T    5".
  if (state_ == 'T') f.state += QByteArray::number(secondsToGo()).rightJustified(5, ' ');
  // Called last, so it can change any field, the state included.
  if (adjustStatus) adjustStatus(f);
  return f;
}

namespace {

// The last digit of every decimal field of a block H (the flicker results; the verdicts, states,
// the running interval and the unused fields, all whole numbers, stay).
void moveFlickerFigures(QByteArray& content, std::uint64_t frame) {
  // Each field ends at ',' or ';'. Only fields containing '.' have their last digit replaced, by
  // (frame + position of the separator) mod 10.
  qsizetype start = 0;
  for (qsizetype i = 0; i < content.size(); ++i) {
    if (content[i] != ',' && content[i] != ';') continue;
    const bool decimal = content.mid(start, i - start).contains('.');
    if (decimal && content[i - 1] >= '0' && content[i - 1] <= '9')
      content[i - 1] = char('0' + (frame + std::uint64_t(i)) % 10);
    start = i + 1;
  }
}

}  // namespace

QByteArray AnalyserSimulator::changedContent(char letter, QByteArray content, std::uint64_t frame) {
  if (letter == 'V' || letter == 'I') {
    // Rotates the samples by 1 to size-1 places, so the content changes from frame to frame
    // without being rotated back to its start.
    const qsizetype turn = qsizetype(frame % std::uint64_t(content.size() - 1)) + 1;
    return content.mid(turn) + content.left(turn);
  }
  if (letter == 'L') {
    // Only the token area before 'R' changes; the marks after it stay as sent.
    const qsizetype areaEnd = content.indexOf('R');
    for (qsizetype i = 1; i < areaEnd; ++i)
      if (content[i] == ',' && content[i - 1] >= '0' && content[i - 1] <= '9')
        content[i - 1] = char('0' + (frame + std::uint64_t(i)) % 10);
  }
  if (letter == 'H') moveFlickerFigures(content, frame);
  return content;
}

QByteArray AnalyserSimulator::buildFrame(bool streamed) {
  const StatusFields f = currentFields();
  char letter = 'V';
  QByteArray content;
  // A pending supply check outranks every block, but only a streamed frame uses it up.
  if (supplyCheckPending_) {
    letter = 'Q';
    content = supplyCheckBlock(supplyCheck_);
    if (streamed) supplyCheckPending_ = false;
  } else if (block_ == Block::Harmonics && classC_) {
    letter = 'L';
    content = classCHarmonicsBlock(classCLoad_, inAmperes(currentRange()));
  } else if (block_ == Block::Harmonics) {
    letter = 'L';
    content = harmonicsBlock(failingOrders_, inAmperes(currentRange()));
  } else if (block_ == Block::Flicker) {
    letter = 'H';
    FlickerFigures figures = flicker_;
    if (!manualSteps_.empty() && testsStarted_ > 0)
      figures.dmax = manualSteps_[std::size_t(testsStarted_ - 1) % manualSteps_.size()];
    content = flickerBlock(figures);
  } else {
    letter = currentWaveNext_ ? 'I' : 'V';
    content = currentWaveNext_ ? currentSamples() : voltageSamples();
    if (streamed) currentWaveNext_ = !currentWaveNext_;
  }
  if (changingReadings_) content = changedContent(letter, content, frameNumber_);
  if (streamed) ++frameNumber_;
  // The operator switches the unit off once a step's results have been held a while.
  if (streamed && !manualSteps_.empty() && state_ == 'Q' && ++heldFramesSent_ >= heldFrames_) state_ = 'F';
  StatusFields fields = f;
  // Marks that the block carries phase-angle data.
  if (letter == 'L' && classC_) fields.head[1] = '2';  // the block carries phase-angle data
  return statusFrame(fields, letter, content);
}

QByteArray AnalyserSimulator::firmwareReply(const QString& version) { return "!r," + version.toLatin1() + "\r\n"; }

QByteArray AnalyserSimulator::statusPart(const StatusFields& f) {
  const std::array<const QByteArray*, 18> fields{&f.state,       &f.currentRange,       &f.voltageRange,
                                                 &f.voltageRms,  &f.voltagePeak,        &f.frequency,
                                                 &f.peakAngle,   &f.supplyFaults,       &f.currentRms,
                                                 &f.currentPeak, &f.fundamentalCurrent, &f.totalHarmonicCurrent,
                                                 &f.power,       &f.apparentPower,      &f.harmonicsVerdict,
                                                 &f.limitsClass, &f.classValue1,        &f.classValue2};
  // "!" and the head, then 18 comma-led fields and ';', padded with spaces to kStatusColumns; a
  // longer part is not cut.
  QByteArray s = "!" + f.head;
  for (const QByteArray* field : fields) s += ',' + *field;
  s += ';';
  return s.leftJustified(kStatusColumns, ' ');
}

QByteArray AnalyserSimulator::statusFrame(const StatusFields& f, char blockLetter, const QByteArray& blockContent) {
  return statusPart(f) + blockLetter + blockContent + "\r\n";
}

QByteArray AnalyserSimulator::voltageSamples() {
  // Built once on first use and shared by every frame.
  static const QByteArray samples = wave([](double t) { return 90.0 * std::sin(t); });
  return samples;
}

QByteArray AnalyserSimulator::currentSamples() {
  // A lagging, slightly peaky current, as a rectifier load with some inductance draws.
  static const QByteArray samples =
      wave([](double t) { return 60.0 * std::sin(t - 0.35) + 12.0 * std::sin(3.0 * (t - 0.35)); });
  return samples;
}

namespace {

// A value in at most six characters, so 160 tokens fit the token area.
QByteArray token6(double v) {
  // Decimals shrink as the value grows: 0.391 gives "0.3910", 391 gives "391.00" and 1080 gives
  // "1080.0"; the left 6 characters are kept.
  int decimals = 4;
  while (decimals > 0 && v >= std::pow(10.0, 5 - decimals)) --decimals;
  QByteArray t = QByteArray::number(v, 'f', decimals);
  return t.left(6);
}

// Limit, filtered, average and maximum of one token, the last two from the filtered value.
using Groups = std::array<std::array<double, 40>, 4>;
void setToken(Groups& groups, int k, double limit, double filtered, double unit) {
  const auto at = std::size_t(k);
  groups[0][at] = limit * unit;
  groups[1][at] = filtered * unit;
  // Average and maximum are 0.98 and 1.05 times the filtered value.
  groups[2][at] = filtered * 0.98 * unit;
  groups[3][at] = filtered * 1.05 * unit;
}

// The four groups of 40 tokens, the letter "L" in column 108 beginning the first token,
// padded to column 1231.
QByteArray tokenArea(const Groups& groups) {
  QByteArray area;
  for (const auto& group : groups)
    for (double v : group) area += token6(v) + ',';
  // The 160 tokens with their commas, padded but not cut to 1123 characters, so the area ends at
  // column 1231 when it starts at 108.
  return area.leftJustified(1123, ' ');
}

// Power-related limits in mA per watt, odd orders only.
double powerRelatedLimit(int order) {
  static const double low[] = {0, 0, 0, 3.4, 0, 1.9, 0, 1.0, 0, 0.5, 0, 0.35};
  if (order % 2 == 0) return 0.0;
  // Odd orders 3 to 11 come from the table and higher odd orders from 3.85/n: order 13 gives about
  // 0.296.
  return order <= 11 ? low[order] : 3.85 / order;
}

// Class A limits in mA.
double classALimit(int order) {
  static const double low[] = {0, 0, 1080, 2300, 430, 1140, 300, 770, 230, 400, 184, 330, 153, 210};
  if (order <= 13) return low[order];
  // Orders up to 13 come from the table; above that it is 2250/n for odd orders and 1840/n for
  // even ones, so order 15 gives 150.
  return order % 2 ? 2250.0 / order : 1840.0 / order;
}

}  // namespace

QByteArray AnalyserSimulator::harmonicsBlock(const std::vector<int>& failingOrders, bool inAmperes) {
  const double unit = inAmperes ? 0.001 : 1.0;
  const auto failing = [&](int order) {
    return std::find(failingOrders.begin(), failingOrders.end(), order) != failingOrders.end();
  };
  Groups groups{};
  QByteArray marks;
  for (int k = 0; k < 40; ++k) {
    const int order = k + 2;  // token 40 is the "21 - 39" entry
    const double limit = k == 39 ? 251.0 : classALimit(order);
    // Order 3 has a present value of 391 mA against its 2300 mA limit. A failing order is filtered
    // at 1.3 times its limit and marked '1'.
    const double present = k == 39 ? 96.0 : (order % 2 ? 1173.0 : 39.0) / order;
    setToken(groups, k, limit, failing(order) ? limit * 1.3 : present, unit);
    marks += failing(order) ? '1' : '0';
  }
  return tokenArea(groups) + 'R' + marks;
}

std::array<double, ClassCLoad::kOrders> ClassCLoad::typicalHarmonics() {
  std::array<double, kOrders> h{};
  // Odd orders start at 30/n mA and even orders at 0.3 mA, then the low orders are set one by one.
  for (int n = 2; n <= 40; ++n) h[std::size_t(n - 2)] = n % 2 ? 30.0 / n : 0.3;
  for (const auto& [n, mA] : {std::pair{2, 0.9}, {3, 75.0}, {5, 45.0}, {7, 20.0}, {9, 10.0}, {11, 8.0}})
    h[std::size_t(n - 2)] = mA;
  return h;
}

QByteArray AnalyserSimulator::classCHarmonicsBlock(const ClassCLoad& load, bool inAmperes) {
  const double unit = inAmperes ? 0.001 : 1.0;
  Groups groups{};
  double partial = 0;  // the odd orders 21 to 39 together
  for (int k = 0; k < 39; ++k) {
    const int order = k + 2;
    const double present = load.harmonics[std::size_t(k)];
    // The class C limits are the power-related limits scaled by the load's power.
    setToken(groups, k, powerRelatedLimit(order) * load.power, present, unit);
    if (order >= 21 && order % 2) partial += present * present;
  }
  // Token 39 is the root of the summed squares of the odd orders 21 to 39, with a zero limit.
  setToken(groups, 39, 0.0, std::sqrt(partial), unit);
  const auto phase = [](char letter, const ClassCLoad::PhaseGroup& g) {
    const QByteArray fields = g.limit + ',' + g.filtered + ',' + g.average + ',' + g.worst + ',';
    // Each phase group is a letter, a comma and its four fields, padded or cut to 24 characters.
    return letter + QByteArray(",") + fields.leftJustified(24, ' ', true);
  };
  // Column 1273 separates the marks from the groups, whose letters stand at 1274, 1300, 1326
  // and 1352.
  return tokenArea(groups) + 'R' + QByteArray(40, '-') + ',' + phase('B', load.start) + phase('E', load.stop) +
         phase('P', load.peak) + 'W' + load.verdicts.leftJustified(3, '1', true);
}

std::array<QByteArray, FlickerFigures::kLevels> FlickerFigures::typicalClassifier() {
  return {"1.842", "1.231", "1.062", "0.914", "0.786", "0.655", "0.541", "0.412",
          "0.318", "0.265", "0.207", "0.158", "0.081", "0.042", "0.017"};
}

std::array<QByteArray, FlickerFigures::kIntervals> FlickerFigures::typicalPst() {
  return {"0.42", "0.47", "0.39", "0.44", "0.51", "0.40", "0.46", "0.43", "0.38", "0.45", "0.49", "0.41"};
}

QByteArray AnalyserSimulator::flickerBlock(const FlickerFigures& f) {
  QByteArray b;
  // Fifteen ",0" fields first, before the named figures.
  for (int n = 2; n <= 16; ++n) b += ",0";
  for (const QByteArray* field :
       {&f.variation,     &f.bandHigh,     &f.bandLow, &f.presentState, &f.steadyLevel, &f.stateSeconds,
        &f.halfCycleHigh, &f.halfCycleLow, &f.dmax,    &f.dmaxVerdict,  &f.dtHighest,   &f.tmaxVerdict,
        &f.dtSeconds,     &f.tmax,         &f.dcUp,    &f.dcDown,       &f.dcLast,      &f.dcMax,
        &f.dcVerdict,     &f.dcAny,        &f.peakPu})
    b += ',' + *field;
  for (const QByteArray& level : f.classifier) b += ',' + level;
  // A ",0" field, then the running interval, the short-term values, the long-term value and ';'.
  b += ",0," + f.runningInterval;
  for (const QByteArray& pst : f.pst) b += ',' + pst;
  return b + ',' + f.plt + ';';
}

namespace {

// Odd orders ten times the even ones, each within its ratio limit of a 230 V supply.
int typicalCentivolts(int order) { return (order % 2 ? (order < 11 ? 400 : 200) : 40) / order; }

}  // namespace

std::array<QByteArray, SupplyCheck::kOrders> SupplyCheck::typicalVoltages() {
  std::array<QByteArray, kOrders> v;
  for (int n = 2; n <= 40; ++n) v[std::size_t(n - 2)] = fixed(typicalCentivolts(n), 2);
  return v;
}

std::array<QByteArray, SupplyCheck::kOrders> SupplyCheck::typicalRatios() {
  std::array<QByteArray, kOrders> r;
  // The ratio of each voltage to 230 V in thousandths: 133 gives lround(578.26) = 578, so "0.578".
  for (int n = 2; n <= 40; ++n) r[std::size_t(n - 2)] = fixed(std::lround(typicalCentivolts(n) * 1000.0 / 230.0), 3);
  return r;
}

QByteArray AnalyserSimulator::supplyCheckBlock(const SupplyCheck& c) {
  QByteArray b;
  // Fifteen table items in this order, each led by a comma; the tests index the decoded fields 0
  // to 14 in the same order.
  for (const QByteArray* item :
       {&c.voltageLow, &c.voltageHigh, &c.voltageDeviation, &c.voltageVerdict, &c.frequencyLow, &c.frequencyHigh,
        &c.frequencyDeviation, &c.frequencyVerdict, &c.crestPhaseLow, &c.crestPhaseHigh, &c.crestPhaseVerdict,
        &c.crestFactorLow, &c.crestFactorHigh, &c.crestFactorVerdict, &c.fundamentalVoltage})
    b += ',' + *item;
  b += ",S";
  for (const QByteArray& v : c.harmonicVoltages) b += ',' + v;
  b += ",F";
  for (const QByteArray& r : c.harmonicRatios) b += ',' + r;
  // The voltages follow "S" and the ratios "F", each as 39 comma-led values; the verdict string
  // follows "A", and ';' ends the block.
  return b + ",A," + c.harmonicVerdicts + ';';
}

}  // namespace sim
