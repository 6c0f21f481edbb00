// The services a program runs on: one bundle, real on a terminal, recorded in tests.
#pragma once

#include "common/clock.h"
#include "common/command.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/screen.h"
#include "common/speaker.h"
#include "common/terminal.h"

namespace orbloft {

struct Platform {
  Screen& screen;
  Terminal& terminal;
  const Clock& clock;
  const Files& files;
  Printer& printer;
  CommandProcessor& commands;
  Speaker& speaker;

  // The same services with another terminal in front: one that reads the keys first (the
  // quit key, a line that stands until the next key).
  Platform withTerminal(Terminal& keys) const {
    return {screen, keys, clock, files, printer, commands, speaker};
  }
};

}  // namespace orbloft
