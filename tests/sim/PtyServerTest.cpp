// velmora-sim as the end-to-end tests use it: a child process serving a pseudo-terminal.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// environ is the parent's own environment, handed unchanged to the spawned simulator at
// posix_spawn.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads what arrives on fd within the time given; stops early once `enough` holds.
// hungUp is set when the other side went away.
QByteArray readFor(int fd, std::chrono::milliseconds within, bool* hungUp = nullptr,
                   const std::function<bool(const QByteArray&)>& enough = {}) {
  // Bytes are appended across reads, so the `enough` test sees everything received so far and
  // still matches a marker split over two reads.
  QByteArray got;
  const auto end = std::chrono::steady_clock::now() + within;
  for (;;) {
    // The time left is worked out again on every pass, so a poll that times out or is interrupted
    // ends the loop at the deadline instead of waiting the full time again.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // End of file and any read error other than an interrupted call both count as the other side
    // being gone.
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      if (hungUp) *hungUp = true;
      break;
    }
    got.append(buf, n);
    if (enough && enough(got)) break;
  }
  return got;
}

class SimProcess {
public:
  // Spawns the simulator with its stdin and stdout on pipes, then waits up to five seconds for the
  // "PTY <path>" line the simulator prints once it is ready.
  explicit SimProcess(std::vector<std::string> args) {
    int in[2], out[2];
    // With O_CLOEXEC the child keeps only the two ends copied by dup2, because those copies lose
    // the flag. If the child also held the write end of its own stdin, closeStdin would never give
    // it end of input.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    // argv[0] is the program path. argv points into args, so args must outlive the posix_spawn
    // call.
    args.insert(args.begin(), VELMORA_SIM_PATH);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn reports failure through its return value. pid_ then becomes -1, so the
    // destructor kills nothing.
    if (posix_spawn(&pid_, VELMORA_SIM_PATH, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    // The parent closes the child's ends first, so that reading stdout_ reaches end of file once
    // the child exits. When no child started, this happens at once and pty_ stays empty.
    stdin_ = in[1];
    stdout_ = out[0];
    const QByteArray line = readFor(stdout_, 5s, nullptr, [](const QByteArray& b) { return b.contains('\n'); });
    // A child that fails to start prints no PTY line, so pty_ stays empty;
    // RefusesToReplaceARegularFile relies on this.
    if (line.startsWith("PTY ") && line.endsWith('\n')) pty_ = line.mid(4).trimmed().toStdString();
  }
  ~SimProcess() {
    closeStdin();
    if (stdout_ >= 0) ::close(stdout_);
    // exited_ is set once waitExit has reaped the child; after that the pid may belong to another
    // process and must not be killed.
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  const std::string& pty() const { return pty_; }
  pid_t pid() const { return pid_; }
  // ASSERT_EQ here leaves only this helper on failure; the calling test goes on.
  void control(const std::string& line) { ASSERT_EQ(::write(stdin_, line.data(), line.size()), ssize_t(line.size())); }
  void closeStdin() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }
  // The exit status, or -1 when the process is still running after the wait.
  int waitExit(std::chrono::milliseconds within) {
    // Polls waitpid with WNOHANG every 10 ms. A child killed by a signal reports 128 plus its
    // number, for example SIGKILL (9) gives 137.
    const auto end = std::chrono::steady_clock::now() + within;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

private:
  pid_t pid_ = -1;
  // Write end of the child's stdin, where control lines go; -1 once closed.
  int stdin_ = -1;
  // Read end of the child's stdout, kept open until destruction.
  int stdout_ = -1;
  bool exited_ = false;
  std::string pty_;
};

class PtyProgram : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is named after the process id, so test processes running side by side do not
    // share it; TearDown removes it after each test.
    dir_ = fs::temp_directory_path() / ("velmora-sim-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    link_ = (dir_ / "COM1").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
  int openPort(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC); }

  fs::path dir_;
  std::string link_;
};

TEST_F(PtyProgram, AnswersTheFirmwareRequestThroughItsLink) {
  fs::create_symlink("/nonexistent/old-device", link_);  // a stale link is replaced
  // A new frame every 20 ms.
  SimProcess sim({"--link", link_, "--firmware", "3.25", "--interval-ms", "20"});
  ASSERT_FALSE(sim.pty().empty());
  // The link must now point at the pseudo-terminal the simulator reported.
  EXPECT_EQ(fs::read_symlink(link_).string(), sim.pty());
  sim.closeStdin();  // serves on without controls

  // Frames sent while nobody had the port open are gone, as on a real line.
  std::this_thread::sleep_for(500ms);
  const int fd = openPort(link_);
  ASSERT_GE(fd, 0);
  // At one frame per 20 ms, the 500 ms wait would have queued about 25 lines. Fewer than 10 in the
  // first 100 ms allows roughly 5 fresh frames but no backlog.
  EXPECT_LT(readFor(fd, 100ms).count('\n'), 10);

  // Raw mode: the command goes through without a line end and nothing is echoed.
  ASSERT_EQ(::write(fd, "R:R;", 4), 4);
  // The reply carries the version given with --firmware.
  const QByteArray got = readFor(fd, 3s, nullptr, [](const QByteArray& b) { return b.contains("!r,3.25\r\n"); });
  EXPECT_TRUE(got.contains("!r,3.25\r\n"));
  EXPECT_FALSE(got.contains("R:R;"));
  ::close(fd);
}

TEST_F(PtyProgram, ControlLinesReachTheLine) {
  // With --silent no frames are sent until "silent off" arrives on the control pipe.
  SimProcess sim({"--interval-ms", "20", "--silent"});
  const int fd = openPort(sim.pty());
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(readFor(fd, 200ms).isEmpty()) << "started silent";

  // "high 32" makes the simulator send 32 bytes, each at or above 0x80, which the next lines
  // check.
  sim.control("high 32\n");
  const QByteArray high = readFor(fd, 2s, nullptr, [](const QByteArray& b) { return b.size() >= 32; });
  EXPECT_EQ(high.size(), 32);
  EXPECT_TRUE(std::all_of(high.begin(), high.end(), [](char c) { return std::uint8_t(c) >= 0x80; }));

  sim.control("silent off\n");
  // Once frames resume, the first full read starts with the '!' of a frame.
  EXPECT_TRUE(readFor(fd, 2s, nullptr, [](const QByteArray& b) { return b.contains("\r\n"); }).startsWith("!"));
  ::close(fd);
}

TEST_F(PtyProgram, HangUpReachesTheProgramAndRemovesTheLink) {
  // Two ways of hanging up: a "hangup" control line, or a timer of 300 ms set by
  // --hangup-after-ms.
  const struct {
    const char* name;
    std::vector<std::string> extraArgs;
    const char* control;
  } cases[] = {
      {"control line", {}, "hangup\n"},
      {"timer", {"--hangup-after-ms", "300"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"--link", link_, "--interval-ms", "20"};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    SimProcess sim(args);
    const int fd = openPort(link_);
    ASSERT_GE(fd, 0);
    if (c.control) sim.control(c.control);
    bool hungUp = false;
    // Reads until the hang-up shows on the port or 3 s pass.
    readFor(fd, 3s, &hungUp);
    EXPECT_TRUE(hungUp);
    // After either kind of hang-up the simulator exits with status 0 and has removed its link.
    EXPECT_EQ(sim.waitExit(3s), 0);
    EXPECT_FALSE(fs::is_symlink(link_));
    ::close(fd);
  }
}

// The simulator's signal handlers turn SIGTERM into a normal exit with status 0 and remove the
// link.
TEST_F(PtyProgram, TerminationSignalRemovesTheLink) {
  SimProcess sim({"--link", link_});
  ASSERT_TRUE(fs::is_symlink(link_));
  ::kill(sim.pid(), SIGTERM);
  EXPECT_EQ(sim.waitExit(3s), 0);
  EXPECT_FALSE(fs::is_symlink(link_));
}

// A regular file at the link path makes the simulator fail to start: status 1, no PTY line, and
// the file's content left as it was.
TEST_F(PtyProgram, RefusesToReplaceARegularFile) {
  std::ofstream(link_) << "keep me";
  SimProcess sim({"--link", link_});
  EXPECT_TRUE(sim.pty().empty());
  EXPECT_EQ(sim.waitExit(3s), 1);
  std::ifstream in(link_);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
}

}  // namespace
