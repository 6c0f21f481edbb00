/*
 * Checks how terminal bytes turn into PC keys and mouse reports, mostly through tables whose rows
 * pair bytes with the expected result. Whole strings go through decodeKeys and decodeInput; where
 * timing matters, a KeyDecoder is fed bytes with a time and then asked with take, again with a
 * time, until it has nothing more to give. No test reads a clock or sleeps: times are offsets from
 * a start value, so the limits of the Esc delay are hit to the millisecond. Failure messages of
 * the tables of bytes print them through shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/key_decoder.h"

namespace orbloft {
namespace {

using keys::f;
using std::chrono::milliseconds;

// The cast through uint8_t keeps a char above 127 from being sign-extended to a huge character
// number where char is signed.
Key ch(char c) {
  return Key::character(static_cast<uint8_t>(c));
}
Key ext(int scan) {
  return Key::extended(static_cast<uint8_t>(scan));
}
// Takes the column before the row, the order in which a report carries them, while MouseReport
// holds the row first: press(12, 7) is row 7, column 12.
MouseReport press(int col, int row) {
  return {MouseReport::Action::kPress, MouseReport::kLeftButton, row, col};
}

// Bytes as a row of a table shows them: ESC [ 1 ; 5 P, \x08.
std::string shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (!out.empty()) out += ' ';
    auto byte = static_cast<uint8_t>(c);
    if (byte == 27) {
      out += "ESC";
    } else if (byte > ' ' && byte < 127) {
      // A blank is not let in here; it shows as \x20, since blanks already separate the bytes.
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

struct DecodeCase {
  const char* from;  // which terminal sends it
  std::string bytes;
  std::vector<Key> keys;
};

// Terminal bytes in, PC keys out: xterm, tmux and screen, the Linux console, rxvt.
TEST(KeyDecoder, TerminalBytesBecomePcKeys) {
  // For F1 to F10 a modified key's PC code is a base plus its number: 83 for Shift, 93 for Ctrl,
  // 103 for Alt, so Ctrl-F5 is 98. xterm sends the modifier as 1 plus a sum of Shift 1, Alt 2,
  // Ctrl 4 and Meta 8: an 8 means Shift, Alt and Ctrl together, and with F1 the Ctrl code 94 is
  // expected. Some literals are split because a hex escape takes in every hex digit that follows,
  // so \x1B and f written together would be one escape.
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
      {"Ctrl wins over Alt and Shift; Meta alone is plain",
       "\x1B[1;8P\x1B[1;4Q\x1B[15;9~",
       {ext(94), ext(105), f(5)}},
      {"older xterm Shift-F1, Ctrl-F4 as SS3", "\x1BO2P\x1BO5S", {ext(84), ext(97)}},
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
      {"Ins, Del, and with Ctrl", "\x1B[2~\x1B[3~\x1B[3;5~", {keys::kIns, keys::kDel, keys::kDel}},
      {"keypad in application mode",
       "\x1BOp\x1BOy\x1BOk\x1BOX",
       {ch('0'), ch('9'), ch('+'), ch('=')}},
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
      {"Alt-O with nothing after it", "\x1BO", {ext(24)}},
      {"UTF-8 of the PC's characters",
       "\xC3\xA9\xE2\x96\x88",
       {Key::character(U'\u00E9'), Key::character(U'\u2588')}},
      {"UTF-8 of any script, each character one key",
       "\xE2\x82\xAC\xD0\xAF\xE4\xB8\xAD\xF0\x9F\x98\x80"
       "a",
       {Key::character(U'\u20AC'), Key::character(U'\u042F'), Key::character(U'\u4E2D'),
        Key::character(U'\U0001F600'), ch('a')}},
      {"a C1 control code in UTF-8 dropped", "\xC2\x85z", {ch('z')}},
      {"UTF-8 broken off by an ASCII byte, which counts", "\xE2\x96z", {ch('z')}},
      {"UTF-8 overlong form and stray continuation dropped", "\xC0\xAF\x80!", {ch('!')}},
      {"unknown CSI dropped whole",
       "\x1B[99~\x1B[1;5Z\x1B[?1;2c"
       "x",
       {ch('x')}},
      {"F11 with a modifier is no key", "\x1B[23;2~", {}},
      {"a modifier outside 2-16, or written with a leading 0, is no key",
       "\x1B[1;17P\x1B[1;1P\x1B[1;05P\x1B[15;;5~",
       {}},
      {"SGR mouse report dropped",
       "\x1B[<0;10;5M"
       "y",
       {ch('y')}},
      {"bracketed paste markers dropped", "\x1B[200~hi\x1B[201~", {ch('h'), ch('i')}},
      {"Alt with a symbol dropped",
       "\x1B;"
       "b",
       {ch('b')}},
      {"NUL and Ctrl-] dropped; Ctrl-\\ is the quit key",
       std::string("\0\x1D\x1C", 3) + "c",
       {keys::kQuit, ch('c')}},
      {"a sequence cut off by the wait", "\x1B[", {}},
      {"an unfinished UTF-8 character", "\xE2\x96", {}},
  };
  for (const auto& c : cases) {
    // decodeKeys is given no time, and the end of the bytes counts as the end of the wait: a lone
    // ESC becomes the Esc key, ESC O becomes Alt-O, and a bare ESC [ gives nothing.
    EXPECT_EQ(decodeKeys(c.bytes), c.keys) << c.from << ": " << shown(c.bytes);
  }
}

TEST(KeyDecoder, LatinOneTerminalsSendEightBitCharacters) {
  // With false as the second argument a byte stands for the character of the same number, so \xE9
  // alone is U+00E9. \x9B lies in the C1 control range and gives no key.
  EXPECT_EQ(decodeKeys("\xE9\xA3\x9B", false),
            (std::vector<Key>{Key::character(U'\u00E9'), Key::character(U'\u00A3')}));
}

// The mouse's reports are rows of the same table: xterm's SGR form, and the older form of
// three bytes that a terminal without SGR sends.
TEST(KeyDecoder, MouseReportsAreRowsOfTheTable) {
  using Action = MouseReport::Action;
  // In the SGR form, ESC [ < b ; column ; row, the low two bits of b are the button; 4, 8 and 16
  // add Shift, Meta and Ctrl, 32 marks a move and 64 the wheel, and a final m instead of M is a
  // release. The older form adds 32 to each of its three values: blank, + and % are 32, 43 and 37,
  // so button 0, column 11, row 5. There a release is a 3 in the button bits, which does not tell
  // the button, hence -1.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<TerminalInput> inputs;
  } const cases[] = {
      {"left button pressed and let go",
       "\x1B[<0;12;7M\x1B[<0;12;7m",
       {press(12, 7), MouseReport{Action::kRelease, 0, 7, 12}}},
      {"middle and right buttons",
       "\x1B[<1;1;1M\x1B[<2;80;25M",
       {MouseReport{Action::kPress, 1, 1, 1}, MouseReport{Action::kPress, 2, 25, 80}}},
      {"held with Shift, Meta or Ctrl: still the left button",
       "\x1B[<4;3;3M\x1B[<24;3;3M",
       {press(3, 3), press(3, 3)}},
      {"the wheel",
       "\x1B[<64;40;10M\x1B[<65;40;10M",
       {MouseReport{Action::kWheelUp, 0, 10, 40}, MouseReport{Action::kWheelDown, 1, 10, 40}}},
      {"the wheel sideways, and the extra buttons",
       "\x1B[<66;1;1M\x1B[<128;1;1M",
       {MouseReport{Action::kOther, 2, 1, 1}, MouseReport{Action::kOther, 0, 1, 1}}},
      {"a move with the button held", "\x1B[<32;5;6M", {MouseReport{Action::kMove, 0, 6, 5}}},
      {"a window wider than the older form can tell", "\x1B[<0;1000;400M", {press(1000, 400)}},
      {"a report between keys", "a\x1B[<0;2;3Mb", {ch('a'), press(2, 3), ch('b')}},
      {"the older form: pressed, then let go",
       "\x1B[M +%\x1B[M#+%",
       {press(11, 5), MouseReport{Action::kRelease, -1, 5, 11}}},
      {"the older form's bytes may be any, even digits and ~",
       "\x1B[M`~~x",
       {MouseReport{Action::kWheelUp, 0, 94, 94}, ch('x')}},
      {"a report with a number missing is no key, nor text", "\x1B[<0;12M\x1B[<0;;7Mz", {ch('z')}},
  };
  for (const auto& c : cases) {
    // Keys and reports are compared in one list, so their order among each other is checked too.
    EXPECT_EQ(decodeInput(c.bytes), c.inputs) << c.what << ": " << shown(c.bytes);
  }
}

// Bytes arriving at a moment, in milliseconds from the first.
struct Arrival {
  int at;
  std::string bytes;
};

struct TimedCase {
  const char* what;
  std::vector<Arrival> arrivals;
  int lookAt;  // when the keys are taken, after the last arrival
  std::vector<TerminalInput> inputs;
  // Last and with a default, so that rows can leave it out; those that test a longer delay set
  // 200.
  int escDelay = 25;
};

// The Esc delay decided by the decoder from the times bytes arrive: keys are taken after
// every arrival and once more at `lookAt`.
TEST(KeyDecoder, TheEscDelayTellsALoneEscFromASequence) {
  // The limit itself belongs to the delay's end: an Esc at 0 is held at 24 and given at 25. A new
  // piece restarts the wait, so ESC at 0, [ at 20 and A at 40 still make one arrow. After a mouse
  // report is cut off, bytes that could be its rest are swallowed up to its final letter. A byte
  // that cannot belong to it, such as x, ends this and is typed along with what follows; a silence
  // of 1100 ms ends it as well.
  const TimedCase cases[] = {
      {"Esc, looked at just under the delay", {{0, "\x1B"}}, 24, {}},
      {"Esc, looked at when the delay has passed", {{0, "\x1B"}}, 25, {keys::kEsc}},
      {"Esc, looked at just over the delay", {{0, "\x1B"}}, 26, {keys::kEsc}},
      {"arrow split across two reads, just under the delay",
       {{0, "\x1B"}, {24, "[A"}},
       100,
       {keys::kUp}},
      {"arrow split across two reads, just over the delay",
       {{0, "\x1B"}, {26, "[A"}},
       100,
       {keys::kEsc, ch('['), ch('A')}},
      {"F10 in three pieces", {{0, "\x1B"}, {10, "[2"}, {20, "1~"}}, 20, {f(10)}},
      {"a slow link, each byte within the delay of the one before",
       {{0, "\x1B"}, {20, "["}, {40, "A"}},
       40,
       {keys::kUp}},
      {"an unfinished sequence that the delay cuts off is dropped",
       {{0, "\x1B[2"}, {30, "1~"}},
       100,
       {ch('1'), ch('~')}},
      {"slow typing: Esc, then letters well apart",
       {{0, "\x1B"}, {200, "a"}, {400, "b"}},
       500,
       {keys::kEsc, ch('a'), ch('b')}},
      {"Alt-M: Esc followed at once by the key", {{0, "\x1B"}, {5, "m"}}, 5, {keys::kAltM}},
      {"Esc, then M typed after the delay", {{0, "\x1B"}, {30, "m"}}, 30, {keys::kEsc, ch('m')}},
      {"a letter before an Esc comes at once; the Esc waits", {{0, "a\x1B"}}, 10, {ch('a')}},
      {"UTF-8 split across two reads",
       {{0, "\xE2\x96"}, {5, "\x88"}},
       5,
       {Key::character(U'\u2588')}},
      {"UTF-8 cut off by the delay", {{0, "\xE2\x96"}, {30, "\x88!"}}, 30, {ch('!')}},
      {"a longer Esc delay joins a slowly sent arrow",
       {{0, "\x1B"}, {150, "[A"}},
       400,
       {keys::kUp},
       200},
      {"a sequence too long for any key, in two reads: none of it arrives",
       {{0, "\x1B[" + std::string(70, '1')}, {5, "1;2~a"}},
       100,
       {ch('a')}},
      {"the same cut off by the delay", {{0, "\x1B[" + std::string(70, '1')}}, 100, {}},
      {"a longer Esc delay still ends", {{0, "\x1B"}}, 200, {keys::kEsc}, 200},
      {"a longer Esc delay, looked at just under it", {{0, "\x1B"}}, 199, {}, 200},
      {"a mouse report split across two reads",
       {{0, "\x1B[<0;1"}, {10, "2;7M"}},
       10,
       {press(12, 7)}},
      {"a mouse report in three pieces, over a slow link",
       {{0, "\x1B[<"}, {20, "0;12;"}, {40, "7M"}},
       40,
       {press(12, 7)}},
      {"a mouse report cut off by the delay: neither part becomes keys",
       {{0, "\x1B[<0;1"}, {30, "2;7M"}},
       100,
       {}},
      {"cut off just after its start: its rest is no text",
       {{0, "\x1B["}, {30, "<64;5;5M"}},
       100,
       {}},
      {"cut off inside, then a key after its rest",
       {{0, "\x1B[<0;12"}, {40, ";7ma"}},
       100,
       {ch('a')}},
      {"cut off, then a key that cannot be its rest",
       {{0, "\x1B[<0;12"}, {40, "x;7M"}},
       100,
       {ch('x'), ch(';'), ch('7'), ch('M')}},
      {"the older report cut off between its bytes", {{0, "\x1B[M "}, {30, "+%"}}, 100, {}},
      {"what comes long after a cut report is typed",
       {{0, "\x1B[<0;12"}, {1100, "7M"}},
       1200,
       {ch('7'), ch('M')}},
  };
  for (const auto& c : cases) {
    // A fresh decoder for each row, since bytes held back or the rest of a cut report would
    // otherwise spill into the next case.
    KeyDecoder decoder(true, milliseconds(c.escDelay));
    KeyDecoder::Time start{};
    std::vector<TerminalInput> got;
    std::string arrived;
    for (const auto& arrival : c.arrivals) {
      // Nothing is taken between two arrivals. For [A arriving at 26 after an Esc at 0, the
      // decoder has to tell from the times alone that the Esc is past its 25 ms, and give Esc, [
      // and A instead of an arrow.
      decoder.feed(arrival.bytes, start + milliseconds(arrival.at));
      while (auto input = decoder.take(start + milliseconds(arrival.at))) got.push_back(*input);
      arrived += " | @" + std::to_string(arrival.at) + ": " + shown(arrival.bytes);
    }
    while (auto input = decoder.take(start + milliseconds(c.lookAt))) got.push_back(*input);
    EXPECT_EQ(got, c.inputs) << c.what << arrived << " | looked at @" << c.lookAt;
  }
}

// The keys of the terminal's own description come before the table's rows: a terminal whose
// keys send sequences of their own works, also where the table reads the same bytes as
// something else; the table's rows still hold for the rest.
TEST(KeyDecoder, TheTerminalsOwnKeysComeFirst) {
  // The last two entries are there to have no effect: the case that feeds \x08 and ESC expects
  // Backspace and Esc, not Left and F3. ESC [ M counts as F1 at once, so the three bytes that a
  // mouse report would have after it come out as characters.
  const std::vector<DescribedKey> described = {
      {"\x1B[=a", f(5)},  // a function key the table does not know
      {"\x1B"
       "A",
       keys::kUp},            // an arrow the table reads as Alt-A
      {"\x1B[M", f(1)},       // a function key the table reads as the start of a report
      {"\x1B[11~", f(2)},     // a key the table has as another
      {"\x08", keys::kLeft},  // a control key: left to its PC meaning
      {"\x1B", f(3)},         // an Esc alone: left as the Esc key
  };
  struct Case {
    const char* what;
    std::vector<Arrival> arrivals;
    std::vector<Key> keys;
  } const cases[] = {
      {"its own function key", {{0, "\x1B[=a"}}, {f(5)}},
      {"its own function key, split across reads", {{0, "\x1B[="}, {10, "a"}}, {f(5)}},
      {"its own arrow, not Alt-A",
       {{0,
         "\x1B"
         "A\x1B"},
        {5, "b"}},
       {keys::kUp, ext(48)}},
      {"its own key over the start of a report",
       {{0, "\x1B[M +%"}},
       {f(1), ch(' '), ch('+'), ch('%')}},
      {"its own key over the table's", {{0, "\x1B[11~\x1B[12~"}}, {f(2), f(2)}},
      {"the table's rows for the rest",
       {{0, "\x1B[A\x1BOP\x1B[1;5A"}},
       {keys::kUp, f(1), keys::kUp}},
      {"control keys and a lone Esc keep their meaning",
       {{0, "\x08\x1B"}},
       {keys::kBackspace, keys::kEsc}},
      {"the start of its own key, cut off", {{0, "\x1B[="}, {40, "a"}}, {ch('a')}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder(true, KeyDecoder::kEscDelay, described);
    KeyDecoder::Time start{};
    std::vector<Key> got;
    // Unlike in the timed test, everything is fed before anything is taken. For ESC [ = at 0 and a
    // at 40, the gap can be known only from the times given to feed, as the single look at 1000
    // comes after both.
    for (const auto& arrival : c.arrivals)
      decoder.feed(arrival.bytes, start + milliseconds(arrival.at));
    while (auto input = decoder.take(start + milliseconds(1000))) {
      // get_if gives null for a mouse report, which is passed over. Should ESC [ M wrongly start a
      // report, its row would still fail, because the F1 would be missing.
      if (const Key* key = std::get_if<Key>(&*input)) got.push_back(*key);
    }
    EXPECT_EQ(got, c.keys) << c.what;
  }
}

TEST(KeyDecoder, SaysWhenWhatItHoldsSettles) {
  KeyDecoder decoder;
  KeyDecoder::Time start{};
  EXPECT_FALSE(decoder.settlesAt().has_value());
  decoder.feed("\x1B", start);
  // The moment is that of the last feed plus the delay, so a caller can learn from it how long to
  // wait before the next take.
  EXPECT_EQ(decoder.settlesAt(), start + milliseconds(25));
  decoder.feed("[", start + milliseconds(10));
  // The [ at 10 moves the moment to 10 + 25 = 35 instead of leaving it at 25.
  EXPECT_EQ(decoder.settlesAt(), start + milliseconds(35));
  EXPECT_FALSE(decoder.take(start + milliseconds(34)).has_value());
  EXPECT_FALSE(decoder.take(start + milliseconds(35)).has_value());  // dropped
  // The empty answers of take at 34 and at 35 look alike; that nothing is left to settle shows the
  // bytes are gone and not still held.
  EXPECT_FALSE(decoder.settlesAt().has_value());
}

// Random bytes at random moments: the decoder never holds more than it must, and every
// key it gives is a character or an extended key with a scan code.
TEST(KeyDecoder, RandomInputNeverBreaksIt) {
  // A fixed seed makes a failing round come back on every run. Plain remainders are used below
  // because the results of the library's distributions may differ between implementations.
  std::mt19937 random(1988);
  KeyDecoder decoder;
  KeyDecoder::Time now{};
  // Bytes that start, carry on or end sequences and UTF-8 characters, so that random strings get
  // past the first byte of a sequence. About one byte in four is drawn from all 256 values
  // instead.
  const std::string alphabet = "\x1B[O;0123456789~ABCDPQRSaz\xC3\xA9\xE2\x96\x88\x80\xFF\r\x7F";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    // Zero to five bytes, so an empty feed is tried too.
    for (int n = static_cast<int>(random() % 6); n > 0; --n) {
      bytes += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                 : alphabet[random() % alphabet.size()];
    }
    // Steps of 0 to 39 ms fall on both sides of the 25 ms delay: some gaps join pieces, others cut
    // them apart.
    now += milliseconds(random() % 40);
    decoder.feed(bytes, now);
    while (auto input = decoder.take(now)) {
      const Key* key = std::get_if<Key>(&*input);
      // A mouse report has no character or scan code to check.
      if (key == nullptr) continue;
      ASSERT_TRUE(key->code != 0 || key->scan != 0) << "round " << round << ": " << shown(bytes);
    }
    if (auto settles = decoder.settlesAt()) {
      // The decoder has just been asked for all it can give at this moment, so what it still holds
      // may wait one delay from here at the longest.
      ASSERT_LE(*settles, now + milliseconds(25));
    }
  }
  // The calls are made for their effect: one delay after the last feed nothing may stay undecided,
  // whatever the random bytes left half done.
  while (decoder.take(now + milliseconds(25))) {
  }
  EXPECT_FALSE(decoder.settlesAt().has_value());
}

TEST(Keys, FunctionKeyNumbersAndTexts) {
  EXPECT_EQ(functionKeyNumber(f(1)), 1);
  EXPECT_EQ(functionKeyNumber(f(10)), 10);
  EXPECT_FALSE(functionKeyNumber(keys::shiftF(1)).has_value());
  // The character ; has the number 59, which is also the scan code of F1, so the two must be told
  // apart by kind and not by number.
  EXPECT_FALSE(functionKeyNumber(ch(';')).has_value());
  // Two bytes, a 0 and then the scan code 59, which is ; in ASCII. The length is given because a
  // plain literal would end at the NUL.
  EXPECT_EQ(f(1).text(), std::string("\0;", 2));
  EXPECT_EQ(ch('A').text(), "A");
}

}  // namespace
}  // namespace orbloft
