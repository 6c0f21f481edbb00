// The key decoder fed arbitrary bytes at arbitrary times: it delivers only keys a PC
// keyboard has, holds nothing once the Esc delay has passed, and decodes the bytes of a
// burst (bytes that come with no time between them) the same however reads split them.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/key_decoder.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

using std::chrono::milliseconds;

// Takes every key that is ready at `now`.
void takeAll(KeyDecoder& decoder, KeyDecoder::Time now, std::vector<Key>& out) {
  while (auto key = decoder.take(now)) {
    fuzz::require(!(key->code == 0 && key->scan == 0), "no key reads as 0 and 0");
    out.push_back(*key);
  }
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  FuzzedDataProvider input(data, size);
  const bool utf8 = input.ConsumeBool();
  KeyDecoder decoder(utf8);
  KeyDecoder::Time now{};
  std::vector<Key> keys;      // as the decoder delivered them
  std::vector<Key> byBursts;  // each burst decoded at once
  std::string burst;
  // A gap shorter than the Esc delay may or may not split a sequence, so the keys of such
  // an input are not compared.
  bool comparable = true;
  while (input.remaining_bytes() > 0) {
    const auto gap = milliseconds(input.ConsumeIntegralInRange<int>(0, 60));
    const std::string chunk = input.ConsumeRandomLengthString(16);
    if (gap.count() > 0) {
      if (gap < KeyDecoder::kEscDelay) comparable = false;
      if (gap >= KeyDecoder::kEscDelay) {
        for (Key key : decodeKeys(burst, utf8)) byBursts.push_back(key);
        burst.clear();
      }
      takeAll(decoder, now + gap, keys);
      if (gap >= KeyDecoder::kEscDelay) {
        fuzz::require(!decoder.settlesAt().has_value(), "nothing is held after the Esc delay");
      }
    }
    now += gap;
    decoder.feed(chunk, now);
    burst += chunk;
    if (auto settles = decoder.settlesAt()) {
      fuzz::require(*settles == now + KeyDecoder::kEscDelay, "what is held settles in time");
    }
  }
  takeAll(decoder, now + KeyDecoder::kEscDelay, keys);
  fuzz::require(!decoder.settlesAt().has_value(), "nothing is held after the Esc delay");
  for (Key key : decodeKeys(burst, utf8)) byBursts.push_back(key);
  if (comparable) fuzz::require(keys == byBursts, "a burst decodes the same however it is read");
  return 0;
}
