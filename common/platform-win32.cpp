// Windows side of marlisk's platform calls: the C runtime, and Win32 where
// the runtime's narrow calls fall short.
#include "platform.h"

#include <windows.h>
#include <io.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

int PutEnv(const char* entry) {
    return _putenv(entry);
}

FILE* OpenTextFile(const char* path, long long* size) {
    // Text mode: the runtime ends the text at a Ctrl-Z and turns CR LF into LF.
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return nullptr;
    }
    // A device name opens the device, with or without an extension ("con.txt"
    // is the console, whose reading would wait for the keyboard; "com1.txt" a
    // serial port): only a file on disk is handed out. fopen refuses folders.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(file);
        errno = EINVAL;
        return nullptr;
    }
    if (size != nullptr) {
        struct _stati64 info {};
        *size = _fstati64(_fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
    }
    return file;
}

int ReadChar(FILE* file) {
    const int c = _getc_nolock(file);
    if (c != '\0') {
        return c;
    }
    // Left unread: the reader stops here, and so does every later one.
    std::ungetc(c, file);
    return EOF;
}

FILE* OpenRosterFile(const char* name) {
    // Windows file names already ignore letter case.
    return OpenTextFile(name);
}

int RuntimeRand() {
    return std::rand();
}

void RuntimeSeed(unsigned seed) {
    std::srand(seed);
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

FILE* OpenTemporaryFileInUserTemp() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        return nullptr;
    }
    // GetTempFileNameW creates the file, so the name is ours alone.
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(folder, L"mlk", 0, name) == 0) {
        return nullptr;
    }
    // T: short-lived, kept in memory where it can; D: deleted on close.
    FILE* file = _wfopen(name, L"w+bTD");
    if (file == nullptr) {
        DeleteFileW(name);
    }
    return file;
}

FILE* OpenTemporaryFile() {
    // msvcrt's tmpfile writes to the root folder of the current drive.
    FILE* file = std::tmpfile();
    return file != nullptr ? file : OpenTemporaryFileInUserTemp();
}

namespace {

// The name with every byte beyond ASCII as "?": what is left when the name
// cannot be converted at all. It opens no file rather than a wrong one.
std::string AsciiPart(std::string name) {
    for (char& c : name) {
        if (static_cast<unsigned char>(c) > 127) {
            c = '?';
        }
    }
    return name;
}

}  // namespace

std::string NarrowFileName(const std::string& utf8Name) {
    // With UTF-8 as the ANSI code page the name is already in its form (and
    // WC_NO_BEST_FIT_CHARS is refused for it).
    if (utf8Name.empty() || GetACP() == CP_UTF8) {
        return utf8Name;
    }
    if (utf8Name.size() > INT_MAX) {
        return AsciiPart(utf8Name);
    }
    const int utf8Length = static_cast<int>(utf8Name.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8Name.data(), utf8Length, nullptr, 0);
    if (wideLength <= 0) {
        return AsciiPart(utf8Name);
    }
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Name.data(), utf8Length, &wide[0], wideLength);

    // No best fit: a letter the code page lacks must not become a look-alike
    // that names another file. It becomes "?", which no Windows file name
    // holds, so such a name opens nothing.
    static const char kMissing[] = "?";
    const int narrowLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                                 wideLength, nullptr, 0, kMissing, nullptr);
    if (narrowLength <= 0) {
        return AsciiPart(utf8Name);
    }
    std::string narrow(static_cast<size_t>(narrowLength), '\0');
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &narrow[0],
                            narrowLength, kMissing, nullptr) != narrowLength) {
        return AsciiPart(utf8Name);
    }
    return narrow;
}
