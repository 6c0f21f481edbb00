/*
 * Pairs the byte strings that the loaded description gives for a fixed table of capability names
 * with the keys that table assigns them.
 */
#include "platform/terminfo_keys.h"

#include "platform/terminfo.h"

namespace orbloft {

namespace {

using namespace keys;

struct KeyCapability {
  const char* name;
  Key key;
};

constexpr KeyCapability kKeyCapabilities[] = {
    {"kf1", f(1)},    {"kf2", f(2)},  {"kf3", f(3)},    {"kf4", f(4)},    {"kf5", f(5)},
    {"kf6", f(6)},    {"kf7", f(7)},  {"kf8", f(8)},    {"kf9", f(9)},    {"kf10", f(10)},
    {"khome", kHome}, {"kend", kEnd}, {"kpp", kPgUp},   {"knp", kPgDn},   {"kich1", kIns},
    {"kdch1", kDel},  {"kcuu1", kUp}, {"kcud1", kDown}, {"kcub1", kLeft}, {"kcuf1", kRight},
};

}  // namespace

// Entries keep the table's order; with no description loaded every lookup gives nullptr, so the
// list is empty.
std::vector<DescribedKey> describedKeys() {
  std::vector<DescribedKey> described;
  for (const auto& capability : kKeyCapabilities) {
    const char* bytes = terminfo::string(capability.name);
    // An empty string is passed over like an absent one: a listed key has at least one byte.
    if (bytes != nullptr && *bytes != '\0') described.push_back({bytes, capability.key});
  }
  return described;
}

}  // namespace orbloft
