// The launcher's private channel for the hand-off: a directory of this session's own, made
// by the launcher and held by its descriptor, which the K it runs inherits (named in K's
// environment), so that K writes what it hands over (a K_BAT.BAT of the channel's own)
// into the very directory the launcher reads, whatever is renamed meanwhile. The launcher
// runs what it finds there, so two sessions in one directory never run each other's
// commands, and the other K's start-up, which resets the directory's K_BAT.BAT, never takes
// a hand-off away. A channel whose launcher was killed is removed at the next start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/files.h"
#include "common/private_directory.h"
#include "launcher/hand_off_plan.h"

namespace orbloft {

// The prefix of the channels' names.
inline constexpr std::string_view kHandOffChannelPrefix = "orbloft-hand-off";

class HandOffChannel {
 public:
  // Makes the channel's directory, open to its owner alone, in the first safe place of
  // `places` (common/private_directory.h). Nothing when none takes it; `problem` says why.
  static std::optional<HandOffChannel> open(const PrivatePlaces& places, std::string& problem);

  // Removes the directory and what is in it.
  void remove() { directory_.remove(); }

  const std::filesystem::path& path() const { return directory_.path(); }
  // The directory, held open: the K the launcher runs is given its descriptor.
  const PrivateDirectory& directory() const { return directory_; }
  // Empties the channel before every run of K, so that what the launcher then finds there
  // is what that K handed over. Writes nothing: a full disk is K's to report.
  FileResult clear() const;
  // What K handed over: nothing to run when it wrote nothing there (it handed nothing
  // over), else the plan of what it wrote, or why nothing in it is to run.
  HandOffReading read() const;

 private:
  explicit HandOffChannel(PrivateDirectory directory) : directory_(std::move(directory)) {}
  PrivateDirectory directory_;
};

}  // namespace orbloft
