// orbloft: runs the shell K, then what it left to run in K_BAT.BAT.
#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/system_commands.h"

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::puts("usage: orbloft        run the ORB*LOFT menu shell in the current directory");
    return 0;
  }
  orbloft::putOwnDirectoryFirstOnPath();
  orbloft::Files files(".");
  int status = orbloft::runToCompletion({"K"}, files);
  return status == 0 ? 0 : 1;
}
