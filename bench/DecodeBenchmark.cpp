// How far ahead of the serial line the program keeps up: recorded streams of status frames go
// through the framing and the reply decoding in port-sized reads. DecodeStream decodes a mix
// of voltage, current and harmonics blocks with a window that draws nothing; the drawing
// benchmarks also build the graph each block asks for, as the window would: the waveform on
// every voltage block (0 points, 1 joined), the histogram after every harmonics block, and the
// harmonics table refreshed and painted after every harmonics block.
// line_rate_multiple is the rate over the line's 11520 bytes a second.

#include "app/Resources.h"
#include "display/Graphs.h"
#include "display/HarmonicsTable.h"
#include "link/MeasurementModel.h"
#include "link/NullReplyHosts.h"
#include "link/ReplyFraming.h"
#include "link/ReplyProcessor.h"
#include "sim/AnalyserSimulator.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QApplication>
#include <QImage>
#include <QString>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
// readings.
QByteArray RecordedStream(std::initializer_list<char> blocks) {
  const std::vector<char> cycle(blocks);
  QByteArray s = AnalyserSimulator::firmwareReply(QStringLiteral("3.10"));
  for (int n = 0; n < kFrames; ++n) {
    const sim::StatusFields f = AnalyserSimulator::liveFields(std::uint64_t(n));
    switch (const char block = cycle[std::size_t(n) % cycle.size()]) {
      case 'V': s += AnalyserSimulator::statusFrame(f, block, AnalyserSimulator::voltageSamples()); break;
      case 'I': s += AnalyserSimulator::statusFrame(f, block, AnalyserSimulator::currentSamples()); break;
      default: s += AnalyserSimulator::statusFrame(f, block, AnalyserSimulator::harmonicsBlock()); break;
    }
  }
  return s;
}

// A window that draws the graphs and nothing else.
class DrawingHosts : public analyser::NullReplyHosts {
public:
  DrawingHosts(analyser::MeasurementModel& model, bool joinDots) : model_(model), joinDots_(joinDots) {}
  void DrawWaveformGraph() override { keep(display::DrawWaveformGraph(model_, joinDots_)); }
  void HarmonicsBlockDone() override { keep(display::DrawHarmonicsHistogram(model_, scale_)); }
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

// A window that shows the harmonics table and nothing else: every block repaints all its cells.
class TableHosts : public analyser::NullReplyHosts {
public:
  explicit TableHosts(const analyser::MeasurementModel& model)
      : tick_(QStringLiteral(":/marks/tick.bmp")), cross_(QStringLiteral(":/marks/cross.bmp")),
        fill_(QStringLiteral(":/marks/fill.bmp")), table_(&grid_, model, {tick_, cross_, fill_}),
        image_(544, 360, QImage::Format_RGB32) {
    grid_.resize(image_.size());
    table_.SetGeometry();
  }
  void HarmonicsBlockDone() override {
    table_.Refresh();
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

void RunStream(benchmark::State& state, const QByteArray& stream, analyser::MeasurementModel& model,
               analyser::NullReplyHosts& hosts) {
  analyser::ReplyProcessor processor(model, hosts.hosts(), [](const QByteArray&) {});
  analyser::ReplyFraming framing;
  int lines = 0;
  const std::function<void(const QByteArray&)> deliver = [&](const QByteArray& line) {
    ++lines;
    processor.ProcessAnalyserReply(line);
  };

  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    lines = 0;
    try {
      for (qsizetype at = 0; at < stream.size(); at += kReadSize) {
        const qsizetype end = std::min(stream.size(), at + kReadSize);
        for (qsizetype i = at; i < end; ++i) framing.StoreByte(std::uint8_t(stream[i]));
        framing.Drain(deliver);
      }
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
  if (elapsed.count() > 0)
    state.counters["line_rate_multiple"] = bytes / elapsed.count() / kLineBytesPerSecond;
}

analyser::MeasurementModel FreshModel() {
  analyser::MeasurementModel model;
  model.FillHarmonicTextsWithZero();
  return model;
}

void DecodeStream(benchmark::State& state) {
  const QByteArray stream = RecordedStream({'V', 'I', 'L'});
  analyser::MeasurementModel model = FreshModel();
  analyser::NullReplyHosts hosts;
  RunStream(state, stream, model, hosts);
}

void DrawWaveformStream(benchmark::State& state) {
  const QByteArray stream = RecordedStream({'V', 'I'});
  analyser::MeasurementModel model = FreshModel();
  DrawingHosts hosts(model, state.range(0) != 0);
  RunStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames / 2) state.SkipWithError("not every voltage block was drawn");
}

void DrawHistogramStream(benchmark::State& state) {
  const QByteArray stream = RecordedStream({'L'});
  analyser::MeasurementModel model = FreshModel();
  DrawingHosts hosts(model, false);
  RunStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames) state.SkipWithError("not every harmonics block was drawn");
}

void DrawTableStream(benchmark::State& state) {
  const QByteArray stream = RecordedStream({'L'});
  analyser::MeasurementModel model = FreshModel();
  TableHosts hosts(model);
  RunStream(state, stream, model, hosts);
  if (hosts.drawings != int(state.iterations()) * kFrames) state.SkipWithError("not every harmonics block was drawn");
}

}  // namespace

BENCHMARK(DecodeStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawWaveformStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawHistogramStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawTableStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// Text and the table need a GUI application; no window is shown.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  app::RegisterResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
