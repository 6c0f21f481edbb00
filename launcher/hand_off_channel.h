// The launcher's private channel for the hand-off: a directory of this session's own, made
// by the launcher and named in the environment of the K it runs, where that K writes what
// it hands over (a K_BAT.BAT of the channel's own). The launcher runs what it finds there,
// so two sessions in one directory never run each other's commands, and the other K's
// start-up, which resets the directory's K_BAT.BAT, never takes a hand-off away.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/files.h"
#include "launcher/hand_off_plan.h"

namespace orbloft {

class HandOffChannel {
 public:
  // Makes the channel's directory, open to its owner alone, in `runtimeDirectory` (the
  // session's, $XDG_RUNTIME_DIR) when that is a directory, else in the system's temporary
  // directory. Nothing when it cannot be made; `problem` says why.
  static std::optional<HandOffChannel> open(const char* runtimeDirectory, std::string& problem);

  HandOffChannel(HandOffChannel&& other) noexcept;
  HandOffChannel& operator=(HandOffChannel&&) = delete;
  HandOffChannel(const HandOffChannel&) = delete;
  HandOffChannel& operator=(const HandOffChannel&) = delete;
  // Removes the directory and what is in it.
  ~HandOffChannel();
  void remove();

  const std::filesystem::path& directory() const { return files_.directory(); }
  // The channel's files: its K_BAT.BAT is what the launcher runs.
  const Files& files() const { return files_; }
  // Empties the channel before every run of K, so that what the launcher then finds there
  // is what that K handed over. Writes nothing: a full disk is K's to report.
  FileResult clear() const;
  // What K handed over: nothing to run when it wrote nothing there (it handed nothing
  // over), else the plan of what it wrote, or why nothing in it is to run.
  HandOffReading read() const;

 private:
  explicit HandOffChannel(std::filesystem::path directory) : files_(std::move(directory)) {}
  Files files_;
  bool removed_ = false;
};

}  // namespace orbloft
