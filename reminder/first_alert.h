// The last-alert stamp of a new periodic appointment whose first occurrence lies ahead: the
// reminder's due tests take the stamp as the last announcement, so a stamp of the moment of
// the add (what the forms give) lets a series that begins next month be announced this
// month. The stamp chosen here keeps every announcement from coming before the first
// occurrence, and the first one as near to it as the due tests allow.
#pragma once

#include <string>
#include <string_view>

#include "reminder/appointment_record.h"

namespace orbloft {

// A moment of the local clock as a time stamp YYYYMMDDHHMM.
using TimeStamp = std::string;

// The stamp for `appointment` (periodic) added at `now`, whose first occurrence is `first`
// (both YYYYMMDDHHMM, first not before now). Of the stamps that are never due between now
// and the first occurrence, the one whose first announcement comes soonest from it: for
// most appointments exactly at it. Where the due tests cannot say it exactly (a daily
// appointment in the hour 23, whose new day begins with a late window; a monthly one on a
// day that some months lack) the first announcement comes after the first occurrence,
// never before.
TimeStamp stampForFirstAlert(const AppointmentFields& appointment, std::string_view now,
                             std::string_view first);

// The first moment from `from` up to `until` (YYYYMMDDHHMM) at which the record is due, or
// empty when there is none. The due tests change only at the start of an hour of the day
// or at the record's time, so those are the moments looked at.
TimeStamp firstDueMoment(std::string_view record, std::string_view from, std::string_view until);

}  // namespace orbloft
