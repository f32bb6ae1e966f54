#pragma once
// Serves the analyser simulator on a pseudo-terminal, the way a USB serial adapter appears:
// the program opens the slave side by its path (or by a link to it) and talks to the engine.
// A single poll() loop carries the master side, control lines on stdin and the clock.

#include "sim/AnalyserSimulator.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <string>

namespace sim {

struct PtyOptions {
  std::string linkPath;  // empty: no link
  QString firmware = QStringLiteral("3.10");
  int intervalMs = 250;
  bool silent = false;
  std::int64_t hangupAfterMs = -1;  // negative: never
  bool logCommands = false;         // "CMD <command>" on stdout for each command received
  bool changing = false;            // waveforms, harmonic values and flicker results change every frame
  bool lineRate = false;            // frames back to back at the serial line's rate
};

class PtyServer {
public:
  explicit PtyServer(PtyOptions options);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Opens the pseudo-terminal in raw mode and makes the link; false with a message.
  bool start(std::string& error);
  const std::string& slavePath() const { return slavePath_; }
  // Serves until "quit", a hang-up or SIGTERM/SIGINT/SIGHUP; returns the exit status.
  int run();

  // SIGTERM, SIGINT and SIGHUP end run() cleanly; SIGPIPE is ignored.
  static void installSignalHandlers();

private:
  enum class Control { Continue, Quit, HangUp };

  std::int64_t elapsedMs() const;
  void queueOutput(const QByteArray& bytes);
  void flushOutput();
  void readMaster();
  void readStdin();
  void readPeerEvents();
  Control control(const QByteArray& line);
  void peerGone();
  void hangUp();
  void removeLink();

  PtyOptions opt_;
  AnalyserSimulator engine_;
  int master_ = -1;
  int slave_ = -1;
  int notify_ = -1;  // inotify on the slave: who has it open
  bool stdinOpen_ = true;
  int peerOpens_ = 0;
  bool linkMade_ = false;
  std::string slavePath_;
  QByteArray out_;
  QByteArray stdinLine_;
  Control pending_ = Control::Continue;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace sim
