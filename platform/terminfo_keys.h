// The keys that the loaded terminal description names (terminfo's kf1 ... kf10, khome, the
// arrows, ...), for the key decoder to look for beside its own table: a terminal whose keys
// send sequences of its own then works as one that sends the common ones.
#pragma once

#include <vector>

#include "common/key_sequences.h"

namespace orbloft {

// The sequences the description gives for F1 to F10, Home, End, PgUp, PgDn, Ins, Del and the
// four arrows, each with its PC key; none where the description has none.
std::vector<DescribedKey> describedKeys();

}  // namespace orbloft
