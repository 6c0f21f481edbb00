#include "shell/appointments/appointment_store.h"

namespace orbloft {

void loadAppointments(ShellState& state, const Files& files) {
  state.appointments.clear();
  auto lines = files.readLines("K_APT.DAT");
  if (!lines) return;
  if (lines->size() > static_cast<size_t>(kMaxAppointments)) lines->resize(kMaxAppointments);
  state.appointments = std::move(*lines);
}

}  // namespace orbloft
