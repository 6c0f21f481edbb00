// The real printer, named by ORBLOFT_PRINTER: a device or file that lines are appended to,
// or "|COMMAND", a spooler that each print run is piped to as one job.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/printer.h"
#include "common/text_encoding.h"

namespace orbloft {

class SystemPrinter : public Printer {
 public:
  // A printer that takes no data for this long has failed; so has a spooler that has not
  // ended this long after its job was sent.
  static constexpr std::chrono::milliseconds kStallLimit{10000};

  // The printer named by ORBLOFT_PRINTER; unset, "|lp" where lp is on PATH when a job
  // begins. A file or a |COMMAND gets the text in the locale's form, a device (a PC
  // printer) in CP437; ORBLOFT_PRINTER_ENCODING (cp437 or utf-8) says otherwise.
  explicit SystemPrinter(Encoding::Form localeForm = Encoding::kCp437);
  // A printer named as ORBLOFT_PRINTER would name it (empty: none), taking `form`.
  explicit SystemPrinter(std::string name, std::chrono::milliseconds stallLimit = kStallLimit,
                         Encoding::Form form = Encoding::kCp437)
      : name_(std::move(name)),
        stallLimit_(stallLimit),
        namedForm_(form),
        localeForm_(form),
        form_(form) {}
  // Closes the device; a spooler still running is ended with its process group.
  ~SystemPrinter() override;
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;

  // Opens the printer on the first line of a run; a printer that cannot be opened, a line
  // that cannot be written or is not taken within the stall limit, and a spooler that has
  // stopped reading are failures. After a failure the next line tries again: a device is
  // opened anew, a spooler started anew. Nothing here blocks: a device that is not ready or
  // a FIFO that nobody reads is waited for with a deadline, the watch called meanwhile.
  // Control bytes go as their stand-ins, tabs as blanks, never as control codes.
  bool printLine(std::string_view text) override;
  // Closes the device, or closes the spooler's input and waits for it within the stall
  // limit, the watch called meanwhile; false when the device could not be closed cleanly,
  // or the last spooler of the run exited with an error or had to be ended.
  bool endJob() override;

 private:
  // The print command of a spooler, "|COMMAND" without its bar.
  std::string_view command() const { return std::string_view(name_).substr(1); }
  bool open();
  bool startSpooler();
  // Writes the bytes to the device or spooler; false when it fails or stalls.
  bool writeWithin(std::string_view bytes);
  // A spooler ended with the status of a command that was not found: says so.
  void noteIfNotFound(const std::optional<int>& status);
  // The device or spooler could not take a line: close it; a spooler is waited for at the
  // job's end.
  void dropAfterFailure();
  // Waits for the spoolers to end within the stall limit and ends those that do not; the
  // exit status of `job` (nothing when it had to be ended), or 0 when it was not ours.
  // Each is listed until it has been reaped, so that one is never lost, whatever the watch
  // does meanwhile.
  std::optional<int> awaitSpoolers(pid_t job);
  // Ends every listed spooler's process group: asked first, then killed.
  void endSpoolers();

  std::string name_;
  // Whether lp stands in for a printer that ORBLOFT_PRINTER does not name.
  bool lpWhenUnnamed_ = false;
  std::chrono::milliseconds stallLimit_ = kStallLimit;
  // The form ORBLOFT_PRINTER_ENCODING names, the locale's, and the one of the job.
  std::optional<Encoding::Form> namedForm_;
  Encoding::Form localeForm_ = Encoding::kCp437;
  Encoding::Form form_ = Encoding::kCp437;
  int fd_ = -1;            // the device, or the pipe to the spooler
  pid_t spoolerPid_ = -1;  // the spooler of the present job
  // Spoolers not yet reaped: those of this run that failed, and at its end the job's own.
  std::vector<pid_t> spoolers_;
};

}  // namespace orbloft
