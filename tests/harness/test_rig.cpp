/*
 * Gives scenario tests real files in a directory of their own and turns screen cells into strings
 * they can compare. The file helpers resolve names against that directory, which lives as long as
 * the rig. Screen text comes in two forms: CP437 bytes with UTF-8 as the fallback, through pcText,
 * or UTF-8 throughout.
 */
#include "tests/harness/test_rig.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/cp437.h"
#include "common/utf8.h"
#include "tests/harness/file_lines.h"

namespace orbloft::test {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The condition is looked at before the time, so it is tried at least once even with a limit
    // of 0.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "orbloft-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so the path is taken from the pattern
  // only after the call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  // A test may have taken rights from the directory, which would block the removal. Errors go to
  // the code, as a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

void TestRig::writeLines(std::string_view name, const std::vector<std::string>& lines) const {
  writeBytes(name, crlf(lines));
}

void TestRig::writeBytes(std::string_view name, std::string_view bytes) const {
  // Binary mode keeps CR LF and other bytes as given; a file already there is replaced.
  std::ofstream out(dir.path() / std::string(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestRig::readBytes(std::string_view name) const {
  std::ifstream in(dir.path() / std::string(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TestRig::exists(std::string_view name) const {
  return fs::exists(dir.path() / std::string(name));
}

std::string pcText(const Screen& screen, int r, int c, int length) {
  std::string text;
  for (int col = c; col < c + length && col <= Screen::kCols; ++col) {
    const Cell& cell = screen.cell(r, col);
    if (cell.ch == Cell::kRightHalf) continue;
    // A marked character goes out as UTF-8 even if CP437 has its base, since one byte cannot carry
    // the mark.
    if (auto byte = unicodeToCp437(cell.ch); byte && cell.mark == 0) {
      text += static_cast<char>(*byte);
    } else {
      appendUtf8(text, cell.ch);
      if (cell.mark != 0) appendUtf8(text, cell.mark);
    }
  }
  return text;
}

std::string TestRig::row(int r) const {
  std::string text = pcText(screen, r, 1, Screen::kCols);
  // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TestRig::text(int r, int c, int length) const {
  return pcText(screen, r, c, length);
}

std::string TestRig::utf8Text(int r, int c, int length) const {
  std::string text;
  for (int col = c; col < c + length && col <= Screen::kCols; ++col) {
    const Cell& cell = screen.cell(r, col);
    if (cell.ch == Cell::kRightHalf) continue;
    // Unlike in pcText, é is always the two bytes C3 A9 here, never the CP437 byte 82.
    appendUtf8(text, cell.ch);
    if (cell.mark != 0) appendUtf8(text, cell.mark);
  }
  return text;
}

std::string TestRig::utf8Row(int r) const {
  std::string text = screen.rowText(r);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace orbloft::test
