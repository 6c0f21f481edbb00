/*
 * Checks a zone name's spelling first; only a name that passes is joined to the zone directory and
 * looked up with stat.
 */
#include "reminder/zone_name.h"

#include <sys/stat.h>

#include <string>

namespace orbloft {

namespace {

bool zoneNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '+' || c == '-';
}

}  // namespace

bool isZoneName(std::string_view tzid) {
  size_t start = 0;
  for (;;) {
    // After "Europe/" start is 7, the size, so the last segment is empty and the name is refused.
    const size_t end = std::min(tzid.find('/', start), tzid.size());
    const std::string_view segment = tzid.substr(start, end - start);
    // "." and ".." hold no other character than dots, which zone names do not have.
    if (segment.empty()) return false;
    for (char c : segment) {
      if (!zoneNameCharacter(c)) return false;
    }
    if (end == tzid.size()) return true;
    start = end + 1;
  }
}

bool namesZoneFile(std::string_view tzid, const std::filesystem::path& zoneDirectory) {
  if (!isZoneName(tzid)) return false;
  const std::filesystem::path file = zoneDirectory / std::string(tzid);
  struct stat status {};
  // stat follows links, so a link to a regular file counts; a directory does not.
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace orbloft
