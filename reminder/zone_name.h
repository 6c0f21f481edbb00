// The rule for a time zone's name (TZID) before it is looked up among the system's zones: a
// name of the zone directory's own (segments of letters, digits, "_", "+" and "-", joined
// by "/"; none empty, "." or ".."; none leading with "/") that names a regular file there.
// So no TZID leads a lookup out of the zone directory, nor to a FIFO or a device there, on
// which the lookup would block.
#pragma once

#include <filesystem>
#include <string_view>

namespace orbloft {

// Whether `tzid` is written as a zone name.
bool isZoneName(std::string_view tzid);

// Whether `tzid` is a zone name that names a regular file under `zoneDirectory`.
bool namesZoneFile(std::string_view tzid, const std::filesystem::path& zoneDirectory);

}  // namespace orbloft
