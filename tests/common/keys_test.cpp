#include "common/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbloft {
namespace {

using keys::f;

Key ch(char c) {
  return Key::character(static_cast<uint8_t>(c));
}
Key ext(int scan) {
  return Key::extended(static_cast<uint8_t>(scan));
}

struct DecodeCase {
  const char* from;  // which terminal sends it
  std::string bytes;
  std::vector<Key> keys;
};

// Terminal bytes in, PC keys out: xterm, tmux and screen, the Linux console, rxvt.
TEST(KeyDecoder, TerminalBytesBecomePcKeys) {
  const DecodeCase cases[] = {
      {"printable", "aZ~ ", {ch('a'), ch('Z'), ch('~'), ch(' ')}},
      {"Enter as CR, LF, keypad", "\r\n\x1BOM", {keys::kEnter, keys::kEnter, keys::kEnter}},
      {"Backspace as DEL and BS", "\x7F\x08", {keys::kBackspace, keys::kBackspace}},
      {"Tab", "\t", {keys::kTab}},
      {"Ctrl-A, Ctrl-K, Ctrl-Z", "\x01\x0B\x1A", {ch('\x01'), ch('\x0B'), ch('\x1A')}},
      {"lone Esc", "\x1B", {keys::kEsc}},
      {"Esc twice", "\x1B\x1B", {keys::kEsc, keys::kEsc}},
      {"xterm F1-F4", "\x1BOP\x1BOQ\x1BOR\x1BOS", {f(1), f(2), f(3), f(4)}},
      {"xterm F5-F10",
       "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~",
       {f(5), f(6), f(7), f(8), f(9), f(10)}},
      {"F11, F12", "\x1B[23~\x1B[24~", {keys::kF11, keys::kF12}},
      {"rxvt F1-F4", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~", {f(1), f(2), f(3), f(4)}},
      {"Linux console F1-F5",
       "\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[E",
       {f(1), f(2), f(3), f(4), f(5)}},
      {"xterm Shift-F1, Ctrl-F1, Alt-F1",
       "\x1B[1;2P\x1B[1;5P\x1B[1;3P",
       {ext(84), ext(94), ext(104)}},
      {"xterm Shift-F10, Ctrl-F5, Alt-F6",
       "\x1B[21;2~\x1B[15;5~\x1B[17;3~",
       {ext(93), ext(98), ext(109)}},
      {"Linux console Shift-F1, Shift-F8", "\x1B[25~\x1B[34~", {ext(84), ext(91)}},
      {"cursor keys",
       "\x1B[A\x1B[B\x1B[D\x1B[C",
       {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}},
      {"cursor keys, application mode",
       "\x1BOA\x1BOB\x1BOD\x1BOC",
       {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}},
      {"cursor keys with Ctrl or Shift", "\x1B[1;5A\x1B[1;2B", {keys::kUp, keys::kDown}},
      {"tmux Home, End, PgUp, PgDn",
       "\x1B[1~\x1B[4~\x1B[5~\x1B[6~",
       {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn}},
      {"xterm Home, End",
       "\x1B[H\x1B[F\x1BOH\x1BOF",
       {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
      {"rxvt Home, End", "\x1B[7~\x1B[8~", {keys::kHome, keys::kEnd}},
      {"Ins, Del", "\x1B[2~\x1B[3~", {keys::kIns, keys::kDel}},
      {"Alt-M, Alt-f, Alt-B",
       "\x1Bm\x1B"
       "f\x1B"
       "B",
       {keys::kAltM, keys::kAltF, keys::kAltB}},
      {"Alt-Q, Alt-P, Alt-A, Alt-L, Alt-Z",
       "\x1Bq\x1Bp\x1B"
       "a\x1Bl\x1Bz",
       {ext(16), ext(25), ext(30), ext(38), ext(44)}},
      {"Alt-1, Alt-9, Alt-0",
       "\x1B"
       "1\x1B"
       "9\x1B"
       "0",
       {ext(120), ext(128), ext(129)}},
      {"UTF-8 with a CP437 form", "\xC3\xA9\xE2\x96\x88", {ch('\x82'), ch('\xDB')}},
      {"UTF-8 without one",
       "\xE2\x82\xAC"
       "a",
       {ch('a')}},
      {"unknown CSI dropped whole",
       "\x1B[99~\x1B[1;5Z\x1B[?1;2c"
       "x",
       {ch('x')}},
      {"SGR mouse report dropped",
       "\x1B[<0;10;5M"
       "y",
       {ch('y')}},
      {"bracketed paste markers dropped", "\x1B[200~hi\x1B[201~", {ch('h'), ch('i')}},
      {"Alt with a symbol dropped",
       "\x1B;"
       "b",
       {ch('b')}},
      {"NUL and Ctrl-] dropped; Ctrl-\\ is the quit key", std::string("\0\x1D\x1C", 3) + "c",
       {keys::kQuit, ch('c')}},
      {"a sequence cut off by the wait", "\x1B[", {}},
      {"an unfinished UTF-8 character", "\xE2\x96", {}},
      {"Esc then keys typed slowly", "\x1B", {keys::kEsc}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeKeys(c.bytes), c.keys) << c.from;
}

TEST(KeyDecoder, LatinOneTerminalsSendEightBitCharacters) {
  EXPECT_EQ(decodeKeys("\xE9\xA3", false), (std::vector<Key>{ch('\x82'), ch('\x9C')}));
}

TEST(KeyDecoder, AnEscIsHeldUntilTheWaitSettlesIt) {
  KeyDecoder decoder;
  decoder.feed("\x1B");
  EXPECT_TRUE(decoder.holding());
  EXPECT_FALSE(decoder.take().has_value());
  decoder.feed("[2");  // the rest of a sequence arriving in pieces
  EXPECT_FALSE(decoder.take().has_value());
  decoder.feed("1~");
  EXPECT_EQ(decoder.take(), f(10));
  EXPECT_FALSE(decoder.holding());
  decoder.feed("\x1B");
  decoder.flush();
  EXPECT_EQ(decoder.take(), keys::kEsc);
}

TEST(Keys, FunctionKeyNumbersAndTexts) {
  EXPECT_EQ(functionKeyNumber(f(1)), 1);
  EXPECT_EQ(functionKeyNumber(f(10)), 10);
  EXPECT_FALSE(functionKeyNumber(keys::shiftF(1)).has_value());
  EXPECT_FALSE(functionKeyNumber(ch(';')).has_value());
  EXPECT_EQ(f(1).text(), std::string("\0;", 2));
  EXPECT_EQ(ch('A').text(), "A");
}

}  // namespace
}  // namespace orbloft
