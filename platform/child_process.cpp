/*
 * Prepares what a program needs to start another: its environment as owned "NAME=value" strings,
 * the null-ended pointer array exec takes, and default signal handling in the child.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <unistd.h>

#include <string_view>
#include <utility>

extern char** environ;

namespace orbloft {

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    entries.emplace_back(*entry);
  }
  return entries;
}

std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<std::string> entries = currentEnvironment();
  for (const auto& [name, value] : settings) {
    std::string entry = name + "=" + value;
    // With the "=" included, setting PATH replaces "PATH=/bin" but leaves "PATHEXT=x" alone.
    const std::string_view prefix(entry.data(), name.size() + 1);  // "NAME="
    bool replaced = false;
    for (auto& existing : entries) {
      if (existing.starts_with(prefix)) {
        existing = entry;
        replaced = true;
      }
    }
    if (!replaced) entries.push_back(std::move(entry));
  }
  return entries;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive the result and stay
// unchanged.
std::vector<char*> execArray(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

void resetSignalsInChild() {
  // The mask is cleared only after this loop, so a signal held until then meets its default
  // action, not an inherited handler.
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace orbloft
