// The printer: a line-oriented device on which every line sent can fail.
#pragma once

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
  // not found. Empty when it was reached and a line or the job failed there.
  const std::string& whyUnreachable() const { return unreachable_; }

 protected:
  // Whether the caller wants the present wait given up.
  bool giveUpWaiting() const { return watch_ && watch_(); }
  // Notes why the printer cannot be reached; empty once it has been.
  void setUnreachable(std::string why) { unreachable_ = std::move(why); }

 private:
  Watch watch_;
  std::string unreachable_;
};

}  // namespace orbloft
