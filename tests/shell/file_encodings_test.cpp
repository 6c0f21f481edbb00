// The shell's files in each form: a document and the appointment file in CP437, in UTF-8
// (accents, box characters and a character CP437 lacks), in ASCII and in invalid UTF-8 with
// high bytes: what the screen shows, and what a rewrite of K_APT.DAT writes, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf8.h"
#include "shell/document_viewer.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::fileOf;
using test::oneTime;
using test::TestRig;

struct Form {
  const char* what;
  std::string stored;  // a text as the file holds it
  std::string read;    // the text in memory
  std::string shown;   // the same as the screen shows it, in the PC's character set
  bool utf8;           // the file is read as UTF-8
};

const Form kForms[] = {
    {"CP437", "Caf\x82 \xCD\xCD", "Café ══", "Caf\x82 \xCD\xCD", false},
    {"UTF-8", "Caf\xC3\xA9 \xE2\x95\x90\xE2\x95\x90 \xE2\x82\xAC", "Café ══ €",
     "Caf\x82 \xCD\xCD \xE2\x82\xAC", true},
    {"ASCII", "Cafe", "Cafe", "Cafe", false},
    {"invalid UTF-8 with high bytes", "Caf\xC3\xA9 \xFF", "Caf├⌐ \u00A0", "Caf\xC3\xA9 \xFF",
     false},
};

TEST(FileEncodings, ADocumentShowsEachCharacterAsItsCp437Glyph) {
  for (const auto& form : kForms) {
    TestRig rig;
    ShellState state = test::shellStateFor(rig);
    rig.writeLines("K_MENU.DOC", {form.stored, "second"});
    test::runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); });
    EXPECT_EQ(rig.row(1), form.shown) << form.what;
    EXPECT_EQ(rig.row(2), "second") << form.what;
  }
}

TEST(FileEncodings, TheAppointmentFileIsShownAndRewrittenInItsOwnForm) {
  for (const auto& form : kForms) {
    TestRig rig;
    const std::string stored = daily("198805171000", "12:30", form.stored);
    rig.writeBytes("K_APT.DAT", fileOf({stored}));
    ShellState state = test::shellStateFor(rig);
    loadAppointments(state, rig.files);
    EXPECT_EQ(state.appointments.records,
              std::vector<std::string>{daily("198805171000", "12:30", form.read)})
        << form.what;
    test::script(rig.terminal, {"L"});
    test::runAppointments(rig, state);
    EXPECT_EQ(rig.text(6, 34, textWidth(form.read)), form.shown) << form.what;

    // An added record in the file's form; the other as it was, byte for byte.
    TestRig again;
    again.writeBytes("K_APT.DAT", fileOf({stored}));
    ShellState before = test::shellStateFor(again);
    loadAppointments(before, again.files);
    addAppointment(before, again.platform,
                   test::appointmentOf(oneTime("1988/01/01", "09:00", "Lunch né")));
    const std::string added =
        oneTime("1988/01/01", "09:00", form.utf8 ? "Lunch n\xC3\xA9" : "Lunch n\x82");
    EXPECT_EQ(again.readBytes("K_APT.DAT"), fileOf({added, stored})) << form.what;
  }
}

}  // namespace
}  // namespace orbloft
