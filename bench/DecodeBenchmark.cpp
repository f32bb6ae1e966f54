// How far ahead of the serial line the framing and the reply decoding run: a recorded
// stream of status frames goes through both in port-sized reads, with a window that draws
// nothing. line_rate_multiple is the decoding rate over the line's 11520 bytes a second.

#include "link/MeasurementModel.h"
#include "link/NullReplyHosts.h"
#include "link/ReplyFraming.h"
#include "link/ReplyProcessor.h"
#include "sim/AnalyserSimulator.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>

namespace {

using sim::AnalyserSimulator;

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 8N1: ten bits a byte
constexpr qsizetype kReadSize = 3000;
constexpr int kFrames = 1000;

// The firmware reply, then frames cycling through the voltage, current and harmonics
// blocks with the simulator's live readings.
QByteArray RecordedStream() {
  QByteArray s = AnalyserSimulator::firmwareReply(QStringLiteral("3.10"));
  for (int n = 0; n < kFrames; ++n) {
    const sim::StatusFields f = AnalyserSimulator::liveFields(std::uint64_t(n));
    switch (n % 3) {
      case 0: s += AnalyserSimulator::statusFrame(f, 'V', AnalyserSimulator::voltageSamples()); break;
      case 1: s += AnalyserSimulator::statusFrame(f, 'I', AnalyserSimulator::currentSamples()); break;
      default: s += AnalyserSimulator::statusFrame(f, 'L', AnalyserSimulator::harmonicsBlock()); break;
    }
  }
  return s;
}

void DecodeStream(benchmark::State& state) {
  const QByteArray stream = RecordedStream();
  analyser::MeasurementModel model;
  model.FillHarmonicTextsWithZero();
  analyser::NullReplyHosts hosts;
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

}  // namespace

BENCHMARK(DecodeStream)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
