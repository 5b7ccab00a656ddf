// Preloaded by the end-to-end tests on Linux: takes a file away between a
// program's first and second opening of it, as a download still running into
// the folder may. At the second open of a file named $SHIM_FILE (by its last
// path part), $SHIM_FILE.next beside it, when there is one, is renamed over
// it, else the file is removed; the open then goes on as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int opens = 0;

void BeforeOpen(const char* path) {
    const char* name = std::getenv("SHIM_FILE");
    if (name == nullptr || path == nullptr) {
        return;
    }
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash != nullptr ? slash + 1 : path, name) != 0 || ++opens != 2) {
        return;
    }
    const std::string next = std::string(path) + ".next";
    if (std::rename(next.c_str(), path) != 0) {
        std::remove(path);
    }
}

// The mode argument exists only when the flags ask for a new file.
bool HasMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Function>
Function Real(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using FopenFunction = FILE* (*)(const char*, const char*);

}  // namespace

#define SHIM_OPEN(symbol)                                      \
    extern "C" int symbol(const char* path, int flags, ...) {  \
        mode_t mode = 0;                                       \
        if (HasMode(flags)) {                                  \
            va_list args;                                      \
            va_start(args, flags);                             \
            mode = va_arg(args, mode_t);                       \
            va_end(args);                                      \
        }                                                      \
        BeforeOpen(path);                                      \
        return Real<OpenFunction>(#symbol)(path, flags, mode); \
    }

#define SHIM_OPENAT(symbol)                                               \
    extern "C" int symbol(int folder, const char* path, int flags, ...) { \
        mode_t mode = 0;                                                  \
        if (HasMode(flags)) {                                             \
            va_list args;                                                 \
            va_start(args, flags);                                        \
            mode = va_arg(args, mode_t);                                  \
            va_end(args);                                                 \
        }                                                                 \
        BeforeOpen(path);                                                 \
        return Real<OpenAtFunction>(#symbol)(folder, path, flags, mode);  \
    }

#define SHIM_FOPEN(symbol)                                        \
    extern "C" FILE* symbol(const char* path, const char* mode) { \
        BeforeOpen(path);                                         \
        return Real<FopenFunction>(#symbol)(path, mode);          \
    }

SHIM_OPEN(open)
SHIM_OPEN(open64)
SHIM_OPENAT(openat)
SHIM_OPENAT(openat64)
SHIM_FOPEN(fopen)
SHIM_FOPEN(fopen64)
