#include "platform/terminfo_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/key_decoder.h"
#include "platform/terminal_type.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using keys::f;

// A terminal whose keys send sequences of its own, which the fixed table does not hold or
// reads as other keys, and one key that is a control character.
constexpr const char* kOwnKeysDescription =
    "orbloft-own-keys|a terminal whose keys send sequences of their own,\n"
    "\tam, cols#80, lines#25,\n"
    "\tclear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "\tkf1=\\E[=1~, kf2=^B, kf5=\\E[=5~, kf10=\\E[=0~,\n"
    "\tkhome=\\E[=H, kend=\\E[=F, kpp=\\E[=U, knp=\\E[=D, kich1=\\E[=I, kdch1=\\E[=X,\n"
    "\tkcuu1=\\EA, kcud1=\\EB, kcub1=\\ED, kcuf1=\\EC,\n";

// The description compiled into a directory of the test's own, named by TERMINFO while it
// is loaded.
struct OwnKeysTerminal {
  test::TempDir dir;
  OwnKeysTerminal() {
    const auto source = dir.path() / "own-keys.src";
    std::ofstream(source) << kOwnKeysDescription;
    const std::string compile =
        "tic -o '" + dir.path().string() + "' '" + source.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(compile.c_str()), 0);
    ::setenv("TERMINFO", dir.path().c_str(), 1);
    EXPECT_TRUE(loadTerminalType("orbloft-own-keys").known);
    ::unsetenv("TERMINFO");
  }
};

// The keys a description gives are read from it: the function keys, Home to Del and the
// arrows, each with its PC key; a key it does not give is not there.
TEST(DescribedKeys, AreReadFromTheDescription) {
  OwnKeysTerminal terminal;
  const std::vector<DescribedKey> expected = {
      {"\x1B[=1~", f(1)},
      {"\x02", f(2)},
      {"\x1B[=5~", f(5)},
      {"\x1B[=0~", f(10)},
      {"\x1B[=H", keys::kHome},
      {"\x1B[=F", keys::kEnd},
      {"\x1B[=U", keys::kPgUp},
      {"\x1B[=D", keys::kPgDn},
      {"\x1B[=I", keys::kIns},
      {"\x1B[=X", keys::kDel},
      {"\x1B"
       "A",
       keys::kUp},
      {"\x1B"
       "B",
       keys::kDown},
      {"\x1B"
       "D",
       keys::kLeft},
      {"\x1B"
       "C",
       keys::kRight},
  };
  EXPECT_EQ(describedKeys(), expected);
}

// On such a terminal the decoder, given its keys, reads them as the keys they are, where
// without them they are nothing or Alt + a letter; its control key keeps its PC meaning, and
// the common sequences still work.
TEST(DescribedKeys, MakeATerminalOfItsOwnWork) {
  OwnKeysTerminal terminal;
  const std::string typed =
      "\x1B[=1~\x1B[=0~\x1B[=U\x1B"
      "A\x1B"
      "C\x02\x1BOP";
  KeyDecoder decoder(true, KeyDecoder::kEscDelay, describedKeys());
  KeyDecoder::Time start{};
  decoder.feed(typed, start);
  std::vector<Key> got;
  while (auto input = decoder.take(start + KeyDecoder::kEscDelay)) {
    got.push_back(std::get<Key>(*input));
  }
  EXPECT_EQ(got, (std::vector<Key>{f(1), f(10), keys::kPgUp, keys::kUp, keys::kRight,
                                   Key::character(2), f(1)}));
  EXPECT_EQ(decodeKeys(typed),
            (std::vector<Key>{*altKey('A'), *altKey('C'), Key::character(2), f(1)}))
      << "the table alone";
}

// The system's descriptions give the sequences the fixed table has for them.
TEST(DescribedKeys, OfTheSystemsTerminals) {
  ASSERT_TRUE(loadTerminalType("linux").known);
  std::vector<DescribedKey> linux = describedKeys();
  EXPECT_NE(std::find(linux.begin(), linux.end(), DescribedKey{"\x1B[[A", f(1)}), linux.end());
  ASSERT_TRUE(loadTerminalType("tmux-256color").known);
  std::vector<DescribedKey> tmux = describedKeys();
  EXPECT_NE(std::find(tmux.begin(), tmux.end(), DescribedKey{"\x1B[1~", keys::kHome}), tmux.end());
  for (const auto& row : tmux) EXPECT_EQ(decodeKeys(row.bytes), std::vector<Key>{row.key});
}

}  // namespace
}  // namespace orbloft
