// The installer's work on any machine: finds the install block in
// QUORVEL.EXE, shows its two settings in a numbered menu, toggles them and
// writes them back into the file. It reaches the machine only through the
// PC services (console, keyboard, file, memory, exit); each machine gives it
// a main of its own that provides them.
#pragma once

// Runs to the end of the installer and ends the program: exit code 0, or 1
// after any failure it reports.
[[noreturn]] void run_installer();
