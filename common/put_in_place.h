// The last step of a rewrite: the new file, written under a temporary name, takes the place
// of the file it replaces, in one step, so that a reader finds the old content or the new.
#pragma once

#include "common/files.h"

namespace orbloft {

// Puts the file `from` in the place of `to`, both names relative to the directory `dir`
// (AT_FDCWD for paths). A rewrite that must reach the disk renames the new file over the
// old one, after its flush. One that the system may write when it likes exchanges the two
// names and then removes the old file, now under the temporary name: ext4 writes a file
// renamed over another to the disk at once (so that a crash just after never leaves it
// empty), which holds the rename up for as long as other writes keep the disk busy; an
// exchange is not forced so. Where there is no old file, or the file system cannot exchange
// names, it is a rename too. Returns 0, or the errno of the failure; on a failure the new
// file is still under `from`.
int putInPlace(int dir, const char* from, const char* to, Flush flush);

}  // namespace orbloft
