/*
 * Turns the stored UIDs into lines of tab-separated fields and back. Writing escapes each field
 * before the tabs are put between them, so a tab or line break inside a field cannot split an
 * entry; reading must therefore split first and unescape afterwards. Lines of neither shape are
 * passed over on reading, so a rewrite from what was read drops them.
 */
#include "reminder/appointment_uids.h"

#include <cstdio>

namespace orbloft {

namespace {

// The lines of the file: "DIR" and the directory, or "UID" and an entry's fields, each
// field after a tab.
inline constexpr std::string_view kDirectoryMark = "DIR";
inline constexpr std::string_view kEntryMark = "UID";
// Far more than 90 records and the events of any directory of calendars.
inline constexpr ReadLimits kUidLimits{.bytes = 64 * 1024 * 1024, .lines = 1000000};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The fields of a line between tabs.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  // A tab at the end of the line still gives a last, empty field, so an entry with an empty file
  // and version counts five fields as any other.
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

std::string escapedField(std::string_view field) {
  std::string written;
  for (char c : field) {
    // Unsigned, so that a byte such as 0xE9 gives "%E9" and not the digits of a negative number,
    // which would not fit in `code`.
    const auto byte = static_cast<unsigned char>(c);
    // "%" is escaped too, so that a field holding "%41" is written "%2541" and reads back as
    // "%41", not as "A".
    if (byte < 32 || byte >= 127 || c == '%') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      written += code;
    } else {
      written += c;
    }
  }
  return written;
}

std::string unescapedField(std::string_view field) {
  std::string read;
  for (size_t i = 0; i < field.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands: "5%" reads as "5%".
    if (field[i] == '%' && i + 2 < field.size() && hexValue(field[i + 1]) >= 0 &&
        hexValue(field[i + 2]) >= 0) {
      read += static_cast<char>(hexValue(field[i + 1]) * 16 + hexValue(field[i + 2]));
      i += 2;
    } else {
      read += field[i];
    }
  }
  return read;
}

StoredUids readUids(const Files& files) {
  StoredUids uids;
  auto file = files.read(kUidFile, kUidLimits, TextForm::kAsStored);
  if (!file) return uids;
  for (const auto& line : file->lines) {
    const auto fields = fieldsOf(line);
    if (fields.size() == 2 && fields[0] == kDirectoryMark) {
      uids.directory = unescapedField(fields[1]);
    } else if (fields.size() == 5 && fields[0] == kEntryMark && !fields[1].empty()) {
      uids.entries.push_back({unescapedField(fields[1]), unescapedField(fields[2]),
                              unescapedField(fields[3]), unescapedField(fields[4])});
    }
  }
  return uids;
}

FileResult rewriteUids(const Files& files, const StoredUids& uids) {
  std::vector<std::string> lines;
  if (!uids.directory.empty()) {
    lines.push_back(std::string(kDirectoryMark) + "\t" + escapedField(uids.directory));
  }
  for (const auto& entry : uids.entries) {
    lines.push_back(std::string(kEntryMark) + "\t" + escapedField(entry.uid) + "\t" +
                    escapedField(entry.identity) + "\t" + escapedField(entry.file) + "\t" +
                    escapedField(entry.version));
  }
  return files.rewrite(kUidFile, lines);
}

}  // namespace orbloft
