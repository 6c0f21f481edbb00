/*
 * Tests the reading side of the file layer, together with the names, identities and leftover
 * temporaries it handles. The first tests call splitLines directly on byte strings, to fix where a
 * line ends, where content ends and what a limit cuts off. The later ones go through a rig's own
 * directory, so that the same rules are met by read, readLines and holds on real files, links,
 * FIFOs and devices. The split to keep in mind is between read, which hands over a partial result
 * with flags, and readLines, which gives a value only for a whole file.
 */
#include "common/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(Files, ContentSplitsIntoLines) {
  struct Case {
    const char* what;
    // A row that contains a NUL is built with an explicit length, since a string made from a plain
    // literal would stop at the NUL: a, NUL, 0xFF, CR, LF makes 5 bytes, of which 3 are left as
    // the line.
    std::string content;
    Lines lines;
  } const cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF-only lines", "one\ntwo\n", {"one", "two"}},
      {"a last line without a line end", "one\r\ntwo", {"one", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"an empty file", "", {}},
      {"Ctrl-Z ends the file", "one\r\n\x1Atwo\r\n", {"one"}},
      {"a lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
      {"a CR at the very end stays", "a\r", {"a\r"}},
      {"NUL and 8-bit bytes are kept", std::string("a\0\xFF\r\n", 5), {std::string("a\0\xFF", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.content), c.lines) << c.what;
}

// Each limit is tried at its exact value and just past it. With 2 lines allowed, a third line sets
// cut even when it is empty. With a line length of 4, abcd passes because its CR LF is not
// counted, while abcdef is kept as abcd and the next line is still read.
TEST(Files, ContentIsTakenWithinLimits) {
  struct Case {
    const char* what;
    std::string content;
    // A row names only the limit it is about; the others keep the defaults of ReadLimits.
    ReadLimits limits;
    Lines lines;
    // True when the lines are not everything the content had. After a Ctrl-Z the tail is still
    // examined, up to the byte limit: with 4 bytes allowed, 4 bytes of line ends after it leave
    // cut false, and 5 set it.
    bool cut;
  } const cases[] = {
      {"as many lines as allowed", "a\r\nb\r\n", {.lines = 2}, {"a", "b"}, false},
      {"one line more", "a\r\nb\r\nc", {.lines = 2}, {"a", "b"}, true},
      {"an empty line more", "a\r\nb\r\n\r\n", {.lines = 2}, {"a", "b"}, true},
      {"a Ctrl-Z after the last line allowed",
       "a\r\nb\r\n\x1A\r\n",
       {.lines = 2},
       {"a", "b"},
       false},
      {"data after a Ctrl-Z after the last line allowed",
       "a\r\nb\r\n\x1Ajunk",
       {.lines = 2},
       {"a", "b"},
       true},
      {"a line as long as allowed, CR LF after it",
       "abcd\r\nx",
       {.lineLength = 4},
       {"abcd", "x"},
       false},
      {"a longer line keeps its beginning", "abcdef\r\nx", {.lineLength = 4}, {"abcd", "x"}, true},
      {"a long line's CR is part of what is passed over",
       "abcd\re\r\n",
       {.lineLength = 4},
       {"abcd"},
       true},
      {"as many bytes as allowed", "ab\r\n", {.bytes = 4}, {"ab"}, false},
      {"one byte more", "ab\r\nc", {.bytes = 4}, {"ab"}, true},
      {"line ends after a Ctrl-Z do not count", "ab\r\n\x1A\r\n\r\n", {.bytes = 4}, {"ab"}, false},
      {"more line ends after a Ctrl-Z than bytes allowed",
       "ab\r\n\x1A" + std::string(5, '\n'),
       {.bytes = 4},
       {"ab"},
       true},
      {"data after a Ctrl-Z is more than was read",
       "ab\r\n\x1A" + std::string(100, 'x'),
       {.bytes = 4},
       {"ab"},
       true},
  };
  for (const auto& c : cases) {
    FileLines file = splitLines(c.content, c.limits);
    EXPECT_EQ(file.lines, c.lines) << c.what;
    EXPECT_EQ(file.cut, c.cut) << c.what;
  }
}

// A Ctrl-Z ends the content; what follows it must be nothing but line ends (or more Ctrl-Z
// bytes, as old editors padded a file), or the lines are not the whole file.
TEST(Files, ACtrlZEndsAFileOnlyWhereNothingButLineEndsFollow) {
  struct Case {
    const char* what;
    // One row's literal is split right after its Ctrl-Z because the next character, e, is a hex
    // digit and would otherwise be taken into the escape.
    std::string content;
    Lines lines;
    bool dataAfterEnd;
  } const cases[] = {
      {"a Ctrl-Z at the very end", "one\r\ntwo\r\n\x1A", {"one", "two"}, false},
      {"line ends after it", "one\r\n\x1A\r\n\n\r", {"one"}, false},
      {"Ctrl-Z padding", "one\r\n" + std::string(20, '\x1A'), {"one"}, false},
      {"one inside a line, then its line end", "one\x1A\r\n", {"one"}, false},
      {"records after it", "one\r\n\x1Atwo\r\nthree\r\n", {"one"}, true},
      {"one inside a line, the rest of it after",
       "on\x1A"
       "e\r\ntwo\r\n",
       {"on"},
       true},
      {"a blank after it", "one\r\n\x1A\r\n \r\n", {"one"}, true},
      {"a NUL after it", std::string("one\r\n\x1A\0", 7), {"one"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FileLines split = splitLines(c.content, ReadLimits{});
    EXPECT_EQ(split.lines, c.lines);
    EXPECT_EQ(split.dataAfterEnd, c.dataAfterEnd);
    // The other limits are far off in these rows, so cut can come only from data after the Ctrl-Z,
    // and both flags must agree.
    EXPECT_EQ(split.cut, c.dataAfterEnd);
    // Read from a file, in reads of any size, the same.
    test::TestRig rig;
    // The long first line puts the row's content more than 70000 bytes into the file, so the end
    // rule is tested far from the start. It adds one line to the count expected below.
    rig.writeBytes("K_APT.DAT", std::string(70000, 'x') + "\r\n" + c.content);
    auto file = rig.files.read("K_APT.DAT", ReadLimits{});
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->lines.size(), c.lines.size() + 1);
    EXPECT_EQ(file->dataAfterEnd, c.dataAfterEnd);
    EXPECT_EQ(file->cut, c.dataAfterEnd);
    // Data after the end makes readLines give nothing at all, where read still returns the lines
    // before it.
    EXPECT_EQ(rig.files.readLines("K_APT.DAT").has_value(), !c.dataAfterEnd);
  }
}

TEST(Files, AFileOverItsLimitIsReadCutAndNotAsAWholeFile) {
  test::TestRig rig;
  // Each byte is an empty line of its own, so a limit of 1000000 bytes must yield exactly 1000000
  // lines.
  rig.writeBytes("K_APT.DAT", std::string(3000000, '\n'));
  auto cut = rig.files.read("K_APT.DAT", {.bytes = 1000000});
  ASSERT_TRUE(cut.has_value());
  EXPECT_TRUE(cut->cut);
  EXPECT_EQ(cut->lines.size(), 1000000u);
  // Past the default limits there is no whole file to give.
  rig.writeBytes("K_MENU.DOC", std::string(17 * 1024 * 1024, 'x'));
  EXPECT_FALSE(rig.files.readLines("K_MENU.DOC").has_value());
  rig.writeBytes("K_FET.DOC", "one\r\ntwo\r\n");
  EXPECT_EQ(rig.files.readLines("K_FET.DOC"), (Lines{"one", "two"}));
}

// Makes a FIFO of that name in the rig's directory.
void makeFifo(const test::TestRig& rig, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(::mkfifo((rig.dir.path() / name).c_str(), 0644), 0);
}

// Whether a file holds some lines is told byte for byte: each line ended by CR LF, and
// nothing after the last.
TEST(Files, WhatAFileHoldsIsComparedByteForByte) {
  struct Case {
    std::string content;
    Lines lines;
    // Splitting into the same lines is not enough: a bare LF and a CR LF followed by Ctrl-Z both
    // split into one empty line, yet neither is held.
    bool holds;
  } const cases[] = {
      {"\r\n", {""}, true},
      {"\n", {""}, false},
      {"", {""}, false},
      {"\r\n\r\n", {""}, false},
      {"\r\n\x1A", {""}, false},
      {"GAMES   \r\nK\r\n", {"GAMES   ", "K"}, true},
      {"GAMES   \r\nK", {"GAMES   ", "K"}, false},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    rig.writeBytes("K_BAT.BAT", c.content);
    EXPECT_EQ(rig.files.holds("K_BAT.BAT", c.lines), c.holds) << testing::PrintToString(c.content);
  }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never comes to an end, so
// these must be turned down by their kind and not by trying to read them. The time check covers
// all three calls.
TEST(Files, OnlyRegularFilesAreReadAndNothingBlocks) {
  struct Case {
    const char* what;
    std::function<void(const test::TestRig&)> make;
  } const cases[] = {
      {"missing", [](const test::TestRig&) {}},
      {"a directory",
       [](const test::TestRig& rig) { fs::create_directory(rig.dir.path() / "K_MAIN.DAT"); }},
      {"a FIFO nobody writes to", [](const test::TestRig& rig) { makeFifo(rig, "K_MAIN.DAT"); }},
      {"a link to a FIFO",
       [](const test::TestRig& rig) {
         makeFifo(rig, "fifo");
         fs::create_symlink("fifo", rig.dir.path() / "K_MAIN.DAT");
       }},
      {"a link to /dev/tty",
       [](const test::TestRig& rig) {
         fs::create_symlink("/dev/tty", rig.dir.path() / "K_MAIN.DAT");
       }},
      {"a link to /dev/zero",
       [](const test::TestRig& rig) {
         fs::create_symlink("/dev/zero", rig.dir.path() / "K_MAIN.DAT");
       }},
      {"a link to nothing",
       [](const test::TestRig& rig) { fs::create_symlink("gone", rig.dir.path() / "K_MAIN.DAT"); }},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    c.make(rig);
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.files.read("K_MAIN.DAT", {}).has_value()) << c.what;
    EXPECT_FALSE(rig.files.readLines("K_MAIN.DAT").has_value()) << c.what;
    EXPECT_FALSE(rig.files.holds("K_MAIN.DAT", {""})) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.what;
  }
  // A link to a regular file reads it.
  test::TestRig rig;
  rig.writeBytes("real.dat", "x\r\n");
  fs::create_symlink("real.dat", rig.dir.path() / "K_MAIN.DAT");
  EXPECT_EQ(rig.files.readLines("K_MAIN.DAT"), (Lines{"x"}));
}

TEST(Files, NamesThatMayNotReachTheFileSystemCannotBeOpenedOrWritten) {
  test::TestRig rig;
  rig.writeBytes("X.DAT", "x\r\n");
  // The last name is given its length, 6, to keep the NUL inside it; a system call would see only
  // X.
  for (const std::string& name : Lines{"", "../X.DAT", "/etc/passwd", std::string("X\0.DAT", 6)}) {
    EXPECT_FALSE(rig.files.readLines(name).has_value()) << name;
    EXPECT_FALSE(rig.files.rewrite(name, {"y"})) << name;
    EXPECT_FALSE(rig.files.append(name, "y")) << name;
  }
  EXPECT_EQ(rig.readBytes("X.DAT"), "x\r\n");
}

// A file's identity tells every change of its time, in any year a file can be dated (the
// file system here goes to 2446): seconds and nanoseconds are kept apart, so nothing
// overflows past 2262.
TEST(Files, TheIdentityOfAFileTellsItsTimeInAnyYear) {
  test::TestRig rig;
  rig.writeBytes("K_MAIN.DAT", "x\r\n");
  const fs::path file = rig.dir.path() / "K_MAIN.DAT";
  // Sets the file's access and modification times, then returns the identity read back from it.
  auto datedAt = [&](time_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    return rig.files.identity("K_MAIN.DAT");
  };
  struct Case {
    const char* what;
    time_t seconds;
    long nanoseconds;
  } const cases[] = {
      {"1988", 579880800, 5},
      {"2262-04-11, the last second that nanoseconds since 1970 hold", 9223372036, 854775807},
      {"2262-04-12", 9223372037, 0},
      {"2300", 10413792000, 999999999},
      {"2445", 15000000000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto identity = datedAt(c.seconds, c.nanoseconds);
    // The lines below dereference the identity, so the test must stop here if there is none.
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->writtenSeconds, c.seconds);
    EXPECT_EQ(identity->writtenNanoseconds, c.nanoseconds);
    // Moves the time by one nanosecond: up, as from 5 to 6, except from 999999999, which goes down
    // to 999999998 because 1000000000 is not a valid nanosecond field.
    EXPECT_NE(datedAt(c.seconds, c.nanoseconds + 1 - (c.nanoseconds == 999999999 ? 2 : 0)),
              identity);
    // Keeps the nanoseconds and changes only the second, so an identity comparing just one of the
    // two parts would fail one of these checks.
    EXPECT_NE(datedAt(c.seconds - 1, c.nanoseconds), identity);
  }
}

TEST(Files, StaleTemporariesOfDeadWritersAreRemoved) {
  test::TestRig rig;
  const std::string own = std::to_string(::getpid());
  // A temporary's name is a dot, the file's name, the writer's process ID and six characters.
  // Linux process IDs stop well short of these numbers, so no running process can own them.
  const Lines stale = {".K_BAT.BAT.99999999.aB3xYz", ".K_APT.DAT.99999998.000000",
                       ".run.bat.99999997.Qw12er", ".K_APT.ANN.99999996.aB3xYz",
                       ".K_APT.UID.99999995.aB3xYz"};
  // Each name misses one condition for removal: a dead writer, a writer's number, a six-character
  // ending or a file name the programs rewrite.
  const Lines kept = {".K_BAT.BAT." + own + ".aB3xYz",  // its writer is alive
                      ".K_BAT.BAT.1.aB3xYz",            // init is alive
                      ".K_BAT.BAT.aB3xYz",              // not named with a writer
                      ".profile",
                      "K_BAT.BAT",
                      ".K_BAT.BAT.99999999.toolong",
                      ".notes.txt.99999999.aB3xYz",  // not a file the programs rewrite
                      ".X_APT.ANN.99999999.aB3xYz"};
  for (const auto& name : stale) rig.writeBytes(name, "x");
  for (const auto& name : kept) rig.writeBytes(name, "x");
  // The name fits the pattern of a stale temporary in full, so only its being a directory can save
  // it.
  fs::create_directory(rig.dir.path() / ".K_MAIN.DAT.99999999.abcdef");
  rig.files.removeStaleTemporaries();
  for (const auto& name : stale) EXPECT_FALSE(rig.exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(rig.exists(name)) << name;
  EXPECT_TRUE(rig.exists(".K_MAIN.DAT.99999999.abcdef"));  // only files are removed

  // A rewrite first removes what killed rewrites of the same file left, and only that.
  for (const auto& name : stale) rig.writeBytes(name, "x");
  // The name is given in lower case, yet the temporaries of K_BAT.BAT must be found, so the
  // cleanup has to go by the name of the file as it stands in the directory.
  ASSERT_TRUE(rig.files.rewrite("k_bat.bat", {"GAMES"}));
  EXPECT_FALSE(rig.exists(".K_BAT.BAT.99999999.aB3xYz"));
  EXPECT_TRUE(rig.exists(".K_APT.DAT.99999998.000000"));
  for (const auto& name : kept) EXPECT_TRUE(rig.exists(name)) << name;
}

}  // namespace
}  // namespace orbloft
