/*
 * Turns raw terminal bytes into events in one poll loop. Each pass first asks the decoder for
 * finished input, then sleeps, then feeds it what was read. Keys that arrive in one read therefore
 * come out one per call, before the terminal is read again.
 */
#include "platform/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/signal_watch.h"

namespace orbloft {

namespace {

// Milliseconds from `now` to `until` for poll, rounded up so that a wait never ends early.
int millisecondsUntil(KeyReader::Time now, KeyReader::Time until) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
  // A moment already past gives 0. A far one is cut to a day so that it fits poll's int; next()
  // then finds its deadline not reached and sleeps again.
  return static_cast<int>(std::clamp<long long>(left, 0, 24 * 60 * 60 * 1000));
}

}  // namespace

KeyReader::Event KeyReader::next(std::optional<Time> deadline) {
  using Clock = std::chrono::steady_clock;
  for (bool first = true;; first = false) {
    Time now = Clock::now();
    if (auto input = decoder_.take(now)) return {Wake::kKey, *input};
    if (!first && deadline && now >= *deadline) return {Wake::kDeadline};
    // Sleep until the deadline, a byte, a signal, or the moment held bytes settle.
    std::optional<Time> until = deadline;
    if (auto settles = decoder_.settlesAt()) until = until ? std::min(*until, *settles) : *settles;
    int wait = until ? millisecondsUntil(now, *until) : -1;
    struct pollfd watched[2] = {{fd_, POLLIN, 0}, {SignalWatch::wakeFd(), POLLIN, 0}};
    int ready = ::poll(watched, watched[1].fd >= 0 ? 2 : 1, wait);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return {Wake::kHangUp};
    }
    // A signal goes before waiting keys: their bytes stay unread until the next call.
    if (ready > 0 && (watched[1].revents & POLLIN)) {
      SignalWatch::clearWake();
      return {Wake::kSignal};
    }
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
      char bytes[256];
      ssize_t n = ::read(fd_, bytes, sizeof bytes);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return {Wake::kHangUp};
      decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), Clock::now());
    }
  }
}

}  // namespace orbloft
