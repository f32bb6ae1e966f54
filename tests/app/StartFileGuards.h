#pragma once
// Guards for tests that put a FIFO or a device where the program reads a file at start-up, so
// that code which reads them the old way fails such a test instead of hanging or taking the
// machine's memory.

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

// Code that opens a FIFO the blocking way waits for a writer for ever. While a FifoRescue
// lives, a thread waits a generous while and then, should the guarded code not be done by
// then, keeps opening and closing the writing end of each FIFO, so that such an open returns
// (and reads an empty file) and the test fails instead of hanging. Code that never waits on a
// FIFO is done long before, and done() then says false.
class FifoRescue {
public:
  explicit FifoRescue(QStringList fifos, std::chrono::milliseconds patience = std::chrono::seconds(10))
      : fifos_(std::move(fifos)), thread_([this, patience] { watch(patience); }) {}
  ~FifoRescue() { done(); }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

  // Ends the guard; true when the guarded code had to be let go of a FIFO it waited on.
  bool done() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return rescued_;
  }

private:
  void watch(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
    do {
      for (const QString& fifo : fifos_) {
        // Succeeds only while a reader has the FIFO open, or waits to.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          rescued_ = true;
          ::close(fd);
        }
      }
    } while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; }));
  }

  const QStringList fifos_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool rescued_ = false;
  std::thread thread_;  // last: it starts once everything it uses is there
};

// While it lives the process may take only a few GiB more address space than it had, so code
// that reads a device such as /dev/zero to its end runs out of memory (std::bad_alloc) instead
// of taking all the machine has. Not under AddressSanitizer, whose shadow memory needs the
// whole address space.
class AddressSpaceCap {
public:
  explicit AddressSpaceCap(rlim_t moreBytes = rlim_t(4) << 30) {
#if defined(__SANITIZE_ADDRESS__)
    (void)moreBytes;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    (void)moreBytes;
#else
    cap(moreBytes);
#endif
#else
    cap(moreBytes);
#endif
  }
  ~AddressSpaceCap() {
    if (active_) ::setrlimit(RLIMIT_AS, &old_);
  }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
  void cap(rlim_t moreBytes) {
    std::ifstream status("/proc/self/status");
    rlim_t usedKiB = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmSize:", 0) == 0) usedKiB = std::stoull(line.substr(7));
    }
    if (usedKiB == 0 || ::getrlimit(RLIMIT_AS, &old_) != 0) return;
    rlimit capped = old_;
    capped.rlim_cur = std::min(old_.rlim_max, usedKiB * 1024 + moreBytes);
    active_ = ::setrlimit(RLIMIT_AS, &capped) == 0;
  }

  rlimit old_{};
  bool active_ = false;
};

}  // namespace testing_support
