// The key decoder fed arbitrary bytes at arbitrary times: it delivers only keys a PC
// keyboard has and mouse reports, holds nothing once the Esc delay has passed, and decodes
// the bytes that arrive at one moment the same however reads split them.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/key_decoder.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

using std::chrono::milliseconds;

// Takes every key and report that is ready at `now`.
void takeAll(KeyDecoder& decoder, KeyDecoder::Time now, std::vector<TerminalInput>& out) {
  while (auto input = decoder.take(now)) {
    if (const Key* key = std::get_if<Key>(&*input)) {
      fuzz::require(!(key->code == 0 && key->scan == 0), "no key reads as 0 and 0");
    }
    out.push_back(*input);
  }
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  FuzzedDataProvider input(data, size);
  const bool utf8 = input.ConsumeBool();
  KeyDecoder decoder(utf8);  // fed each read as it comes
  KeyDecoder whole(utf8);    // fed what arrived at one moment in one piece
  KeyDecoder::Time now{};
  std::vector<TerminalInput> byReads, byMoments;
  std::string moment;
  while (input.remaining_bytes() > 0) {
    const auto gap = milliseconds(input.ConsumeIntegralInRange<int>(0, 1200));
    const std::string chunk = input.ConsumeRandomLengthString(16);
    if (gap.count() > 0) {
      whole.feed(moment, now);
      moment.clear();
      takeAll(decoder, now + gap, byReads);
      takeAll(whole, now + gap, byMoments);
      if (gap >= KeyDecoder::kEscDelay) {
        fuzz::require(!decoder.settlesAt().has_value(), "nothing is held after the Esc delay");
      }
    }
    now += gap;
    decoder.feed(chunk, now);
    moment += chunk;
    if (auto settles = decoder.settlesAt()) {
      fuzz::require(*settles == now + KeyDecoder::kEscDelay, "what is held settles in time");
    }
  }
  whole.feed(moment, now);
  takeAll(decoder, now + KeyDecoder::kEscDelay, byReads);
  takeAll(whole, now + KeyDecoder::kEscDelay, byMoments);
  fuzz::require(!decoder.settlesAt().has_value(), "nothing is held after the Esc delay");
  fuzz::require(byReads == byMoments, "what arrives at one moment decodes the same however read");
  return 0;
}
