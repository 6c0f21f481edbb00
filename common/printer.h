// The printer: a line-oriented device on which every line sent can fail.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orbloft {

class Printer {
 public:
  // Called every few tens of milliseconds while the printer waits for a device or spooler
  // that takes no data, or for a spooler to finish its job; true gives the wait up, and the
  // line or the job's end fails. A print screen reads its keys with it.
  using Watch = std::function<bool()>;

  virtual ~Printer() = default;
  // Sends one line, followed by CR LF; false when the printer could not take it
  // (cannot be opened, not ready, out of paper, the spooler went away, no data taken for
  // some seconds).
  virtual bool printLine(std::string_view text) = 0;
  // Ends the print run (a spooler gets its job); false when the job failed.
  virtual bool endJob() = 0;

  // Sets what the printer does while it waits (empty: it only waits).
  void watchWhileWaiting(Watch watch) { watch_ = std::move(watch); }

  // Why the printer could not be reached at all at its last failure, as a sentence for the
  // screen: none is set up, it cannot be opened, its print command cannot be started or was
  // not found. Empty when it was reached and a line or the job failed there. The sentence
  // fits `width` characters: the printer's path or command in it is shortened in its middle
  // as far as needed (both of its ends stay), so that the reason after it always shows.
  std::string whyUnreachable(size_t width = std::string::npos) const {
    const size_t fixed = unreachable_.before.size() + unreachable_.after.size();
    std::string_view name = unreachable_.name;
    std::string sentence = unreachable_.before;
    if (fixed + name.size() <= width) {
      sentence += name;
    } else if (!name.empty()) {
      const size_t kept = width > fixed + kLeftOut.size() ? width - fixed - kLeftOut.size() : 0;
      const size_t head = (kept + 1) / 2;
      sentence += std::string(name.substr(0, head)) + std::string(kLeftOut) +
                  std::string(name.substr(name.size() - (kept - head)));
    }
    sentence += unreachable_.after;
    return sentence.substr(0, width);
  }

 protected:
  // Whether the caller wants the present wait given up.
  bool giveUpWaiting() const { return watch_ && watch_(); }
  // Notes why the printer cannot be reached, as a sentence that names the printer's path or
  // command between `before` and `after`, or names nothing; empty once it has been reached.
  void setUnreachable(std::string before, std::string name = "", std::string after = "") {
    unreachable_ = {std::move(before), std::move(name), std::move(after)};
  }

 private:
  // What stands for the part of a name left out of a sentence.
  static constexpr std::string_view kLeftOut = "...";

  struct Sentence {
    std::string before;
    std::string name;
    std::string after;
  };

  Watch watch_;
  Sentence unreachable_;
};

}  // namespace orbloft
