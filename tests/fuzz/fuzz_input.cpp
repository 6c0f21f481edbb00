/*
 * Cuts one fuzzer input into file contents and a key script, and checks that rewriting a text file
 * changes only the line that was edited. The constructor makes the split, and the other Input
 * methods read its views to fill a rig's directory, script its terminal or form a typed line.
 * checkRewrite works in a rig of its own, so it leaves the caller's files alone. Broken properties
 * end in require, which aborts the process.
 */
#include "tests/fuzz/fuzz_input.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "common/cp437.h"
#include "common/utf8.h"

namespace orbloft::fuzz {

// Copies nothing: the names and the input bytes must outlive this object.
Input::Input(const uint8_t* data, size_t size, std::span<const std::string_view> files)
    : names_(files) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (files_.size() < names_.size()) {
    size_t end = rest.find(kPartSeparator);
    files_.push_back(rest.substr(0, end));
    // The last part has no separator after it, so the keys stay empty. With two names, "a",
    // separator, "b" gives two files and no script; an empty input still gives one empty file.
    if (end == std::string_view::npos) return;
    rest.remove_prefix(end + 1);
  }
  keys_ = rest;
}

void Input::writeFiles(const test::TestRig& rig) const {
  for (size_t i = 0; i < files_.size(); ++i) rig.writeBytes(names_[i], files_[i]);
}

void Input::scriptKeys(test::ScriptedTerminal& terminal) const {
  int pausedSeconds = 0;
  for (size_t i = 0; i < keys_.size(); ++i) {
    const auto byte = static_cast<uint8_t>(keys_[i]);
    // A prefix as the very last byte has no partner: a final 0xFF is pressed as a character, a
    // final 0 is dropped.
    const bool paired = (byte == kExtendedKey || byte == kPause) && i + 1 < keys_.size();
    if (!paired) {
      if (byte != kExtendedKey) terminal.press(Key::character(byte));
      continue;
    }
    const auto next = static_cast<uint8_t>(keys_[++i]);
    // A pause that would pass the limit is skipped whole, and later ones may still fit: of 200,
    // 150 and 100 seconds, the first and third are kept.
    if (byte == kExtendedKey) {
      if (next != 0) terminal.press(Key::extended(next));  // no key reads as 0 and 0
    } else if (pausedSeconds + next <= kMostPaused) {
      pausedSeconds += next;
      terminal.pause(std::chrono::seconds(next));
    }
  }
}

std::string Input::typedLine() const {
  std::string line;
  std::string_view rest = keys_;
  while (!rest.empty()) {
    Utf8Step step = readUtf8(rest);
    const char32_t typed = step.kind == Utf8Step::kCharacter ? step.point : pcGlyph(rest.front());
    rest.remove_prefix(step.kind == Utf8Step::kCharacter ? step.length : 1);
    if (typed != '\r' && typed != '\n' && typed != 26) appendUtf8(line, typed);
  }
  return line;
}

void checkRewrite(std::string_view content, std::string_view typed, Encoding::Form newFiles) {
  constexpr std::string_view kName = "K_Z.DAT";
  test::TestRig rig;
  rig.files = Files(rig.dir.path(), newFiles);
  const Files& files = rig.files;
  rig.writeBytes(kName, content);
  auto read = files.read(kName, ReadLimits{});
  auto stored = files.read(kName, ReadLimits{}, TextForm::kAsStored);
  require(read.has_value() && stored.has_value(), "a regular file is read");
  if (read->cut || read->lines.empty()) return;  // never rewritten
  require(read->lines.size() == stored->lines.size(), "the lines read are the lines stored");
  std::vector<std::string> lines = read->lines;
  // The length of the typed text picks the line: 7 bytes on 3 lines change index 1. The return on
  // empty lines above prevents a division by zero.
  const size_t changed = typed.size() % lines.size();
  lines[changed] = std::string(typed);
  const Encoding::Form form = files.writtenForm(read->encoding);
  const bool held = !firstNotHeld(typed, form).has_value();
  FileResult written = files.rewrite(kName, lines, read->encoding);
  require(written.ok == held, "a rewrite fails only for a character its form lacks");
  auto after = files.read(kName, ReadLimits{}, TextForm::kAsStored);
  require(after.has_value() && after->lines.size() == lines.size(), "the rewrite is read");
  for (size_t i = 0; i < lines.size(); ++i) {
    // After a refused rewrite the changed line is compared too, since the stored file must be
    // untouched.
    if (held && i == changed) continue;
    require(after->lines[i] == stored->lines[i], "an unchanged line is written byte for byte");
  }
  if (!held) return;
  std::string back = after->lines[changed];
  std::string wanted(typed);
  if (form == Encoding::kCp437) {
    // CP437 holds the PC's glyphs of codes 1-31 and 127 (☺ ¶ §) as those codes, which read
    // back as the control codes they are: a glyph and its code are one character there.
    back = withControlGlyphs(cp437Text(back));
    wanted = withControlGlyphs(wanted);
  }
  require(back == wanted, "a changed line reads back as typed");
}

void require(bool holds, const char* what) {
  // libFuzzer reports the abort as a crash and keeps the input that caused it.
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace orbloft::fuzz

// libFuzzer calls this once before the first input, in every target linked with this file:
// the rigs' directories go on a memory file system where there is one, so that the flush
// of every rewrite costs nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  return 0;
}
