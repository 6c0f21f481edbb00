// Where an announcement reaches the user outside the programs' screen: a notification,
// a title and a text, handed to whatever the user chose to show it with.
#pragma once

#include <string_view>

namespace orbloft {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Tells the user; returns when told or given up on, never after long.
  virtual void notify(std::string_view title, std::string_view text) = 0;
};

}  // namespace orbloft
