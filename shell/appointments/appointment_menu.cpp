#include "shell/appointments/appointment_menu.h"

namespace orbloft {

Outcome runAppointmentMenu(ShellState&, Platform&) {
  return Outcome::kShowMenu;
}

}  // namespace orbloft
