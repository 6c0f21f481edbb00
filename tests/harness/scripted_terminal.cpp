/*
 * Plays a prepared script of keys, pauses and callbacks to a program that reads it as its
 * terminal. The builder calls append steps to the back of one queue, and waitKey takes them from
 * the front. Key names are resolved as the script is built, so an unknown name throws there and
 * not when the key would be read. Mouse reports and end signals are queued as callbacks, since
 * their effect belongs to the moment they are reached. Pauses move the test clock on instead of
 * sleeping.
 */
#include "tests/harness/scripted_terminal.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/mouse_keys.h"
#include "common/utf8.h"

namespace orbloft::test {

namespace {

// The number after a prefix such as "F" or "Alt-F", or 0.
int numberAfter(std::string_view name, std::string_view prefix) {
  // A bare prefix gives 0 like a mismatch, so "Alt-F" is no function key and stays free for the
  // Alt-letter case in keyNamed.
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return 0;
  int value = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The characters of a text as keys: UTF-8, a byte that is no part of it taken as the CP437
// character it is, as a PC keyboard gave it.
std::vector<Key> characterKeys(std::string_view text) {
  std::vector<Key> keys;
  while (!text.empty()) {
    Utf8Step step = readUtf8(text);
    if (step.kind == Utf8Step::kCharacter) {
      keys.push_back(Key::character(step.point));
      text.remove_prefix(step.length);
    } else {
      keys.push_back(Key::character(pcGlyph(text.front())));
      // One byte is dropped for each failed decoding, so the loop ends on any input and decoding
      // resumes at the next byte.
      text.remove_prefix(1);
    }
  }
  return keys;
}

}  // namespace

Key keyNamed(std::string_view name) {
  // Single characters go first: "F" is the letter, not a function key cut short. An empty name
  // yields no keys and ends at the throw below.
  if (auto keys = characterKeys(name); keys.size() == 1) return keys.front();
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNamed[] = {{"Enter", keys::kEnter},
                                     {"Esc", keys::kEsc},
                                     {"Backspace", keys::kBackspace},
                                     {"Tab", keys::kTab},
                                     {"Up", keys::kUp},
                                     {"Down", keys::kDown},
                                     {"Left", keys::kLeft},
                                     {"Right", keys::kRight},
                                     {"PgUp", keys::kPgUp},
                                     {"PgDn", keys::kPgDn},
                                     {"Home", keys::kHome},
                                     {"End", keys::kEnd},
                                     {"Ins", keys::kIns},
                                     {"Del", keys::kDel},
                                     {"F11", keys::kF11},
                                     {"F12", keys::kF12},
                                     {"Space", Key::character(' ')},
                                     {"Ctrl-\\", keys::kQuit}};
  for (const auto& entry : kNamed) {
    if (entry.name == name) return entry.key;
  }
  // F11 and F12 come from the table, so the numbered forms stop at 10; "F0" and "F13" fall through
  // to the throw.
  if (int n = numberAfter(name, "F"); n >= 1 && n <= 10) return keys::f(n);
  if (int n = numberAfter(name, "Shift-F"); n >= 1 && n <= 10) return keys::shiftF(n);
  if (int n = numberAfter(name, "Ctrl-F"); n >= 1 && n <= 10) return keys::ctrlF(n);
  if (int n = numberAfter(name, "Alt-F"); n >= 1 && n <= 10) return keys::altF(n);
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    if (auto alt = altKey(static_cast<uint8_t>(name[4]))) return *alt;
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= 'A' && name[5] <= 'Z') {
    // Control codes count from A as 1, so "Ctrl-K" gives 11. Lower-case letters are not accepted.
    return Key::character(static_cast<uint8_t>(name[5] - 'A' + 1));
  }
  throw std::invalid_argument("no key is named " + std::string(name));
}

ScriptedTerminal& ScriptedTerminal::keys(std::initializer_list<std::string_view> names) {
  for (auto name : names) script_.emplace_back(keyNamed(name));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  // Nothing is looked up as a name here: "Enter" becomes five letter keys.
  for (Key key : characterKeys(text)) script_.emplace_back(key);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::press(Key key) {
  script_.emplace_back(key);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pause(std::chrono::milliseconds length) {
  script_.emplace_back(length);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::then(std::function<void()> action) {
  script_.emplace_back(std::move(action));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::mouse(MouseReport report) {
  return then([this, report] {
    if (screen_ == nullptr) throw std::logic_error("the mouse needs the terminal's screen");
    const std::vector<Key> given = mouseKeys(*screen_, report);
    // The keys go to the front, ahead of the steps scripted after the mouse. If the report stands
    // for no key, the same wait simply goes on to the next step.
    script_.insert(script_.begin(), given.begin(), given.end());
  });
}

ScriptedTerminal& ScriptedTerminal::click(int row, int col) {
  return mouse({MouseReport::Action::kPress, MouseReport::kLeftButton, row, col});
}

ScriptedTerminal& ScriptedTerminal::wheel(bool up) {
  return mouse({up ? MouseReport::Action::kWheelUp : MouseReport::Action::kWheelDown, 0, 1, 1});
}

ScriptedTerminal& ScriptedTerminal::endRequest(int signal) {
  return then([this, signal] { endSignal_ = signal; });
}

// A timeout of 0 only polls, a negative one has no limit, and a positive one bounds how much of a
// pause may pass.
std::optional<Key> ScriptedTerminal::waitKey(std::chrono::milliseconds timeout) {
  if (timeout.count() != 0) ++waits_;
  while (!script_.empty() && !endSignal_) {
    auto* action = std::get_if<std::function<void()>>(&script_.front());
    if (action == nullptr) break;
    // The callback is moved out and removed before it runs, because it may put keys at the front
    // itself; removing the front afterwards would lose one of them.
    std::function<void()> run = std::move(*action);
    script_.pop_front();
    run();
  }
  if (endSignal_) throw EndRequested{*endSignal_};
  if (script_.empty()) {
    // A poll on a spent script just finds no key, so a program that drains its input is not ended
    // by it.
    if (timeout.count() == 0) return std::nullopt;
    throw ScriptSpent{};
  }
  if (auto* key = std::get_if<Key>(&script_.front())) {
    Key next = *key;
    script_.pop_front();
    return next;
  }
  // A poll leaves the pause whole, which keeps the keys behind it hidden until blocking waits have
  // used it up.
  if (timeout.count() == 0) return std::nullopt;
  auto& left = std::get<std::chrono::milliseconds>(script_.front());
  // With a pause of 500 ms and timeouts of 200, three waits pass 200, 200 and 100 ms, and the last
  // removes the pause. Each returns no key; the key behind the pause comes with the following
  // wait.
  auto passed = timeout.count() < 0 ? left : std::min(left, timeout);
  clock_.advance(passed);
  left -= passed;
  if (left.count() <= 0) script_.pop_front();
  return std::nullopt;
}

}  // namespace orbloft::test
