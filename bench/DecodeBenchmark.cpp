// How far ahead of the serial line the program keeps up: recorded streams of status frames go
// through the framing and the reply decoding in port-sized reads. decodeStream decodes a mix
// of voltage, current and harmonics blocks with a window that draws nothing; the drawing
// benchmarks also build the graph each block asks for, as the window would: the waveform on
// every voltage block (0 points, 1 joined), the histogram after every harmonics block, and the
// harmonics table refreshed and painted after every harmonics block.
// Every benchmark also writes the report rows that follow each harmonics block, as the window
// does. flickerStream follows a flicker test: after every block H the flicker lines of the
// screen and the report are built and both flicker grids filled, as the window does.
// line_rate_multiple is the rate over the line's 11520 bytes a second.
//
// --fixed-work=N skips the timed benchmarks and decodes the decodeStream/0 stream N times
// (with --changing after it, the decodeStream/1 stream; with --flicker, the flickerStream one),
// printing the bytes decoded and the blocks: under valgrind --tool=callgrind --instr-atstart=no
// only that work is counted, so the instructions divided by the bytes give instructions per
// byte, and divided by the blocks, instructions per block.

#include "analyser/MeasurementModel.h"
#include "analyser/NullReplyHosts.h"
#include "analyser/ReplyProcessor.h"
#include "app/Resources.h"
#include "display/FlickerTables.h"
#include "display/Graphs.h"
#include "display/HarmonicsTable.h"
#include "link/ReplyFraming.h"
#include "report/FlickerReport.h"
#include "report/HarmonicsReport.h"
#include "report/ReportModel.h"
#include "sim/AnalyserSimulator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTableView>
#include <QTableWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

using sim::AnalyserSimulator;

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 8N1: ten bits a byte
constexpr qsizetype kReadSize = 3000;
constexpr int kFrames = 1000;

// The firmware reply, then frames cycling through the given blocks with the simulator's live
// readings; with `changing`, the waveforms, every harmonic value and every flicker result change
// from frame to frame as well, as under the simulator's --changing.
QByteArray recordedStream(std::initializer_list<char> blocks, bool changing = false) {
  const std::vector<char> cycle(blocks);
  QByteArray s = AnalyserSimulator::firmwareReply(QStringLiteral("3.10"));
  for (int n = 0; n < kFrames; ++n) {
    const sim::StatusFields f = AnalyserSimulator::liveFields(std::uint64_t(n));
    const char block = cycle[std::size_t(n) % cycle.size()];
    QByteArray content = block == 'V'   ? AnalyserSimulator::voltageSamples()
                         : block == 'I' ? AnalyserSimulator::currentSamples()
                         : block == 'H' ? AnalyserSimulator::flickerBlock()
                                        : AnalyserSimulator::harmonicsBlock();
    if (changing) content = AnalyserSimulator::changedContent(block, content, std::uint64_t(n));
    s += AnalyserSimulator::statusFrame(f, block, content);
  }
  return s;
}

// A window that keeps the report up to date and draws nothing: the harmonic rows after each
// harmonics block and the Max THC line during a count-down, as the report session does.
class ReportHosts : public analyser::NullReplyHosts {
public:
  explicit ReportHosts(const analyser::MeasurementModel& model) : model_(model) { report_.ReportMeasurementStart = 30; }
  void updateMaxThcReportLine() override { report::writeMaxThcLine(model_, report_); }
  void harmonicsBlockDone(analyser::HarmonicsBlockData) override {
    report::writeHarmonicRows(model_, report_, twoHundredPercentRuleUsed_);
    benchmark::DoNotOptimize(report_.ReportLines[31].constData());
  }

private:
  const analyser::MeasurementModel& model_;
  report::ReportModel report_;
  bool twoHundredPercentRuleUsed_ = false;
};

// The report, and the graphs and nothing else.
class DrawingHosts : public ReportHosts {
public:
  DrawingHosts(analyser::MeasurementModel& model, bool joinDots)
      : ReportHosts(model), model_(model), joinDots_(joinDots) {}
  void DrawWaveformGraph() override { keep(display::DrawWaveformGraph(model_, joinDots_)); }
  void harmonicsBlockDone(analyser::HarmonicsBlockData data) override {
    ReportHosts::harmonicsBlockDone(data);
    keep(display::DrawHarmonicsHistogram(model_, scale_));
  }
  int drawings = 0;

private:
  void keep(QImage image) {
    benchmark::DoNotOptimize(image.constBits());
    graph_ = std::move(image);
    ++drawings;
  }
  analyser::MeasurementModel& model_;
  bool joinDots_;
  display::HistogramScale scale_;
  QImage graph_;
};

