// The real program, started as a process with its port linked to the simulator.
#include "app/Resources.h"
#include "e2e/SimProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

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
  app::RegisterResources();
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
  app::RegisterResources();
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
