// Reply framing and decoding under arbitrary bytes from the serial line, with what the window
// builds from each block.
//
// Input: two control bytes, then the received stream. The control bytes set what the window
// answers and the test settings its report reads, the test progress the processor starts
// from, and whether waits inside the decoding let further data events in:
//   byte 1  bits 0-1  measurement standard: harmonics, flicker, none, harmonics
//           bit 2     test type Manual Switching (else Continuous)
//           bit 3     class D basis "Automatic"
//           bit 4     the firmware box is closed with OK
//           bit 5     a graph clear is pending
//           bit 6     a supply check is asked for at the test's end, and Hold is on
//           bit 7     waits (sends, message boxes) let further data events in
//   byte 2  bit 0     Voltage Fluctuations ticked
//           bit 1     Flicker ticked
//           bit 2     the 2-hour test ticked
//           bit 3     class C "<= 25W by Waveform"
//           bit 4     the harmonics view is "Table" from the start (the count-down chooses it too)
//           bit 5     class C basis "Automatic"
//           bits 6-7  nominal frequency: 50 Hz, 60 Hz, none chosen, none chosen
// The stream arrives in data events whose sizes come from a generator seeded by the input, so
// the same lines get split in many ways, and some events are larger than the ring.
//
// After each block the window's part is played (FuzzHost): the report rows after a count-down
// and a harmonics block, or the class C lines; the class C assessment of a block with phase
// data; the flicker lines of the screen and the report after a block H; the supply-quality
// lines and companions after a block Q; the records of a manual switching step, and the
// run's results in the report after its last. Every line built is checked.
//
// Every data event is guarded the way the program guards it: a std::exception ends the
// event (the rest of its bytes wait in the ring for the next one); anything else escaping
// is a fault and goes to libFuzzer as a crash.

#include "FuzzHost.h"
#include "analyser/MeasurementModel.h"
#include "analyser/ReplyFields.h"
#include "analyser/ReplyProcessor.h"
#include "link/ReplyFraming.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace {

using analyser::Standard;

std::uint64_t splitMix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The window's answers for an input, from its control bytes.
fuzz::Answers answersOf(std::uint8_t first, std::uint8_t second) {
  static constexpr Standard kStandards[4] = {Standard::Harmonics, Standard::Flicker, Standard::None,
                                             Standard::Harmonics};
  fuzz::Answers a;
  a.standard = kStandards[first & 3];
  a.manualSwitching = (first & 0x04) != 0;
  a.classDAutomatic = (first & 0x08) != 0;
  a.firmwareBoxOk = (first & 0x10) != 0;
  a.graphClearPending = (first & 0x20) != 0;
  a.voltageFluctuations = (second & 0x01) != 0;
  a.flicker = (second & 0x02) != 0;
  a.pltTest = (second & 0x04) != 0;
  a.classCByWaveform = (second & 0x08) != 0;
  a.tableView = (second & 0x10) != 0;
  a.classCAutomaticBasis = (second & 0x20) != 0;
  a.frequencyIndex = second >> 6;
  return a;
}

// One session serves every input: its objects are put back to their fresh state after each,
// and keep only their buffers, so an input costs what its bytes cost and not the set-up of a
// window's worth of models. The reply processor, which is small, is made afresh.
class Session {
public:
  Session() {
    host_.wait = [this] { wait(); };
  }

  void start(const std::uint8_t* data, std::size_t size) {
    control_ = data[0];
    stream_ = data + 2;
    size_ = size - 2;
    at_ = 0;
    seed_ = (std::uint64_t(control_) << 32) ^ (std::uint64_t(data[1]) << 40) ^ size;
    nesting_ = 0;
    host_.start(answersOf(control_, data[1]));
    // A fresh processor for each input, as for a fresh stream: it remembers the last harmonics
    // block to read the next one against, and a finding must reproduce from its own input.
    processor_.emplace(model_, host_.hosts(), host_);
    model_.Progress = {};
    model_.Progress.SupplyCheckRequested = (control_ & 0x40) != 0;
    model_.Progress.HoldActive = (control_ & 0x40) != 0;
    framing_.RxHead = framing_.RxTail = 0;
    framing_.RxLine.resize(0);
  }

