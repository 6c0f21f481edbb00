// A terminal for scenario tests: it takes a script of keys and pauses, and ends the run
// (by throwing ScriptSpent from a key wait) when the script is spent.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "common/screen.h"
#include "common/terminal.h"
#include "common/terminal_input.h"
#include "tests/harness/test_clock.h"

namespace orbloft::test {

// Thrown from a key wait that would block once the script is spent: the run is over.
struct ScriptSpent {};

// The key of a name: "Enter", "Esc", "Backspace", "Tab", "Up", "PgDn", "F1" ... "F12",
// "Shift-F1", "Ctrl-F1", "Alt-F1", "Alt-M", "Alt-1", "Ctrl-K", "Ctrl-\" (the quit key), or one
// character.
Key keyNamed(std::string_view name);

class ScriptedTerminal : public Terminal {
 public:
  // `screen`: what the mouse is used on (clicks need it).
  explicit ScriptedTerminal(TestClock& clock, const Screen* screen = nullptr)
      : clock_(clock), screen_(screen) {}

  // Adds keys by name (keyNamed).
  ScriptedTerminal& keys(std::initializer_list<std::string_view> names);
  // Adds each character of the text as a key.
  ScriptedTerminal& type(std::string_view text);
  ScriptedTerminal& press(Key key);
  // Adds a report of the mouse, a click of the left button at (row, col) of the screen, or a
  // turn of the wheel: the keys it stands for on the screen as it is when the program next
  // looks for a key, as the real terminal gives them.
  ScriptedTerminal& mouse(MouseReport report);
  ScriptedTerminal& click(int row, int col);
  ScriptedTerminal& wheel(bool up);
  // Adds a stretch of time in which no key comes; waits pass it on to the clock.
  ScriptedTerminal& pause(std::chrono::milliseconds length);
  // Adds a step that runs `action` when the program next looks for a key: there a test
  // checks what the program has done so far, or changes the world around it.
  ScriptedTerminal& then(std::function<void()> action);
  // Adds the arrival of a signal that asks the program to end: from there on every key
  // wait throws EndRequested, as the real terminal's do until the program has ended.
  ScriptedTerminal& endRequest(int signal);

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  // Runs the action set with onShow, where a test looks at what the screen showed then.
  void show() override {
    ++shows_;
    if (onShow_) onShow_();
  }
  ScriptedTerminal& onShow(std::function<void()> action) {
    onShow_ = std::move(action);
    return *this;
  }
  void release() override { ++releases_; }
  void reclaim() override { ++reclaims_; }

  bool spent() const { return script_.empty(); }
  int releases() const { return releases_; }
  int reclaims() const { return reclaims_; }
  int shows() const { return shows_; }
  // Blocking waits so far (waits with a timeout other than 0).
  int waits() const { return waits_; }

 private:
  using Step = std::variant<Key, std::chrono::milliseconds, std::function<void()>>;
  TestClock& clock_;
  const Screen* screen_;
  std::deque<Step> script_;
  int releases_ = 0;
  int reclaims_ = 0;
  int waits_ = 0;
  int shows_ = 0;
  std::function<void()> onShow_;
  std::optional<int> endSignal_;
};

}  // namespace orbloft::test
