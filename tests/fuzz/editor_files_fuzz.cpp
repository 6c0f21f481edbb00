// The files the editor reads: K_MAIN.DAT with its settings line and another menu in the
// editor's layout, a batch file, the help document K_EHELP.DOC and the example files
// K_EXPL1.DAT and K_SS.BAT, opened, shown, edited and saved with the input's keys. Each file
// read, whether UTF-8 or CP437, reads back the same from its rewrite.
#include <array>
#include <string>

#include "common/menu_file.h"
#include "common/utf8.h"
#include "editor/editor.h"
#include "editor/help_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

constexpr std::array<std::string_view, 6> kFiles = {"K_MAIN.DAT",  "K_A.DAT",     "A.BAT",
                                                    "K_EHELP.DOC", "K_EXPL1.DAT", "K_SS.BAT"};
constexpr size_t kHelpPart = 3;

// An entry line read as the editor holds it and written back keeps its 50 columns.
void checkEntry(const std::string& line) {
  EntryFields fields = editorFields(line);
  std::string written = entryLine(fields);
  fuzz::require(characterCount(written) == 50, "an entry line is written in 50 columns");
  EntryFields again = editorFields(written);
  fuzz::require(again.function == fields.function && again.text == fields.text,
                "fields written are read back");
}

// The topic texts stay within the help's bounds.
void checkHelp(std::string_view document) {
  std::vector<HelpTopic> topics = parseHelp(splitLines(document));
  fuzz::require(topics.size() <= static_cast<size_t>(kMostHelpTopics), "at most 16 topics");
  size_t kept = 0;
  for (const auto& topic : topics) kept += 1 + topic.lines.size();
  fuzz::require(kept <= static_cast<size_t>(kMostHelpLines), "at most 120 lines kept");
}

// A file read and rewritten in its own form reads back as the same lines, in the same form
// wherever a line holds a character outside ASCII; a second rewrite writes the same bytes.
void checkReadBack(std::string_view content) {
  test::TestRig rig;
  constexpr std::string_view kName = "K_Z.DAT";
  rig.writeBytes(kName, content);
  auto first = rig.files.read(kName, ReadLimits{});
  fuzz::require(first.has_value(), "a regular file is read");
  if (first->cut) return;  // never rewritten
  fuzz::require(static_cast<bool>(rig.files.rewrite(kName, first->lines, first->encoding)),
                "the file is rewritten");
  const std::string written = rig.readBytes(kName);
  auto second = rig.files.read(kName, ReadLimits{});
  fuzz::require(second.has_value() && !second->cut, "the rewrite is read whole");
  fuzz::require(second->lines == first->lines, "the rewrite reads back as the same lines");
  bool beyondAscii = false;
  for (const auto& line : first->lines) {
    for (char c : line) beyondAscii |= static_cast<unsigned char>(c) >= 0x80;
  }
  fuzz::require(!beyondAscii || second->encoding.form == first->encoding.form,
                "the rewrite keeps the file's form");
  fuzz::require(static_cast<bool>(rig.files.rewrite(kName, second->lines, second->encoding)),
                "the file is rewritten again");
  fuzz::require(rig.readBytes(kName) == written, "a second rewrite writes the same bytes");
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  fuzz::Input input(data, size, kFiles);
  for (size_t f = 0; f < 2; ++f) {
    if (!input.file(f)) break;
    for (const auto& line : splitLines(*input.file(f))) checkEntry(line);
  }
  if (input.file(kHelpPart)) checkHelp(*input.file(kHelpPart));
  for (size_t f = 0; f < kFiles.size() && input.file(f); ++f) {
    checkReadBack(*input.file(f));
    fuzz::checkRewrite(*input.file(f), input.typedLine(),
                       f % 2 ? Encoding::kCp437 : Encoding::kUtf8);
  }
  test::TestRig rig;
  input.writeFiles(rig);
  input.scriptKeys(rig.terminal);
  fuzz::runUntilSpent(rig, runEditor);
  return 0;
}
