// Appointment records as the forms write them, and the bytes of K_APT.DAT that holds them:
// what every test of the reminder's records, store and announcements builds on.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reminder/appointment_record.h"
#include "tests/harness/file_lines.h"

namespace orbloft::test {

// "AM" or "PM" for a time "HH:MM", as the forms decide it.
inline std::string halfDayOf(std::string_view time) {
  return time.substr(0, 2) >= "12" ? "PM" : "AM";
}

// A one-time record: date "YYYY/MM/DD", time "HH:MM".
inline std::string oneTime(std::string_view date, std::string_view time,
                           std::string_view note = "Dentist", std::string_view audible = "Yes") {
  return std::string(date) + "  " + std::string(time) + " " + halfDayOf(time) + "  " +
         std::string(audible) + "  " + std::string(note);
}

// A periodic record: last-alert stamp, the 12 columns of kind text, time "HH:MM".
inline std::string periodic(std::string_view stamp, std::string_view kindText,
                            std::string_view time, std::string_view note = "Take pills",
                            std::string_view audible = "Yes") {
  std::string kind(kindText);
  kind.resize(12, ' ');
  return std::string(stamp) + " " + kind + std::string(time) + " " + halfDayOf(time) + "  " +
         std::string(audible) + "  " + std::string(note);
}
inline std::string daily(std::string_view stamp, std::string_view time,
                         std::string_view note = "Take pills", std::string_view audible = "Yes") {
  return periodic(stamp, "DAILY APPT", time, note, audible);
}
inline std::string weekly(std::string_view stamp, std::string_view weekday, std::string_view time,
                          std::string_view note = "Staff meeting") {
  return periodic(stamp, "WEEKLY " + std::string(weekday), time, note);
}
inline std::string monthly(std::string_view stamp, std::string_view day, std::string_view time,
                           std::string_view note = "Rent") {
  return periodic(stamp, "MONTHLY " + std::string(day), time, note);
}
inline std::string yearly(std::string_view stamp, std::string_view monthDay, std::string_view time,
                          std::string_view note = "Birthday") {
  return periodic(stamp, "YRLY " + std::string(monthDay), time, note);
}

// n one-time records in order, a day apart from 1 January 1990.
inline std::vector<std::string> oneTimes(int n) {
  std::vector<std::string> records;
  for (int i = 0; i < n; ++i) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", 1990 + i / 28 / 12, i / 28 % 12 + 1,
                  i % 28 + 1);
    records.push_back(oneTime(date, "09:00", "Appointment " + std::to_string(i + 1)));
  }
  return records;
}

// The appointment whose line is `record` (one of the five kinds), as a form or an import
// would have collected it.
inline AppointmentFields appointmentOf(std::string_view record) {
  return appointmentFields(record).value();
}

// The bytes of K_APT.DAT holding these records.
inline std::string fileOf(const std::vector<std::string>& records) {
  return crlf(records);
}

}  // namespace orbloft::test
