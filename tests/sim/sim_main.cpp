// velmora-sim: the analyser simulator on a pseudo-terminal, for end-to-end tests and for
// trying the program without hardware. Prints "PTY <slave path>" once it is ready.

#include "sim/PtyServer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Printed to stdout for --help and to stderr after any usage error.
constexpr const char* kUsage =
    "usage: velmora-sim [--link PATH] [--firmware VERSION] [--interval-ms N] [--silent]\n"
    "                   [--hangup-after-ms N] [--log-commands] [--changing] [--line-rate]\n"
    "--log-commands prints \"CMD <command>\" for every command received.\n"
    "--changing moves the waveforms, harmonic values and flicker results on every frame, not only\n"
    "the readings;\n"
    "--line-rate sends frames back to back at the line rate instead of every --interval-ms.\n"
    "Control lines on stdin: stray N, unterminated, long N, high N, silent on, silent off,\n"
    "range C (the range the analyser picks by itself, 0..E), manual on|off (each timed test is\n"
    "a manual switching step with its own d(max), the unit switched off after it), hangup, quit.\n";

// Usage errors exit with status 2, apart from status 1 for a server that fails to start.
int usage(const char* problem) {
  if (problem) static_cast<void>(std::fprintf(stderr, "velmora-sim: %s\n", problem));
  static_cast<void>(std::fputs(kUsage, stderr));
  return 2;
}

bool readCount(const char* text, long long min, long long max, long long& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  // Rejects empty text, trailing characters, overflow (errno set) and values out of range. For
  // example, "20ms" fails because end stops at 'm', and "0" fails the minimum of 1 for
  // --interval-ms.
  if (errno || end == text || *end || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sim::PtyOptions opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Flags are matched before this check, so only options that take a value need a following
    // argument.
    const bool hasValue = i + 1 < argc;
    long long n = 0;
    if (a == "--silent") {
      opt.silent = true;
    } else if (a == "--log-commands") {
      opt.logCommands = true;
    } else if (a == "--changing") {
      opt.changing = true;
    } else if (a == "--line-rate") {
      opt.lineRate = true;
    } else if (a == "--help" || a == "-h") {
      return std::fputs(kUsage, stdout) < 0 ? 1 : 0;
    } else if (!hasValue) {
      return usage(("missing value or unknown option: " + a).c_str());
    } else if (a == "--link") {
      opt.linkPath = argv[++i];
    } else if (a == "--firmware") {
      opt.firmware = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--interval-ms") {
      if (!readCount(argv[++i], 1, 3600000, n)) return usage("--interval-ms wants 1 to 3600000");
      opt.intervalMs = int(n);
    } else if (a == "--hangup-after-ms") {
      // Up to 2^40 ms. Zero is accepted here, unlike for --interval-ms.
      if (!readCount(argv[++i], 0, 1LL << 40, n)) return usage("--hangup-after-ms wants a count of ms");
      opt.hangupAfterMs = n;
    } else {
      return usage(("unknown option: " + a).c_str());
    }
  }

  // Handlers go in before the server starts; TerminationSignalRemovesTheLink expects SIGTERM to
  // end with status 0 and the link removed.
  sim::PtyServer::installSignalHandlers();
  sim::PtyServer server(opt);
  std::string error;
  if (!server.start(error)) {
    static_cast<void>(std::fprintf(stderr, "velmora-sim: %s\n", error.c_str()));
    return 1;
  }
  // Whoever started the simulator learns the line's path from this line: without it, serving
  // is pointless.
  if (std::printf("PTY %s\n", server.slavePath().c_str()) < 0 || std::fflush(stdout) != 0) {
    static_cast<void>(std::fputs("velmora-sim: standard output failed\n", stderr));
    return 1;
  }
  // Whatever run returns becomes the exit status; the hang-up tests expect 0.
  return server.run();
}
