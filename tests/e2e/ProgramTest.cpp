// The real program, started as a process with its port linked to the simulator.
#include "app/Resources.h"
#include "e2e/SimProcess.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QStringList commandsLogged(QProcess& sim) {
  QStringList cmds;
  while (sim.canReadLine()) {
    const QByteArray line = sim.readLine().trimmed();
    if (line.startsWith("CMD ")) cmds << QString::fromLatin1(line.mid(4));
  }
  return cmds;
}

QProcessEnvironment programEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

}  // namespace

// A termination signal ends the program wherever it finds it: with the splash still up
// before start-up, or in the middle of start-up's command sequences.
class TerminatedProgram : public ::testing::TestWithParam<int> {};

TEST_P(TerminatedProgram, ExitsAndSaysNothingAfterItsGoodbye) {
  QTemporaryDir home;
  const QString settings = home.path() + "/config/Velmora";
  ASSERT_TRUE(QDir().mkpath(settings));
  app::registerResources();
  ASSERT_TRUE(QFile::copy(":/settings/Default.KRC", settings + "/Startup.KRC"));
  QFile::setPermissions(settings + "/Startup.KRC", QFile::ReadOwner | QFile::WriteOwner);
  testing_support::SimProcess sim;
  ASSERT_TRUE(sim.start(settings + "/COM1", {"--log-commands"}));

  QProcess program;
  program.setProcessEnvironment(programEnvironment(home.path()));
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(VELMORA_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));
  QElapsedTimer clock;
  clock.start();
  QStringList cmds;
  const auto waitFor = [&](const std::function<bool()>& done, int ms) {
    clock.restart();
    while (!done() && clock.elapsed() < ms) {
      sim.process().waitForReadyRead(20);
      cmds << commandsLogged(sim.process());
    }
  };
  // A busy machine (or a sanitizer build) may take seconds to reach main: the time is counted
  // from the moment the program has put its pictures into the settings folder, which it does
  // after it has begun to catch the signal.
  waitFor([&] { return QFile::exists(settings + "/tick.bmp"); }, 30000);
  waitFor([] { return false; }, GetParam());
  const bool duringStartUp = GetParam() >= 2000;
  if (duringStartUp) {
    // Until the analyser has answered, the program has nobody to say goodbye to: the signal
    // meant for the middle of start-up waits for the first command and a moment for its reply.
    waitFor([&] { return !cmds.isEmpty(); }, 20000);
    waitFor([] { return false; }, 1500);
  }
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000)) << "still running after SIGTERM";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  clock.restart();
  while (clock.elapsed() < 1000) sim.process().waitForReadyRead(100);
  cmds << commandsLogged(sim.process());
  const qsizetype goodbye = cmds.indexOf("T:F;");
  if (goodbye >= 0) {
    EXPECT_EQ(cmds.mid(goodbye), (QStringList{"T:F;", "M:L;"})) << cmds.join(' ').toStdString();
  }
  if (!duringStartUp) {
    EXPECT_TRUE(cmds.isEmpty()) << "nothing before start-up: " << cmds.join(' ').toStdString();
  } else {
    EXPECT_GE(goodbye, 0) << cmds.join(' ').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(AfterMilliseconds, TerminatedProgram, ::testing::Values(500, 3000));

TEST(Program, OpensTheConfiguredPortAtStartUpAndSaysGoodbyeAtClose) {
  QTemporaryDir home;
  const QString settings = home.path() + "/config/Velmora";
  ASSERT_TRUE(QDir().mkpath(settings));
  {
    QFile ini(settings + "/KR5800.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Data]\r\ncomport=5\r\nreportno=7\r\n");
  }
  // A startup configuration, so the first start has no read error to report.
  app::registerResources();
  ASSERT_TRUE(QFile::copy(":/settings/Default.KRC", settings + "/Startup.KRC"));
  QFile::setPermissions(settings + "/Startup.KRC", QFile::ReadOwner | QFile::WriteOwner);
  testing_support::SimProcess sim;
  ASSERT_TRUE(sim.start(settings + "/COM5", {"--log-commands"}));

  QProcess program;
  program.setProcessEnvironment(programEnvironment(home.path()));
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(VELMORA_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));

  QStringList cmds;
  QElapsedTimer clock;
  clock.start();
  while (!cmds.contains("H:1;") && clock.elapsed() < 10000) {
    sim.process().waitForReadyRead(200);
    cmds += commandsLogged(sim.process());
  }
  // The opening of the port, then (after the startup configuration's commands) the end of
  // start-up.
  ASSERT_GE(cmds.size(), 4);
  EXPECT_EQ(cmds.mid(0, 2), (QStringList{"R:R;", "R:W;"}));
  const qsizetype hello = cmds.indexOf("H:1;");
  ASSERT_GT(hello, 2);
  EXPECT_EQ(cmds[hello - 1], QString("R:R;"));

  // Let the program take in the analyser's first replies: only a responding analyser is told
  // goodbye. (A slow machine needs a moment; the simulator streams every 250 ms.)
  clock.restart();
  while (clock.elapsed() < 2500) sim.process().waitForReadyRead(100);
  cmds += commandsLogged(sim.process());
  // The startup configuration selects harmonics; its mode reset sends the settings.
  EXPECT_TRUE(cmds.contains("K:A;")) << cmds.join(' ').toStdString();
  const qsizetype beforeClose = cmds.size();

  // A terminate request closes the window as its close box does.
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  clock.restart();
  while (cmds.size() < beforeClose + 2 && clock.elapsed() < 5000) {
    sim.process().waitForReadyRead(200);
    cmds += commandsLogged(sim.process());
  }
  EXPECT_EQ(cmds.mid(beforeClose), (QStringList{"T:F;", "M:L;"}));

  QFile ini(settings + "/KR5800.INI");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      ini.readAll(),
      QByteArray("[Data]\r\ncomport=5\r\nreportno=7\r\nfontsize=10\r\nfontcolor=0\r\nfontname=Lucida Console\r\n"));
  for (const char* mark : {"tick.bmp", "cross.bmp", "fill.bmp"})
    EXPECT_TRUE(QFile::exists(settings + "/" + mark)) << mark << " seeded into the settings folder";
}

