// The exit statuses that the programs share. The launcher reads the shell's: it runs
// K_BAT.BAT only after K has ended with kHandOffReady, which K gives only when the file
// holds what that run of K wrote. After every other end (a start-up that stopped, a file
// that could not be written, a fatal error, a signal) nothing in it is run.
#pragma once

namespace orbloft {

// K_BAT.BAT holds what this run wrote: the launcher runs it.
inline constexpr int kHandOffReady = 0;
// Start-up stopped (a menu file is missing, or too many are called for), and said why on
// the screen: nothing to run.
inline constexpr int kStartUpStopped = 1;
// A command line that is refused (any program): nothing was done.
inline constexpr int kWrongCommandLine = 2;
// K_BAT.BAT could not be written: what it holds is left over from an earlier run and must
// not run again.
inline constexpr int kHandOffNotWritten = 3;
// A fatal error ended the program (any program): nothing to run.
inline constexpr int kFatalError = 70;

}  // namespace orbloft
