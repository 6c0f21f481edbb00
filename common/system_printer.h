// The real printer, named by ORBLOFT_PRINTER: a device or file that lines are appended to,
// or "|COMMAND", a spooler that each print run is piped to as one job.
#pragma once

#include <cstdio>
#include <string>

#include "common/printer.h"

namespace orbloft {

class SystemPrinter : public Printer {
 public:
  // The printer named by ORBLOFT_PRINTER; unset, "|lp" where lp exists.
  SystemPrinter();
  // A printer named as ORBLOFT_PRINTER would name it (empty: none).
  explicit SystemPrinter(std::string name) : name_(std::move(name)) {}
  ~SystemPrinter() override;

  bool printLine(std::string_view text) override;
  bool endJob() override;

 private:
  bool open();
  bool spoolerHasFailed();

  std::string name_;
  std::FILE* device_ = nullptr;
  int spooler_ = -1;  // the pipe to the spooler
  int spoolerPid_ = -1;
  bool failed_ = false;
};

}  // namespace orbloft