namespace {

// An X server of the test's own, on a free display, which the test may end.
class XServer {
public:
  static QString program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }
  bool start() {
    // The server chooses a free display and writes its number once it takes clients.
    process_.start(program(), {"-displayfd", "1", "-nolisten", "tcp", "-ac", "-screen", "0", "1280x800x24"});
    QElapsedTimer clock;
    clock.start();
    while (!process_.canReadLine() && clock.elapsed() < 10000) process_.waitForReadyRead(100);
    display_ = ":" + QString::fromLatin1(process_.readLine().trimmed());
    return display_.size() > 1;
  }
  const QString& display() const { return display_; }
  void end() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  ~XServer() {
    if (process_.state() != QProcess::NotRunning) process_.kill();
    process_.waitForFinished(5000);
  }

private:
  QProcess process_;
  QString display_;
};

// A client of that server that does to the program's window what another program might.
class XClient {
public:
  explicit XClient(const QString& display) : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {}
  ~XClient() { xcb_disconnect(connection_); }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool connected() const { return xcb_connection_has_error(connection_) == 0; }

  // The top-level window whose title holds `title`; none (0) while there is no such window.
  xcb_window_t windowTitled(const QByteArray& title) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
    if (!tree) return 0;
    const xcb_window_t* windows = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      const Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
          connection_,
          xcb_get_property(connection_, 0, windows[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
      if (name && QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()))
                      .contains(title))
        return windows[i];
    }
    return 0;
  }
  // As a window manager or a tool might: the window goes, the program's connection stays.
  void destroyWindow(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    sync();
  }
  // As xkill does: the server drops the connection of the window's program.
  void killClientOf(xcb_window_t window) {
    xcb_kill_client(connection_, window);
    sync();
  }

private:
  struct Free {
    void operator()(void* reply) const { std::free(reply); }
  };
  template <typename T>
  using Reply = std::unique_ptr<T, Free>;
  // Returns once the server has carried out every request before it.
  void sync() {
    const Reply<xcb_get_input_focus_reply_t> done(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  xcb_connection_t* connection_;
};

enum class Ending { ServerGone, ConnectionKilled, WindowDestroyed };

struct DesktopEnd {
  const char* name;
  Ending ending;
  bool fullDisk;  // no file can be written: the settings save fails
  int exitCode;   // a broken connection ends the process through Qt's exit(1)
};

void PrintTo(const DesktopEnd& c, std::ostream* os) { *os << c.name; }

}  // namespace

// The desktop going away under the program (a log-out that takes the X server down, xkill of
// the window, the window destroyed by another client) closes it as any other close: settings
// saved, or their failure told on standard error, since nobody is left to click a box; a
// goodbye the analyser hears last; and the process ends.
class DesktopGoesAway : public ::testing::TestWithParam<DesktopEnd> {};

