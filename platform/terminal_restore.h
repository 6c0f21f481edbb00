// What puts a terminal back as it was found after a full-screen program: its modes as
// noted at the start, and the terminal's strings that end mouse reports, reset the colours,
// show the cursor and leave the alternate screen. Both programs and the launcher use it.
#pragma once

namespace orbloft {

// Loads the description of the terminal on standard output, for a program that does not
// draw (the drawing programs load it as they check TERM). False when there is no terminal
// or TERM names none that is known.
bool loadTerminalDescription();

// Notes the modes of the terminal on standard input as they are now.
void rememberTerminalModes();

// Puts the terminal in the modes the programs draw and read keys in: each byte as it comes,
// no echo, no signals or flow control from keys, Enter as CR; the rest as noted.
void setDrawingModes();

// Puts the noted modes back.
void restoreTerminalModes();

// Takes the restoring strings (mouse reports off, sgr0, cnorm, rmcup) from the loaded
// description.
void prepareTerminalRestore();

// Puts the terminal back: the noted modes, then the restoring strings. Safe in a signal
// handler; does nothing that was not prepared.
void restoreTerminal();

// Puts the terminal back after another program has had it, for a program that does not
// draw (the launcher): the first time, the description is loaded and the restoring strings
// prepared, so that a run that never restores never reads the description. Not for a
// signal handler.
void restoreTerminalAfterAnother();

}  // namespace orbloft
