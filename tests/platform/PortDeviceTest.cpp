/*
 * Tests how a port number becomes a device path and whether that device can be opened now.
 * devicePathForPort prefers a COMn link in the given folder, even a dangling one, and otherwise
 * maps port n to /dev/ttyS(n-1). probeDevice fails for missing paths and for a file that another
 * descriptor holds under an exclusive flock.
 */
#include "platform/PortDevice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using platform::devicePathForPort;
using platform::probeDevice;

TEST(PortDevice, PortNumberNamesTheLinkInTheSettingsFolderOrABuiltInPort) {
  QTemporaryDir dir;
  QFile::link("/dev/null", dir.path() + "/COM3");
  QFile::link(dir.path() + "/nowhere", dir.path() + "/COM4");  // dangling
  EXPECT_EQ(devicePathForPort(dir.path(), 3), dir.path() + "/COM3");
  EXPECT_EQ(devicePathForPort(dir.path(), 4), dir.path() + "/COM4") << "a dangling link still names the port";
  EXPECT_EQ(devicePathForPort(dir.path(), 1), QString("/dev/ttyS0"));
  EXPECT_EQ(devicePathForPort(dir.path(), 255), QString("/dev/ttyS254"));
  // Port 0 has no built-in device and gives an empty path.
  EXPECT_TRUE(devicePathForPort(dir.path(), 0).isEmpty());
}

TEST(PortDevice, ProbeNeedsAnExistingDeviceNobodyHolds) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/dev";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(probeDevice(file));
  EXPECT_FALSE(probeDevice(dir.path() + "/missing"));
  EXPECT_FALSE(probeDevice(dir.path() + "/COM4"));
  EXPECT_FALSE(probeDevice(QString()));

  const int holder = ::open(QFile::encodeName(file).constData(), O_RDWR);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(probeDevice(file)) << "another program holds it";
  ::close(holder);
  EXPECT_TRUE(probeDevice(file));
}
