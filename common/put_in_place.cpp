#include "common/put_in_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace orbloft {

int putInPlace(int dir, const char* from, const char* to, Flush flush) {
  if (flush == Flush::kLeftToSystem) {
    if (::renameat2(dir, from, dir, to, RENAME_EXCHANGE) == 0) {
      if (::unlinkat(dir, from, 0) == 0 || errno != EISDIR) return 0;
      // A directory had come in under the name meanwhile, which a rename would not have
      // replaced: it is put back, and the new file fails as a rename would.
      ::renameat2(dir, from, dir, to, RENAME_EXCHANGE);
      return EISDIR;
    }
    // ENOENT: nothing to exchange with; EINVAL, ENOSYS: no exchange here.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return errno;
  }
  return ::renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

}  // namespace orbloft
