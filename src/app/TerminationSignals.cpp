/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop through a pipe: the handler
 * writes a byte, and a socket notifier on the read end drains it and calls the constructor's
 * function. A signal that comes before the notifier exists leaves its byte waiting in the pipe.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace app {
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  // The pipe is non-blocking, so when it is full the byte is dropped, but the unread bytes still
  // wake the notifier.
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);  // async-signal-safe
}

}  // namespace

void TerminationSignals::catchEarly() {
  if (signalPipe[0] >= 0) return;
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void()> onSignalHandler, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignalHandler)) {
  catchEarly();
  // If pipe2 failed, catchEarly installed no handlers either, so the signals keep their default
  // action.
  if (signalPipe[0] < 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (onSignal_) onSignal_();
  });
}

TerminationSignals::~TerminationSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}

}  // namespace app