  void run() {
    while (at_ < size_) event();
    // An event cut short by an error leaves bytes in the ring; later events drain them.
    while (framing_.RxHead != framing_.RxTail) event();
    // The texts go with the input, and the model and report the next input starts from are
    // put back here, once: what stays allocated between inputs is only the framing's buffers
    // and those fresh models, which libFuzzer's leak check then sees no growth of. The model
    // is a copy of one made once, so its texts share that one's and cost no allocation.
    host_.finish();
    model_ = fresh_;
  }

private:
  static constexpr int kMaxNesting = 3;

  // One data-available event: the next bytes into the ring, then the drain, under the
  // program's event boundary.
  void event() {
    const std::size_t n = std::min(nextChunkSize(), size_ - at_);
    (void)framing_.storeBytes(reinterpret_cast<const char*>(stream_ + at_), qsizetype(n));
    at_ += n;
    try {
      framing_.drain(deliver_);
    } catch (const std::exception&) {
      // Shown in the error box by the program; the decoding of this event ends here.
    }
  }

  // A send or a message box waits with the event loop running, so data can arrive inside
  // the decoding of a reply.
  void wait() {
    if ((control_ & 0x80) == 0 || nesting_ >= kMaxNesting || at_ >= size_) return;
    ++nesting_;
    event();
    --nesting_;
  }

  // Mostly small events, now and then one that overruns the ring.
  std::size_t nextChunkSize() {
    const std::uint64_t r = splitMix(seed_);
    const unsigned bits = unsigned(r % 14);  // up to 8192
    return 1 + std::size_t((r >> 8) % (std::uint64_t(1) << bits));
  }

  void deliver(const QByteArray& line) {
    checkLine(line);
    processor_->ProcessAnalyserReply(line);
  }

  // The framing's and the field splitter's promises about a line. A function of its own, so
  // an error thrown by the decoding finds no split of ours to clean up on its way out.
  static void checkLine(const QByteArray& line) {
    if (!line.startsWith('!') || !line.endsWith('\n')) fuzz::fault("line handed over without its '!' or line feed");
    if (line.size() > seriallink::ReplyFraming::kMaxLineLength + 1) fuzz::fault("line longer than the framing keeps");
    // The "!" opens field 1 whatever blanks or control characters surround the line. One split
    // serves every lookup, asked for out of order so the lazy split is driven both ways.
    const analyser::ReplyFields fields(line);
    if (!fields.raw(1).startsWith('!')) fuzz::fault("field 1 does not begin with '!'");
    const int count = fields.count();
    for (const int n : {37, 0, 2, 19, 36, 38, count, count + 1, 1000}) {
      const QByteArrayView f = fields.raw(n);
      if (n >= 1 && n <= count && (f.data() < line.constData() || f.data() + f.size() > line.constData() + line.size()))
        fuzz::fault("a field lies outside its line");
      if ((n < 1 || n > count) && !f.isEmpty()) fuzz::fault("a missing field is not empty");
    }
  }

  std::uint8_t control_ = 0;
  const std::uint8_t* stream_ = nullptr;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
  std::uint64_t seed_ = 0;
  int nesting_ = 0;

  // The model as the window starts it.
  const analyser::MeasurementModel fresh_ = [] {
    analyser::MeasurementModel model;
    model.fillHarmonicTextsWithZero();
    return model;
  }();
  analyser::MeasurementModel model_ = fresh_;
  fuzz::FuzzHost host_{model_};
  std::optional<analyser::ReplyProcessor> processor_;
  seriallink::ReplyFraming framing_;
  const std::function<void(const QByteArray&)> deliver_ = [this](const QByteArray& line) { deliver(line); };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static Session session;
  session.start(data, size);
  session.run();
  return 0;
}