TEST_P(DesktopGoesAway, ClosesAsAnyCloseDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the X keyboard library trips AddressSanitizer on its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the X keyboard library trips AddressSanitizer on its own";
#endif
#endif
  if (XServer::program().isEmpty()) GTEST_SKIP() << "no Xvfb on this machine";
  const DesktopEnd& c = GetParam();
  QTemporaryDir home;
  const QString settings = home.path() + "/config/Velmora";
  ASSERT_TRUE(QDir().mkpath(settings));
  const QByteArray settingsBefore("[Data]\r\ncomport=5\r\nreportno=7\r\n");
  {
    QFile ini(settings + "/KR5800.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(settingsBefore);
  }
  // Everything the program would copy into its folder at start is there already, so on a
  // full disk the first write is the close's save.
  app::registerResources();
  ASSERT_TRUE(QFile::copy(":/settings/Default.KRC", settings + "/Startup.KRC"));
  ASSERT_TRUE(QFile::copy(":/settings/Default.KRC", settings + "/Default.KRC"));
  for (const char* mark : {"tick.bmp", "cross.bmp", "fill.bmp"})
    ASSERT_TRUE(QFile::copy(QString(":/marks/") + mark, settings + "/" + mark));
  for (const QFileInfo& file : QDir(settings).entryInfoList(QDir::Files))
    QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::WriteOwner);
  testing_support::SimProcess sim;
  ASSERT_TRUE(sim.start(settings + "/COM5", {"--log-commands"}));
  XServer server;
  ASSERT_TRUE(server.start());

  QProcess program;
  QProcessEnvironment env = programEnvironment(home.path());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", server.display());
  program.setProcessEnvironment(env);
  // A write past the file size limit fails instead of ending the program (were the signal
  // not ignored, the program's end by it fails the test).
  if (c.fullDisk) program.setChildProcessModifier([] { static_cast<void>(::signal(SIGXFSZ, SIG_IGN)); });
  program.start(QStringLiteral(VELMORA_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));

  QStringList cmds;
  QElapsedTimer clock;
  const auto collect = [&](const std::function<bool()>& done, int ms) {
    clock.restart();
    while (!done() && clock.elapsed() < ms) {
      sim.process().waitForReadyRead(100);
      cmds += commandsLogged(sim.process());
    }
  };
  // Start-up is over and the analyser's replies are in: a responding analyser is told goodbye.
  collect([&] { return cmds.contains("H:1;"); }, 30000);
  ASSERT_TRUE(cmds.contains("H:1;")) << cmds.join(' ').toStdString();
  collect([] { return false; }, 2500);
  XClient desktop(server.display());
  ASSERT_TRUE(desktop.connected());
  xcb_window_t window = 0;
  clock.restart();
  while ((window = desktop.windowTitled("HARMONICS ANALYSER")) == 0 && clock.elapsed() < 10000)
    program.waitForFinished(100);
  ASSERT_NE(window, 0u) << "no main window on " << server.display().toStdString();

  // The disk fills only now: opening the port takes a lock file.
  const rlimit full{0, RLIM_INFINITY};
  if (c.fullDisk) {
    ASSERT_EQ(::prlimit(pid_t(program.processId()), RLIMIT_FSIZE, &full, nullptr), 0);
  }

  cmds += commandsLogged(sim.process());
  const qsizetype beforeClose = cmds.size();
  switch (c.ending) {
    case Ending::ServerGone: server.end(); break;
    case Ending::ConnectionKilled: desktop.killClientOf(window); break;
    case Ending::WindowDestroyed: desktop.destroyWindow(window); break;
  }
  ASSERT_TRUE(program.waitForFinished(15000)) << "still running";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), c.exitCode);
  collect([&] { return cmds.size() >= beforeClose + 2; }, 5000);
  collect([] { return false; }, 500);
  EXPECT_EQ(cmds.mid(beforeClose), (QStringList{"T:F;", "M:L;"})) << cmds.join(' ').toStdString();

  const QStringList errors = QString::fromLocal8Bit(program.readAllStandardError()).split('\n');
  const QStringList failures = errors.filter(QStringLiteral("Unable to write"));
  const QByteArray settingsAfter = testing_support::readFile(settings + "/KR5800.INI");
  if (c.fullDisk) {
    EXPECT_EQ(settingsAfter, settingsBefore);
    ASSERT_EQ(failures.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith("Unable to write to \"" + settings + "/KR5800.INI\": "))
        << failures[0].toStdString();
  } else {
    EXPECT_EQ(settingsAfter, QByteArray("[Data]\r\ncomport=5\r\nreportno=7\r\nfontsize=10\r\nfontcolor=0\r\n"
                                        "fontname=Lucida Console\r\n"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, DesktopGoesAway,
                         ::testing::Values(DesktopEnd{"ServerGone", Ending::ServerGone, false, 1},
                                           DesktopEnd{"ConnectionKilled", Ending::ConnectionKilled, false, 1},
                                           DesktopEnd{"WindowDestroyed", Ending::WindowDestroyed, false, 0},
                                           DesktopEnd{"ServerGoneOnAFullDisk", Ending::ServerGone, true, 1},
                                           DesktopEnd{"WindowDestroyedOnAFullDisk", Ending::WindowDestroyed, true, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
