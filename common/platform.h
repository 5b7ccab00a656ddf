// marlisk's platform calls: one interface, a Windows and a POSIX file.
#pragma once

#include <cstdio>
#include <string>

// The C runtime's _putenv: "KEY=value" sets KEY, "KEY=" removes it.
// 0 on success, -1 when the entry is refused.
int PutEnv(const char* entry);

// fopen(path, "r") that hands out regular files only: a folder, a device
// (such as /dev/zero, or NUL, CON or COM1 on Windows) or a FIFO is refused
// as a file that cannot be opened, and opening a FIFO never waits. The text
// ends at a Ctrl-Z (0x1A) on both platforms, as the Windows runtime's text
// mode ends it: what follows is never read. When size is given it receives
// the file's size in bytes as the open found it.
FILE* OpenTextFile(const char* path, long long* size = nullptr);

// getc without the stream's lock (getc_unlocked; the C runtime's
// _getc_nolock on Windows): marlisk reads on one thread, and taking the lock
// for every character made reading lines its costliest step. A NUL byte,
// which no text of the league holds, ends the reading as the end of the
// file does: it stays unread, so every later call gives EOF too, and
// StoppedAtNul (text_file.h) tells the reader why it stopped.
int ReadChar(FILE* file);

// Opens a roster file for reading. Windows file names ignore letter case;
// on POSIX, when no file has the exact name, the file of the current folder
// whose name matches it ignoring ASCII letter case is opened (the lowest in
// byte order among several).
FILE* OpenRosterFile(const char* name);

// One draw in 0..32767, the range that the league's random routines are
// built on: the C runtime's rand on Windows; on POSIX, where glibc's rand
// reaches 2147483647, a generator of our own with that range (per thread, as
// the Windows runtime keeps it), so one seed gives the same draws on both.
int RuntimeRand();

// Seeds RuntimeRand for the calling thread: srand on Windows. Unseeded, a
// thread draws as if seeded with 1.
void RuntimeSeed(unsigned seed);

// Descriptor calls for capturing standard output in batch mode: the C
// runtime's _fileno, _dup, _dup2 and _close on Windows (fileno, dup, dup2,
// close on POSIX). Each gives -1 on failure; Dup2 gives 0 on success.
int FileNo(FILE* stream);
int Dup(int fd);
int Dup2(int fd, int targetFd);
int CloseDescriptor(int fd);

// The capture file of batch mode: open for reading and writing, removed when
// it is closed or when the process ends; null when none can be made. The C
// runtime's tmpfile comes first. On Windows its file lies in the root folder
// of the current drive, which a normal user often may not write, so when it
// fails a file in the user's temp folder takes its place.
FILE* OpenTemporaryFile();

#ifdef _WIN32
// The Windows stand-in for tmpfile: a uniquely named file in the user's temp
// folder (GetTempPathW, GetTempFileNameW), opened with _wfopen in mode
// "w+bTD" so that closing it deletes it. Null, with nothing left behind, when
// the file cannot be made or opened.
FILE* OpenTemporaryFileInUserTemp();
#endif

// A folder entry's name (UTF-8) in the form the C runtime's narrow file calls
// such as fopen take. Windows: the ANSI code page form; a letter that the code
// page lacks becomes "?" (never a look-alike letter), which no Windows file
// name holds, so the name then opens no file. POSIX: the bytes as they are.
std::string NarrowFileName(const std::string& utf8Name);

// Puts standard output back on the console while batch mode captures it
// (nothing otherwise), so a message that ends the process is seen. Defined
// by the checker's output capture.
void RestoreConsoleOutput();
