// What every child program of ours starts with, set up in one place: the signals as a
// program started from a prompt has them, and the environment it is given.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orbloft {

// The running program's environment, as "NAME=value" entries.
std::vector<std::string> currentEnvironment();

// The running program's environment with each NAME set to its value, added where missing;
// the program's own environment is left as it is.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& settings);

// Pointers to the strings, ended by a null pointer, as exec takes them; valid while the
// strings are.
std::vector<char*> execArray(const std::vector<std::string>& strings);

// In a freshly forked child, before exec: every signal back to its default action and none
// blocked, whatever the parent changed for itself. Safe between fork and exec.
void resetSignalsInChild();

}  // namespace orbloft
