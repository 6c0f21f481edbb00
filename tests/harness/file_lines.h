// The lines of the files that tests of every room write: a menu's entry line, and a file
// of lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"
#include "common/text_encoding.h"
#include "common/utf8.h"

namespace orbloft::test {

// An entry line of key, function and menu text, blank-filled to their widths (50 columns):
// of characters for a field in UTF-8, of bytes for one in CP437.
inline std::string menuLine(std::string_view key, std::string_view function,
                            std::string_view text) {
  auto fill = [](std::string_view field, size_t width) {
    if (textForm({std::string(field)}, false) == Encoding::kUtf8) {
      return toCharacters(field, width);
    }
    std::string out(field);
    out.resize(width, ' ');
    return out;
  };
  return entryLine({fill(key, 2), fill(function, 9), fill(text, 35)});
}

// The bytes of a file of these lines, each ended by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace orbloft::test
