/*
 * Puts the AnalyserSimulator engine behind a pseudo-terminal master, so a program opening the
 * slave path talks to it like a serial port. start() must succeed before run(): it opens the pty,
 * puts the slave in raw mode, adds an inotify watch and optional symlink. run() polls the master,
 * a signal self-pipe, inotify and stdin, and moves the engine's clock to wall time each pass.
 * Bytes read from the master go to engine_.receive; engine output lands in out_ through
 * queueOutput and is flushed as the master accepts it. Open/close counts on the slave decide
 * whether output is kept, and stdin lines inject faults or stop the loop.
 */
#include "sim/PtyServer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// Output waiting for a slow reader; beyond this whole chunks are dropped, never half lines.
constexpr qsizetype kMaxPending = 64 * 1024;
// A stdin remainder with no newline beyond this length is thrown away.
constexpr qsizetype kMaxControlLine = 1024;
// Caps injection counts at 16 MiB so int(count) never overflows.
constexpr long long kMaxInjection = 16 * 1024 * 1024;
// poll wakes at least once a second even when the engine has nothing due.
constexpr int kMaxPollMs = 1000;

// Self-pipe: the handler writes to [1], run() polls [0]; both stay -1 until installSignalHandlers
// succeeds.
int signalPipe[2] = {-1, -1};

// Only write() is called here; the pipe is non-blocking, so a full pipe loses the byte but never
// stalls the handler, and one pending byte already ends run().
void onStopSignal(int) {
  const char b = 1;
  [[maybe_unused]] auto n = ::write(signalPipe[1], &b, 1);
}

// Must be called straight after the failing call, before anything else can change errno.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

PtyServer::PtyServer(PtyOptions options) : opt_(std::move(options)) {
  engine_.setFirmwareVersion(opt_.firmware);
  engine_.setFrameInterval(opt_.intervalMs);
  engine_.setSilent(opt_.silent);
  engine_.setChangingReadings(opt_.changing);
  engine_.setLineRate(opt_.lineRate);
  // Every engine output, whether from advance() or receive(), goes straight into the queue and is
  // flushed at once if the master has room.
  engine_.output = [this](const QByteArray& bytes) { queueOutput(bytes); };
}

PtyServer::~PtyServer() {
  for (int fd : {notify_, slave_, master_})
    if (fd >= 0) ::close(fd);
  // Safe to call after hangUp(): removeLink clears linkMade_, so a second call does nothing.
  removeLink();
}

void PtyServer::installSignalHandlers() {
  // The pipe is made only once; if pipe2 fails no handler is installed and SIGPIPE stays at its
  // default.
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
    return;
  }
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
}

bool PtyServer::start(std::string& error) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) {
    error = systemError("posix_openpt");
    return false;
  }
  // The slave cannot be opened until grantpt and unlockpt have both run.
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error = systemError("grantpt/unlockpt");
    return false;
  }
  std::array<char, 256> name{};
  if (::ptsname_r(master_, name.data(), name.size()) != 0) {
    error = systemError("ptsname");
    return false;
  }
  slavePath_ = name.data();

  // Holding the slave keeps master reads from failing with EIO between the program's opens,
  // and lets raw mode be set before anyone else sees the device.
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    error = systemError("open slave");
    return false;
  }
  termios tio{};
  if (::tcgetattr(slave_, &tio) != 0) {
    error = systemError("tcgetattr");
    return false;
  }
  ::cfmakeraw(&tio);
  ::cfsetspeed(&tio, B115200);
  if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
    error = systemError("tcsetattr");
    return false;
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  // Opens and closes of the slave tell whether anyone listens; a serial line with nobody on
  // it loses what is sent, so nothing stale is waiting when the program opens the port.
  // Without inotify everything is sent and the kernel's queue holds it.
  notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // Without a watch notify_ stays -1, and queueOutput then sends regardless of listeners.
  if (notify_ >= 0 && ::inotify_add_watch(notify_, slavePath_.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    ::close(notify_);
    notify_ = -1;
  }

  if (!opt_.linkPath.empty()) {
    const char* link = opt_.linkPath.c_str();
    struct stat st {};
    if (::lstat(link, &st) == 0) {
      // A regular file or directory at the link path is never replaced; only an existing symlink
      // is.
      if (!S_ISLNK(st.st_mode)) {
        error = opt_.linkPath + " exists and is not a symbolic link";
        return false;
      }
      if (::unlink(link) != 0) {
        error = systemError("unlink old link");
        return false;
      }
    }
    if (::symlink(slavePath_.c_str(), link) != 0) {
      error = systemError("symlink");
      return false;
    }
    linkMade_ = true;
  }

  // F_GETFD fails on a closed stdin, which is then never polled.
  if (::fcntl(STDIN_FILENO, F_GETFD) < 0) stdinOpen_ = false;
  start_ = std::chrono::steady_clock::now();
  return true;
}