// The report, and the harmonics table: every block repaints all its cells.
class TableHosts : public ReportHosts {
public:
  explicit TableHosts(const analyser::MeasurementModel& model)
      : ReportHosts(model),
        tick_(QStringLiteral(":/marks/tick.bmp")),
        cross_(QStringLiteral(":/marks/cross.bmp")),
        fill_(QStringLiteral(":/marks/fill.bmp")),
        table_(&grid_, model, {tick_, cross_, fill_}),
        image_(544, 360, QImage::Format_RGB32) {
    grid_.resize(image_.size());
    table_.setGeometry();
  }
  void harmonicsBlockDone(analyser::HarmonicsBlockData data) override {
    ReportHosts::harmonicsBlockDone(data);
    table_.refresh();
    grid_.render(&image_);
    benchmark::DoNotOptimize(image_.constBits());
    ++drawings;
  }
  int drawings = 0;

private:
  QImage tick_, cross_, fill_;
  QTableView grid_;
  display::HarmonicsTable table_;
  QImage image_;
};

// A window following a flicker test with every result judged and the 2-hour test ticked, so
// that every flicker line and grid cell is written: after each block H the lines of the screen
// and the report, then both grids, as the window fills the one its view shows.
class FlickerHosts : public analyser::NullReplyHosts {
public:
  explicit FlickerHosts(const analyser::MeasurementModel& model) : model_(model), tables_(&grid2_, &grid3_) {
    tables_.setGeometry();
    tables_.writeHeadings();
    settings_.pltTest = true;
    settings_.dmaxLimit = QStringLiteral("4%");
    settings_.dcLimit = QStringLiteral("3.3");
    settings_.nominalVoltage = QStringLiteral("230");
    settings_.loadPower = QStringLiteral(" 905.0 ");
    settings_.loadPowerUnit = QStringLiteral("W");
    settings_.apparentPower = QStringLiteral("923.0");
    settings_.apparentPowerUnit = QStringLiteral("VA");
    settings_.powerFactor = QStringLiteral("0.978 ");
    settings_.crestFactor = QStringLiteral(" 1.699");
    report::BuildFlickerSummaryLines(model_, settings_.crestFactor, report_);
  }
  analyser::Standard measurementStandard() const override { return analyser::Standard::Flicker; }
  void flickerBlockStored() override {
    report::buildFlickerBlockLines(model_, settings_, report_);
    tables_.fillStringGrid2(report_.VoltageFluctuationScreenLines);
    tables_.fillStringGrid3(model_.FlickerFields, settings_.pltTest);
    benchmark::DoNotOptimize(report_.ReportLines[20].constData());
    ++blocks;
  }
  int blocks = 0;

private:
  const analyser::MeasurementModel& model_;
  report::FlickerSettings settings_;
  report::ReportModel report_;
  QTableWidget grid2_, grid3_;
  display::FlickerTables tables_;
};

// The stream through the framing and the decoding once, in port-sized reads; the number of
// lines handed over.
class StreamDecoder {
public:
  StreamDecoder(analyser::MeasurementModel& model, analyser::NullReplyHosts& hosts)
      : processor_(model, hosts.hosts(), hosts) {}

  int decode(const QByteArray& stream) {
    lines_ = 0;
    for (qsizetype at = 0; at < stream.size(); at += kReadSize) {
      const qsizetype end = std::min(stream.size(), at + kReadSize);
      framing_.storeBytes(stream.constData() + at, end - at);
      framing_.drain(deliver_);
    }
    return lines_;
  }

private:
  analyser::ReplyProcessor processor_;
  seriallink::ReplyFraming framing_;
  int lines_ = 0;
  const std::function<void(const QByteArray&)> deliver_ = [this](const QByteArray& line) {
    ++lines_;
    processor_.ProcessAnalyserReply(line);
  };
};

void runStream(benchmark::State& state, const QByteArray& stream, analyser::MeasurementModel& model,
               analyser::NullReplyHosts& hosts) {
  StreamDecoder decoder(model, hosts);
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop's turns, unread
    int lines = 0;
    try {
      lines = decoder.decode(stream);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    // A figure for a stream that was only partly decoded would flatter the decoder.
    if (lines != kFrames + 1) {
      state.SkipWithError("the framing did not hand over every recorded reply");
      break;
    }
  }

  // Taken by hand: a rate counter would print the plain multiple as a rate "per second".
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  const double bytes = double(state.iterations()) * double(stream.size());
  state.SetBytesProcessed(std::int64_t(bytes));
  if (elapsed.count() > 0) state.counters["line_rate_multiple"] = bytes / elapsed.count() / kLineBytesPerSecond;
}

