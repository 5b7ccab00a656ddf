// Roster file reader and the roster type.
#include "rosterplayer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "commonutils.h"
#include "platform.h"
#include "text_file.h"

namespace {

constexpr int kMaxColumns = 31;
constexpr size_t kMaxHeaderName = 9;
constexpr size_t kMaxWord = 29;
constexpr int kFewestPlayerWords = 19;

using IntField = int32_t RosterPlayer_t::*;

// The known columns in the order a header name is compared with them;
// Name (first) and Nat are texts without an integer field.
struct Column {
    const char* name;
    IntField field;
};

const Column kColumns[] = {
    {"Name", nullptr},
    {"Age", &RosterPlayer_t::Age},
    {"Nat", nullptr},
    {"St", &RosterPlayer_t::St},
    {"Tk", &RosterPlayer_t::Tk},
    {"Ps", &RosterPlayer_t::Ps},
    {"Sh", &RosterPlayer_t::Sh},
    {"Ag", &RosterPlayer_t::Ag},
    {"KAb", &RosterPlayer_t::KAb},
    {"TAb", &RosterPlayer_t::TAb},
    {"PAb", &RosterPlayer_t::PAb},
    {"SAb", &RosterPlayer_t::SAb},
    {"Gam", &RosterPlayer_t::Gam},
    {"Sub", &RosterPlayer_t::Sub},
    {"Min", &RosterPlayer_t::Min},
    {"Mom", &RosterPlayer_t::Mom},
    {"Sav", &RosterPlayer_t::Sav},
    {"Con", &RosterPlayer_t::Con},
    {"Ktk", &RosterPlayer_t::Ktk},
    {"Kps", &RosterPlayer_t::Kps},
    {"Sht", &RosterPlayer_t::Sht},
    {"Gls", &RosterPlayer_t::Gls},
    {"Ass", &RosterPlayer_t::Ass},
    {"DP", &RosterPlayer_t::DP},
    {"Inj", &RosterPlayer_t::Inj},
    {"Sus", &RosterPlayer_t::Sus},
    {"Fit", &RosterPlayer_t::Fit},
    {"Abl", &RosterPlayer_t::Abl},
    {"Cls", &RosterPlayer_t::Cls},
    {"IBn", &RosterPlayer_t::IBn},
    {"Mor", &RosterPlayer_t::Mor},
};

const Column* FindColumn(const char* headerName) {
    for (const Column& column : kColumns) {
        if (std::strcmp(headerName, column.name) == 0) {
            return &column;
        }
    }
    return nullptr;
}

// Bounded copy that always leaves a terminated text.
template <size_t N>
void CopyCut(char (&target)[N], const char* text) {
    const size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    std::memset(target + length, 0, N - length);
}

// Reads one line whole, character by character: its first kMaxColumns words
// are kept, each of at most Width - 1 characters (a longer run is split after
// that many and its rest is the next word), and the rest of the line is passed
// over, however long, so nothing grows with the line (padding between wide
// columns included). A NUL byte ends the text there (ReadChar). Words after
// the last one kept are left as they were. Returns the number of words kept,
// or -1 at the end of the file.
template <size_t Width>
int ReadLineWords(FILE* file, char (&words)[kMaxColumns][Width]) {
    int c = ReadChar(file);
    if (c == EOF) {
        return -1;
    }
    int count = 0;
    size_t length = 0;
    auto endWord = [&] {
        if (length > 0) {
            words[count][length] = '\0';
            ++count;
            length = 0;
        }
    };
    for (; c != EOF && !EndsLine(c, file); c = ReadChar(file)) {
        if (count == kMaxColumns) {
            continue;
        }
        if (std::isspace(c)) {
            endWord();
        } else {
            words[count][length++] = static_cast<char>(c);
            if (length == Width - 1) {
                endWord();
            }
        }
    }
    endWord();
    return count;
}

// Passes over one line, however long; false at the end of the file.
bool SkipLine(FILE* file) {
    int c = ReadChar(file);
    if (c == EOF) {
        return false;
    }
    while (c != EOF && !EndsLine(c, file)) {
        c = ReadChar(file);
    }
    return true;
}

void WriteDefaults(RosterPlayer_t& player) {
    player.KAb = player.TAb = player.PAb = player.SAb = player.Abl = -999;
    player.Sub = player.Min = player.Mom = player.Con = -1;
    player.Cls = player.IBn = player.Mor = player.Fit = -1;
}

}  // namespace

int ReadRosterFile(FILE* file, RosterPlayer_t* table, int count, int /*rosterType*/) {
    char header[kMaxColumns][kMaxHeaderName + 1] = {};
    if (ReadLineWords(file, header) < 0 || !SkipLine(file)) {
        return 0;
    }
    const Column* columns[kMaxColumns];
    for (int p = 0; p < kMaxColumns; ++p) {
        columns[p] = FindColumn(header[p]);
    }

    int i = 1;
    while (i <= count) {
        char words[kMaxColumns][kMaxWord + 1];
        const int wordCount = ReadLineWords(file, words);
        if (wordCount < 0) {
            break;
        }
        RosterPlayer_t& player = table[i];
        WriteDefaults(player);
        if (wordCount < kFewestPlayerWords) {
            continue;
        }
        for (int p = 0; p < wordCount; ++p) {
            const Column* column = columns[p];
            if (column == nullptr) {
                continue;
            }
            if (column->field != nullptr) {
                player.*(column->field) = Atoi32(words[p]);
            } else if (column == &kColumns[0]) {
                CopyCut(player.Name, words[p]);
            } else {
                CopyCut(player.Nat, words[p]);
            }
        }
        ++i;
    }
    return i - 1;
}

int Get_rtype() {
    auto on = [](const char* key) {
        const char* value = std::getenv(key);
        return value != nullptr && Atoi32(value) != 0;
    };
    const bool fitness = on("Fitness");
    const bool conceded = on("Conceded_Sub_Apps");
    const bool minutes = on("Minutes");
    // Indexed by Fitness * 4 + Conceded_Sub_Apps * 2 + Minutes.
    static const int kTypes[8] = {1, 7, 4, 3, 6, 8, 5, 2};
    return kTypes[(fitness ? 4 : 0) + (conceded ? 2 : 0) + (minutes ? 1 : 0)];
}
