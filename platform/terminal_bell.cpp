/*
 * Builds the BEL bytes as one string and writes them directly, past stdio's buffer, changing the
 * signal mask only around the write.
 */
#include "platform/terminal_bell.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orbloft {

void ringTerminalBell(int times) {
  if (times <= 0) return;
  std::string bells(static_cast<size_t>(times), '\a');
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &old);
  ssize_t written;
  // An interrupted write has sent nothing, so the whole string goes again.
  do {
    written = ::write(STDOUT_FILENO, bells.data(), bells.size());
  } while (written < 0 && errno == EINTR);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace orbloft
