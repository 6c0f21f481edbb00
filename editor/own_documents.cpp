#include "editor/own_documents.h"

namespace orbloft {

std::optional<std::vector<std::string>> readOwnDocument(const EditorState& state,
                                                        const Files& files, std::string_view name) {
  // A file of the current directory, even one that cannot be read, is the one meant.
  if (files.find(name)) return files.readLines(name);
  const auto& installed = state.surroundings.installedFiles;
  if (!installed) return std::nullopt;
  return Files(*installed).readLines(name);
}

}  // namespace orbloft
