// The real printer, named by ORBLOFT_PRINTER: a device or file that lines are appended to,
// or "|COMMAND", a spooler that each print run is piped to as one job.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/printer.h"

namespace orbloft {

class SystemPrinter : public Printer {
 public:
  // The printer named by ORBLOFT_PRINTER; unset, "|lp" where lp exists.
  SystemPrinter();
  // A printer named as ORBLOFT_PRINTER would name it (empty: none).
  explicit SystemPrinter(std::string name) : name_(std::move(name)) {}
  ~SystemPrinter() override;
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;

  // Opens the printer on the first line of a run; a printer that cannot be opened, a line
  // that cannot be written and a spooler that has stopped reading are failures. After a
  // failure the next line tries again: a device is opened anew, a spooler started anew.
  bool printLine(std::string_view text) override;
  // Closes the device, or closes the spooler's input and waits for it; false when the
  // device could not be closed cleanly or the last spooler of the run exited with an error.
  bool endJob() override;

 private:
  bool open();
  bool startSpooler();
  bool writeToSpooler(std::string_view bytes);
  // The spooler has stopped taking lines: close its pipe; it is waited for at the job's end.
  void abandonSpooler();

  std::string name_;
  std::FILE* device_ = nullptr;
  int spooler_ = -1;  // the pipe to the spooler
  pid_t spoolerPid_ = -1;
  std::vector<pid_t> abandoned_;  // spoolers of this run that failed, not yet waited for
};

}  // namespace orbloft