std::int64_t PtyServer::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

int PtyServer::run() {
  while (pending_ == Control::Continue) {
    const std::int64_t now = elapsedMs();
    if (opt_.hangupAfterMs >= 0 && now >= opt_.hangupAfterMs) {
      pending_ = Control::HangUp;
      break;
    }
    // Moves the engine forward by the wall time it lags, so frames that fell due during poll are
    // emitted now.
    engine_.advance(now - engine_.nowMs());

    std::int64_t timeout = std::min<std::int64_t>(engine_.msUntilDue(), kMaxPollMs);
    // E.g. msUntilDue 250, hangup at 5000, now 4900: timeout is 100. Negative values become 0
    // below.
    if (opt_.hangupAfterMs >= 0) timeout = std::min(timeout, opt_.hangupAfterMs - now);

    std::array<pollfd, 4> fds{};
    nfds_t n = 0;
    const nfds_t iMaster = n;
    // POLLOUT is asked for only while output waits, otherwise poll would return at once on every
    // pass.
    fds[n++] = {master_, short(POLLIN | (out_.isEmpty() ? 0 : POLLOUT)), 0};
    const nfds_t iSignal = n;
    fds[n++] = {signalPipe[0], POLLIN, 0};  // -1 before installSignalHandlers: poll skips it
    const nfds_t iNotify = n;
    fds[n++] = {notify_, POLLIN, 0};
    const nfds_t iStdin = n;
    fds[n++] = {stdinOpen_ ? STDIN_FILENO : -1, POLLIN, 0};

    if (::poll(fds.data(), n, int(std::max<std::int64_t>(0, timeout))) < 0) {
      if (errno == EINTR) continue;
      std::perror("velmora-sim: poll");
      return 1;
    }
    // A signal ends the loop with pending_ still Continue, so no hang-up follows and run returns
    // 0.
    if (fds[iSignal].revents) break;
    if (fds[iMaster].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      static_cast<void>(std::fputs("velmora-sim: pseudo-terminal failed\n", stderr));
      return 1;
    }
    if (fds[iMaster].revents & POLLIN) readMaster();
    if (fds[iMaster].revents & POLLOUT) flushOutput();
    if (fds[iNotify].revents) readPeerEvents();
    if (fds[iStdin].revents) readStdin();
  }
  // "quit" also returns 0 but leaves the pty open until destruction.
  if (pending_ == Control::HangUp) hangUp();
  return 0;
}

void PtyServer::queueOutput(const QByteArray& bytes) {
  if (notify_ >= 0 && peerOpens_ == 0) return;                              // nobody on the line
  // The cap drops the whole chunk: with 63000 bytes waiting, a 3000-byte frame (66000 > 65536) is
  // lost, yet an empty queue takes a chunk of any size.
  if (!out_.isEmpty() && out_.size() + bytes.size() > kMaxPending) return;  // reader too slow
  out_ += bytes;
  flushOutput();
}

