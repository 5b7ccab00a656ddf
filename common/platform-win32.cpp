// Windows side of marlisk's platform calls: the C runtime does it all.
#include "platform.h"

#include <io.h>
#include <stdlib.h>

#include <cstdlib>

int PutEnv(const char* entry) {
    return _putenv(entry);
}

FILE* OpenTextFile(const char* path) {
    return std::fopen(path, "r");
}

FILE* OpenRosterFile(const char* name) {
    // Windows file names already ignore letter case.
    return std::fopen(name, "r");
}

int RuntimeRand() {
    return std::rand();
}

int FileNo(FILE* stream) {
    return _fileno(stream);
}

int Dup(int fd) {
    return _dup(fd);
}

int Dup2(int fd, int targetFd) {
    return _dup2(fd, targetFd) == -1 ? -1 : 0;
}

int CloseDescriptor(int fd) {
    return _close(fd);
}
