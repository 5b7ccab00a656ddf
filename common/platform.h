// marlisk's platform calls: one interface, a Windows and a POSIX file.
#pragma once

#include <cstdio>

// The C runtime's _putenv: "KEY=value" sets KEY, "KEY=" removes it.
// 0 on success, -1 when the entry is refused.
int PutEnv(const char* entry);

// fopen(path, "r") that never hands out a folder as a file.
FILE* OpenTextFile(const char* path);

// Opens a roster file for reading. Windows file names ignore letter case;
// on POSIX, when no file has the exact name, the file of the current folder
// whose name matches it ignoring ASCII letter case is opened (the lowest in
// byte order among several).
FILE* OpenRosterFile(const char* name);

// One draw of the C runtime generator in 0..32767, the range that the
// league's random routines are built on.
int RuntimeRand();

// Descriptor calls for capturing standard output in batch mode: the C
// runtime's _fileno, _dup, _dup2 and _close on Windows (fileno, dup, dup2,
// close on POSIX). Each gives -1 on failure; Dup2 gives 0 on success.
int FileNo(FILE* stream);
int Dup(int fd);
int Dup2(int fd, int targetFd);
int CloseDescriptor(int fd);

// Puts standard output back on the console while batch mode captures it
// (nothing otherwise), so a message that ends the process is seen. Defined
// by the checker's output capture.
void RestoreConsoleOutput();