void PtyServer::flushOutput() {
  while (!out_.isEmpty()) {
    const ssize_t n = ::write(master_, out_.constData(), size_t(out_.size()));
    if (n > 0) {
      // A partial write removes just the written prefix; the rest waits for POLLOUT.
      out_.remove(0, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // full (EAGAIN): poll tells when there is room again
  }
}

// Reads until the non-blocking master has nothing left; only the commands the engine appended
// during this receive are logged.
void PtyServer::readMaster() {
  std::array<char, 4096> buf{};
  for (;;) {
    const ssize_t n = ::read(master_, buf.data(), buf.size());
    if (n > 0) {
      const std::size_t before = engine_.commands().size();
      engine_.receive(QByteArray(buf.data(), qsizetype(n)));
      if (opt_.logCommands) {
        for (std::size_t i = before; i < engine_.commands().size(); ++i)
          static_cast<void>(std::printf("CMD %s\n", engine_.commands()[i].constData()));
        // A reader that is gone misses the log, never the analyser's replies.
        static_cast<void>(std::fflush(stdout));
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

void PtyServer::readPeerEvents() {
  // Aligned so each record can be viewed as an inotify_event; each record spans the header plus
  // len name bytes.
  alignas(inotify_event) std::array<char, 4096> buf{};
  for (;;) {
    const ssize_t n = ::read(notify_, buf.data(), buf.size());
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + at);
      at += ssize_t(sizeof(inotify_event) + ev->len);
      if (ev->mask & IN_OPEN) {
        // The first opener gets the slave's input queue flushed, dropping bytes written while
        // nobody listened.
        if (peerOpens_++ == 0) ::tcflush(slave_, TCIFLUSH);
      } else if (ev->mask & IN_CLOSE) {
        // Clamped at 0: closes of descriptors opened before the watch existed, such as slave_,
        // were never counted as opens.
        peerOpens_ = std::max(0, peerOpens_ - 1);
        if (peerOpens_ == 0) peerGone();
      } else if (ev->mask & IN_IGNORED) {
        ::close(notify_);  // watch gone: from now on send regardless
        notify_ = -1;
        return;
      }
    }
  }
}

// Discards queued output and unread slave input so the next opener starts with nothing stale.
void PtyServer::peerGone() {
  out_.clear();
  ::tcflush(slave_, TCIFLUSH);
}

void PtyServer::readStdin() {
  std::array<char, 4096> buf{};
  const ssize_t n = ::read(STDIN_FILENO, buf.data(), buf.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    stdinOpen_ = false;
    return;
  }  // EOF or error: serve on without controls
  stdinLine_.append(buf.data(), qsizetype(n));
  qsizetype nl;
  // After a control returns Quit or HangUp, the lines still buffered are left unprocessed.
  while (pending_ == Control::Continue && (nl = stdinLine_.indexOf('\n')) >= 0) {
    const QByteArray line = stdinLine_.left(nl);
    stdinLine_.remove(0, nl + 1);
    pending_ = control(line);
  }
  if (stdinLine_.size() > kMaxControlLine) stdinLine_.clear();
}

PtyServer::Control PtyServer::control(const QByteArray& line) {
  // split always yields at least one element, so words[0] exists even for an empty line.
  const QList<QByteArray> words = line.simplified().split(' ');
  const QByteArray& cmd = words[0];
  if (cmd.isEmpty()) return Control::Continue;
  const QByteArray arg = words.value(1);
  bool ok = false;
  const long long count = arg.toLongLong(&ok);
  // E.g. "stray 12" injects 12 bytes; "stray -1", "stray x" or a count above 16 MiB falls through
  // to the unknown-line message.
  const bool countOk = ok && count >= 0 && count <= kMaxInjection;

  if (cmd == "stray" && countOk) engine_.injectStrayBytes(int(count));
  else if (cmd == "unterminated") engine_.injectUnterminatedLine();
  else if (cmd == "long" && countOk) engine_.injectLongLine(int(count));
  else if (cmd == "high" && countOk) engine_.injectHighBytes(int(count));
  else if (cmd == "silent" && (arg == "on" || arg == "off")) engine_.setSilent(arg == "on");
  else if (cmd == "range" && arg.size() == 1) engine_.setAutoRange(arg[0]);
  else if (cmd == "manual" && (arg == "on" || arg == "off"))
    engine_.setManualSteps(arg == "on" ? AnalyserSimulator::typicalSteps() : std::vector<QByteArray>{});
  else if (cmd == "hangup") return Control::HangUp;
  else if (cmd == "quit") return Control::Quit;
  else static_cast<void>(std::fprintf(stderr, "velmora-sim: unknown control line: %s\n", line.constData()));
  return Control::Continue;
}

void PtyServer::hangUp() {
  // With every slave descriptor but the program's gone, closing the master hangs up its side.
  for (int* fd : {&slave_, &master_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  removeLink();
}

void PtyServer::removeLink() {
  if (!linkMade_) return;
  linkMade_ = false;
  std::array<char, 256> target{};
  // readlink does not terminate the string, hence size-1 and the length n.
  const ssize_t n = ::readlink(opt_.linkPath.c_str(), target.data(), target.size() - 1);
  // Only our own link: someone may have pointed the name elsewhere meanwhile.
  if (n > 0 && std::string(target.data(), size_t(n)) == slavePath_) ::unlink(opt_.linkPath.c_str());
}

}  // namespace sim
