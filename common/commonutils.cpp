// League settings loader, the settings conversion and the program's exit.
#include "commonutils.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "take_word.h"
#include "text_file.h"

int Atoi32(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Beyond the 32-bit range the nearer bound is kept, as on Windows.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t value = 0;
    for (; std::isdigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

namespace {

// Ends the run when league.dat cannot be read; in batch mode the console,
// not the capture file, must show why.
[[noreturn]] void RefuseLeagueFile(const char* message) {
    RestoreConsoleOutput();
    std::printf("%s", message);
    EXIT(1);
}

}  // namespace

void LoadConfigFile() {
    FILE* file = OpenTextFile("league.dat");
    if (file == nullptr) {
        RefuseLeagueFile("\nError. Failed to open league.dat\n");
    }
    switch (SkipByteOrderMark(file)) {
        case TextStart::Plain:
            break;
        case TextStart::Utf16:
            // Its settings cannot be read: refused, never taken as an empty file.
            std::fclose(file);
            RefuseLeagueFile("\nError. league.dat is in UTF-16; save it as ANSI or UTF-8\n");
        case TextStart::Unreadable:
            std::fclose(file);
            RefuseLeagueFile("\nError. Failed to open league.dat\n");
    }
    bool abbreviations = false;
    char piece[500];
    while (ReadTextPiece(piece, sizeof piece, file) != nullptr) {
        char words[3][100] = {};
        const char* rest = piece;
        for (auto& word : words) {
            if (!TakeWord(rest, word, sizeof word - 1)) {
                break;
            }
        }
        if (std::strcmp(words[0], "Abbrevations:") == 0) {
            abbreviations = true;
        }
        if (std::strcmp(words[1], "=") != 0) {
            continue;
        }
        char entry[200];
        const int written =
            abbreviations ? std::snprintf(entry, sizeof entry, "abbr_%s=%s", words[0], words[2])
                          : std::snprintf(entry, sizeof entry, "%s=%s", words[0], words[2]);
        if (written > 0) {
            PutEnv(entry);
        }
    }
    const bool notText = StoppedAtNul(file);
    std::fclose(file);
    if (notText) {
        // Such as a file saved in UTF-16 without its mark: never taken as
        // the few settings read before the NUL.
        RefuseLeagueFile(
            "\nError. league.dat is not a text file (it holds a NUL byte); save it as ANSI or "
            "UTF-8\n");
    }
}

void EXIT(int status) {
    if (Prompt_To_Finish != 0) {
        std::printf("\nPress Enter.");
        std::fflush(stdout);
        std::getchar();
    }
    std::exit(status);
}
