// The real program, started as a process with its port linked to the simulator.
#include "e2e/SimProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

QStringList commandsLogged(QProcess& sim) {
  QStringList cmds;
  while (sim.canReadLine()) {
    const QByteArray line = sim.readLine().trimmed();
    if (line.startsWith("CMD ")) cmds << QString::fromLatin1(line.mid(4));
  }
  return cmds;
}

}  // namespace

TEST(Program, OpensTheConfiguredPortAtStartUpAndSaysGoodbyeAtClose) {
  QTemporaryDir home;
  const QString settings = home.path() + "/config/Velmora";
  ASSERT_TRUE(QDir().mkpath(settings));
  {
    QFile ini(settings + "/KR5800.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Data]\r\ncomport=5\r\nreportno=7\r\n");
  }
  testing_support::SimProcess sim;
  ASSERT_TRUE(sim.start(settings + "/COM5", {"--log-commands"}));

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(VELMORA_PROGRAM_PATH), {});
  ASSERT_TRUE(program.waitForStarted(5000));

  QStringList cmds;
  QElapsedTimer clock;
  clock.start();
  while (cmds.size() < 4 && clock.elapsed() < 10000) {
    sim.process().waitForReadyRead(200);
    cmds += commandsLogged(sim.process());
  }
  EXPECT_EQ(cmds, (QStringList{"R:R;", "R:W;", "R:R;", "H:1;"}));

  // Let the program take in the analyser's first replies: only a responding analyser is told
  // goodbye. (A slow machine needs a moment; the simulator streams every 250 ms.)
  clock.restart();
  while (clock.elapsed() < 2500) sim.process().waitForReadyRead(100);
  cmds += commandsLogged(sim.process());
  ASSERT_EQ(cmds.size(), 4) << cmds.join(' ').toStdString();

  // A terminate request closes the window as its close box does.
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  clock.restart();
  while (cmds.size() < 6 && clock.elapsed() < 5000) {
    sim.process().waitForReadyRead(200);
    cmds += commandsLogged(sim.process());
  }
  EXPECT_EQ(cmds.mid(4), (QStringList{"T:F;", "M:L;"}));

  QFile ini(settings + "/KR5800.INI");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(),
            QByteArray("[Data]\r\ncomport=5\r\nreportno=7\r\nfontsize=10\r\nfontcolor=0\r\nfontname=Lucida Console\r\n"));
  for (const char* mark : {"tick.bmp", "cross.bmp", "fill.bmp"})
    EXPECT_TRUE(QFile::exists(settings + "/" + mark)) << mark << " seeded into the settings folder";
}
