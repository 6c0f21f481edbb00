/*
 * Makes the channel's directory, and empties or reads the one hand-off file in it; clear belongs
 * before a run of K and read after it.
 */
#include "launcher/hand_off_channel.h"

#include "common/hand_off.h"

namespace orbloft {

std::optional<HandOffChannel> HandOffChannel::open(const PrivatePlaces& places,
                                                   std::string& problem) {
  auto directory = PrivateDirectory::make(kHandOffChannelPrefix, places, problem);
  if (!directory) return std::nullopt;
  return HandOffChannel(std::move(*directory));
}

FileResult HandOffChannel::clear() const {
  return directory_.erase(kHandOffFile);
}

HandOffReading HandOffChannel::read() const {
  // Asked first, since readHandOff would report a missing file as unreadable.
  if (!directory_.has(kHandOffFile)) return {HandOffPlan{}, ""};
  return readHandOff(directory_.read(kHandOffFile, kHandOffLimits));
}

}  // namespace orbloft