analyser::MeasurementModel freshModel() {
  analyser::MeasurementModel model;
  model.fillHarmonicTextsWithZero();
  return model;
}

QByteArray decodeStreamBytes(bool changing) { return recordedStream({'V', 'I', 'L'}, changing); }

// Steady harmonics (the live readings in the status fields still change), then every reading
// changing.
void decodeStream(benchmark::State& state) {
  const QByteArray stream = decodeStreamBytes(state.range(0) != 0);
  analyser::MeasurementModel model = freshModel();
  ReportHosts hosts(model);
  runStream(state, stream, model, hosts);
}

QByteArray flickerStreamBytes() { return recordedStream({'H'}, true); }

// Every flicker result changing from block to block.
void flickerStream(benchmark::State& state) {
  const QByteArray stream = flickerStreamBytes();
  analyser::MeasurementModel model = freshModel();
  FlickerHosts hosts(model);
  runStream(state, stream, model, hosts);
  if (hosts.blocks != int(state.iterations()) * kFrames) state.SkipWithError("not every flicker block was stored");
}

// The fixed work for an instruction count: one pass to warm up, then `passes` counted ones.
int fixedWork(int passes, const QByteArray& stream, analyser::MeasurementModel& model,
              analyser::NullReplyHosts& hosts) {
  StreamDecoder decoder(model, hosts);
  decoder.decode(stream);
  int lines = 0;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < passes; ++i) lines += decoder.decode(stream);
  CALLGRIND_STOP_INSTRUMENTATION;
  if (lines != passes * (kFrames + 1)) {
    static_cast<void>(std::fprintf(stderr, "the framing did not hand over every recorded reply\n"));
    return 1;
  }
  std::printf("fixed_work_bytes %lld\n", static_cast<long long>(stream.size()) * passes);
  std::printf("fixed_work_blocks %d\n", kFrames * passes);
  return 0;
}

enum class FixedStream { Steady, Changing, Flicker };

int fixedWork(int passes, FixedStream kind) {
  analyser::MeasurementModel model = freshModel();
  if (kind == FixedStream::Flicker) {
    FlickerHosts hosts(model);
    return fixedWork(passes, flickerStreamBytes(), model, hosts);
  }
  ReportHosts hosts(model);
  return fixedWork(passes, decodeStreamBytes(kind == FixedStream::Changing), model, hosts);
}

// The value of --fixed-work=N, or 0 when not given.
int fixedWorkPasses(int argc, char** argv) {
  constexpr const char* kOption = "--fixed-work=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, std::strlen(kOption)) != 0) continue;
    const char* value = argv[i] + std::strlen(kOption);
    int passes = 0;
    const auto [end, ec] = std::from_chars(value, value + std::strlen(value), passes);
    return ec == std::errc() && *end == 0 && passes > 0 ? passes : -1;
  }
  return 0;
}

void drawWaveformStream(benchmark::State& state) {
  const QByteArray stream = recordedStream({'V', 'I'}, true);
  analyser::MeasurementModel model = freshModel();
  DrawingHosts hosts(model, state.range(0) != 0);
  runStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames / 2) state.SkipWithError("not every voltage block was drawn");
}

void drawHistogramStream(benchmark::State& state) {
  const QByteArray stream = recordedStream({'L'}, true);
  analyser::MeasurementModel model = freshModel();
  DrawingHosts hosts(model, false);
  runStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames) state.SkipWithError("not every harmonics block was drawn");
}

void drawTableStream(benchmark::State& state) {
  const QByteArray stream = recordedStream({'L'}, true);
  analyser::MeasurementModel model = freshModel();
  TableHosts hosts(model);
  runStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames) state.SkipWithError("not every harmonics block was drawn");
}

}  // namespace

BENCHMARK(decodeStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drawWaveformStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drawHistogramStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(drawTableStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(flickerStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// Text and the table need a GUI application; no window is shown.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::registerResources();
  if (const int passes = fixedWorkPasses(argc, argv); passes != 0) {
    const auto given = [&](const char* option) {
      return std::any_of(argv + 1, argv + argc, [option](const char* a) { return std::strcmp(a, option) == 0; });
    };
    const bool changing = given("--changing"), flicker = given("--flicker");
    if (passes > 0 && !(changing && flicker) && argc == (changing || flicker ? 3 : 2))
      return fixedWork(passes, flicker ? FixedStream::Flicker : changing ? FixedStream::Changing : FixedStream::Steady);
    static_cast<void>(std::fprintf(stderr, "usage: %s --fixed-work=PASSES [--changing | --flicker]\n", argv[0]));
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
