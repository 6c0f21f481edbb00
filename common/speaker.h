// The PC speaker: a beep of about 800 Hz.
#pragma once

namespace orbloft {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void beep() = 0;
};

}  // namespace orbloft
