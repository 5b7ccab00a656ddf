// Roster file reader and the roster type.
#include "rosterplayer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "commonutils.h"
#include "platform.h"
#include "take_word.h"
#include "text_file.h"

namespace {

constexpr int kMaxColumns = 31;
constexpr size_t kMaxHeaderName = 9;
constexpr size_t kMaxWord = 29;
constexpr int kPieceSize = 255;  // player lines in pieces of 254 characters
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

// Splits a piece into up to kMaxColumns words; returns how many it yields.
template <size_t Width>
int SplitPiece(const char* piece, char (&words)[kMaxColumns][Width]) {
    int count = 0;
    while (count < kMaxColumns && TakeWord(piece, words[count], Width - 1)) {
        ++count;
    }
    return count;
}

// Bounded copy that always leaves a terminated text.
template <size_t N>
void CopyCut(char (&target)[N], const char* text) {
    const size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    std::memset(target + length, 0, N - length);
}

// Takes the header line whole, name by name as it is read: however long the
// line (padding between columns included), only its first kMaxColumns names
// of at most kMaxHeaderName characters are kept and the rest of the line is
// passed over, so nothing grows with the line. False when the file is empty.
bool ReadHeaderLine(FILE* file, char (&names)[kMaxColumns][kMaxHeaderName + 1]) {
    int count = 0;
    size_t length = 0;
    int c = ReadChar(file);
    if (c == EOF) {
        return false;
    }
    for (; c != EOF && !EndsLine(c, file); c = ReadChar(file)) {
        if (c == '\0') {
            // A zero character ends the line's text, as it ends a C text.
            count = kMaxColumns;
        } else if (std::isspace(c)) {
            if (length > 0) {
                ++count;
                length = 0;
            }
        } else if (count < kMaxColumns) {
            names[count][length++] = static_cast<char>(c);
            // A longer run is split here; its rest is the next name.
            if (length == kMaxHeaderName) {
                ++count;
                length = 0;
            }
        }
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
    char piece[kPieceSize];
    char header[kMaxColumns][kMaxHeaderName + 1] = {};
    if (!ReadHeaderLine(file, header)) {
        return 0;
    }
    if (ReadTextPiece(piece, sizeof piece, file) == nullptr) {
        return 0;
    }
    const Column* columns[kMaxColumns];
    for (int p = 0; p < kMaxColumns; ++p) {
        columns[p] = FindColumn(header[p]);
    }

    int i = 1;
    while (i <= count) {
        if (ReadTextPiece(piece, sizeof piece, file) == nullptr) {
            break;
        }
        char words[kMaxColumns][kMaxWord + 1];
        const int wordCount = SplitPiece(piece, words);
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
