// The installer's keyboard: one key at a time without echo from a terminal,
// or the bytes of a piped standard input, so a script can drive it.
#pragma once

// Makes standard input ready for single keys. A terminal goes into raw mode
// without echo; it is put back at exit, on every signal that ends the
// program, and while the installer is stopped (Ctrl+Z, SIGTSTP), and made
// raw again when it continues.
void open_keyboard();

// The next key (0 to 255; an extended key is 0, then its scan code), or -1
// once the input has ended. Sleeps until a key comes.
int read_terminal_key();

// Puts the terminal back as open_keyboard found it; harmless when repeated.
void close_keyboard();
