// The single-sheet check: header, tactic, players, formation, penalty taker,
// then the order section.
#include "sheet_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "commonutils.h"
#include "order_section.h"
#include "platform.h"
#include "rosterplayer.h"
#include "sheet_open.h"
#include "sheet_size.h"
#include "text_file.h"

namespace {

// Deleter for FilePtr, so an opened sheet or roster is closed on every return and on a thrown
// Fail.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Roster entries are kept at indices 1 through this value; index 0 stays unused.
constexpr int kRosterLastIndex = 50;
// ReadSheetSettings clamps the bench to 1 through kMaxBenchSize and adds 11 starters, so
// MatchTeamSize runs from 12 to 22.
constexpr int kDefaultBenchSize = 5;
constexpr int kMaxBenchSize = 11;

// Replaces value with the key's value when the key is set.
void ReadSetting(const char* key, int& value) {
    // When the key is unset, value keeps the default its caller gave it.
    if (const char* text = std::getenv(key)) {
        value = Atoi32(text);
    }
}

// Counts the positions of the first eleven sheet players; GK and any other word leave every count
// unchanged.
struct FormationCounts {
    int DF = 0;
    int MF = 0;
    int DM = 0;
    int AM = 0;
    int FW = 0;

    void Count(const char* position) {
        if (std::strcmp(position, "DF") == 0)
            ++DF;
        else if (std::strcmp(position, "MF") == 0)
            ++MF;
        else if (std::strcmp(position, "DM") == 0)
            ++DM;
        else if (std::strcmp(position, "AM") == 0)
            ++AM;
        else if (std::strcmp(position, "FW") == 0)
            ++FW;
    }

    bool Within(const FormationRules& rules) const {
        // DM and AM count toward midfield and also against their own caps. Example: 4 DF, 2 MF, 1
        // DM, 1 AM and 2 FW give a midfield of 4.
        const int midfield = MF + DM + AM;
        return rules.minDF <= DF && DF <= rules.maxDF && rules.minMF <= midfield &&
               midfield <= rules.maxMF && rules.minFW <= FW && FW <= rules.maxFW &&
               DM <= rules.maxDM && AM <= rules.maxAM;
    }
};

// The first roster entry of that name decides whether the player may play.
void VerifyRosterPlayer(const std::vector<RosterPlayer_t>& table, int count, const char* name) {
    // Entries are scanned from 1 to count in order, so a later entry with the same name is never
    // reached.
    for (int i = 1; i <= count; ++i) {
        const RosterPlayer_t& player = table[static_cast<size_t>(i)];
        if (std::strcmp(player.Name, name) != 0) {
            continue;
        }
        if (player.Inj > 0) {
            Fail(std::string("Error: Player ") + name + " is injured\n");
        }
        if (player.Sus > 0) {
            Fail(std::string("Error: Player ") + name + " is suspended\n");
        }
        return;
    }
    Fail(std::string("Error: Player ") + name + " wasn't found in the roster\n");
}

// The sheet's next word, as fscanf's "%49s" takes it. A NUL byte met on the
// way, even within the word, fails the check: the sheet is no text.
bool ReadSheetWord(FILE* sheet, const char* sheetPath, char* word, size_t room) {
    // room - 1 leaves space for the terminating NUL, matching a width of 49 for a 50-byte buffer.
    if (ReadWord(sheet, word, room - 1)) {
        return true;
    }
    // A failed read is either the end of the sheet, which the caller reports with its own message,
    // or a NUL byte, which fails here.
    if (StoppedAtNul(sheet)) {
        Fail(SheetNotTextMessage(sheetPath));
    }
    return false;
}

}  // namespace

FormationRules ReadSheetSettings() {
    FormationRules rules;
    ReadSetting("Min_DF", rules.minDF);
    ReadSetting("Max_DF", rules.maxDF);
    ReadSetting("Min_MF", rules.minMF);
    ReadSetting("Max_MF", rules.maxMF);
    ReadSetting("Max_DM", rules.maxDM);
    ReadSetting("Max_AM", rules.maxAM);
    ReadSetting("Min_FW", rules.minFW);
    ReadSetting("Max_FW", rules.maxFW);
    // These globals are reset before each read, so a setting removed since an earlier check falls
    // back to 0.
    tactic_7 = 0;
    ReadSetting("Tactic_7", tactic_7);
    agg_on = 0;
    ReadSetting("Aggression", agg_on);
    positions = 0;
    ReadSetting("Positions", positions);
    int benchSize = kDefaultBenchSize;
    ReadSetting("Bench_Size", benchSize);
    // Example: Bench_Size 0 becomes 1 and 15 becomes 11; the default of 5 gives a MatchTeamSize of
    // 16.
    if (benchSize < 1) {
        benchSize = 1;
    } else if (benchSize > kMaxBenchSize) {
        benchSize = kMaxBenchSize;
    }
    MatchTeamSize = benchSize + 11;
    return rules;
}

int RunSingleSheetChecker(const char* sheetPath) {
    FilePtr sheet;
    FilePtr roster;
    try {
        LoadConfigFile();
        ReadSetting("Prompt_To_Finish", Prompt_To_Finish);

        long long sheetSize = -1;
        sheet.reset(OpenTextFile(sheetPath, &sheetSize));
        const TextStart sheetStart = sheet ? SkipByteOrderMark(sheet.get()) : TextStart::Unreadable;
        if (sheetStart != TextStart::Plain) {
            sheet.reset();
            std::printf("%s", SheetOpenError(sheetStart, sheetPath).c_str());
            return 1;
        }
        // This comes after the byte-order-mark test, so an unreadable or UTF-16 sheet reports that
        // error first.
        if (!SheetSizeWithinBound(sheetSize)) {
            sheet.reset();
            std::printf("%s", SheetTooLargeMessage(sheetPath).c_str());
            return 1;
        }
        char rosterName[50];
        // The sheet's first word names the roster: that word plus ".txt".
        if (!ReadSheetWord(sheet.get(), sheetPath, rosterName, sizeof rosterName)) {
            sheet.reset();
            std::printf("%s", SheetEmptyMessage(sheetPath).c_str());
            return 1;
        }
        const std::string rosterFile = std::string(rosterName) + ".txt";

        const FormationRules rules = ReadSheetSettings();

        roster.reset(OpenRosterFile(rosterFile.c_str()));
        const TextStart rosterStart =
            roster ? SkipByteOrderMark(roster.get()) : TextStart::Unreadable;
        if (rosterStart != TextStart::Plain) {
            sheet.reset();
            roster.reset();
            std::printf(rosterStart == TextStart::Utf16
                            ? "Error: roster file is in UTF-16; save it as ANSI or UTF-8 - %s\n"
                            : "Error: can't open roster file - %s\n",
                        rosterFile.c_str());
            return 1;
        }
        std::vector<RosterPlayer_t> table(kRosterLastIndex + 1);  // zero-filled
        const int rosterType = Get_rtype();
        const int rosterCount =
            ReadRosterFile(roster.get(), table.data(), kRosterLastIndex, rosterType);
        // Players past the 50th are not read, but a NUL there is found too.
        if (RestHoldsNul(roster.get())) {
            sheet.reset();
            roster.reset();
            std::printf(
                "Error: roster file is not a text file (it holds a NUL byte); save it as "
                "ANSI or UTF-8 - %s\n",
                rosterFile.c_str());
            return 1;
        }

        char tactic[50];
        if (!ReadSheetWord(sheet.get(), sheetPath, tactic, sizeof tactic)) {
            sheet.reset();
            roster.reset();
            std::printf("Error: tactic missing from teamsheet - %s\n", sheetPath);
            return 1;
        }
        if (ValidTactic(tactic) == 0) {
            sheet.reset();
            roster.reset();
            std::printf("Error: Illegal tactic specified - %s\n", tactic);
            return 1;
        }

        SheetPositions sheetPositions;
        SheetNames names{};
        FormationCounts counts;
        // Each player is a position word followed by a name word. Names are stored at k - 1 and
        // positions at k, matching SheetNames and SheetPositions.
        for (int k = 1; k <= MatchTeamSize; ++k) {
            char position[50];
            char* name = names[static_cast<size_t>(k - 1)].data();
            if (!ReadSheetWord(sheet.get(), sheetPath, position, sizeof position) ||
                !ReadSheetWord(sheet.get(), sheetPath, name, names[0].size())) {
                sheet.reset();
                roster.reset();
                std::printf("Error: teamsheet ended early while reading players - %s\n", sheetPath);
                return 1;
            }
            sheetPositions[static_cast<size_t>(k)] = position;
            // Only the first eleven count toward the formation; bench positions are still checked
            // by VerifyPosition.
            if (k <= 11) {
                counts.Count(position);
            }
            VerifyPosition(position, name);
            // VerifyPosition runs first, so an illegal position word is reported before the GK
            // rule.
            if (k == 1 && std::strcmp(position, "GK") != 0) {
                Fail("Error: The first player in a teamsheet must be a GK\n");
            }
            VerifyRosterPlayer(table, rosterCount, name);
        }

        // The formation is judged only after all MatchTeamSize players are read, and duplicate
        // names are checked after that.
        if (!counts.Within(rules)) {
            Fail("\nError in formation!!\nReason:  Illegal formation specified\n");
        }
        VerifyNames(names);

        char pkWord[50];
        char taker[50];
        if (!ReadSheetWord(sheet.get(), sheetPath, pkWord, sizeof pkWord) ||
            !ReadSheetWord(sheet.get(), sheetPath, taker, sizeof taker)) {
            sheet.reset();
            roster.reset();
            std::printf("Error: PK line missing from teamsheet - %s\n", sheetPath);
            return 1;
        }
        if (std::strcmp(pkWord, "PK:") != 0) {
            Fail("Error: \"PK:\" wasn't found\n");
        }
        bool takerListed = false;
        // The taker may be any of the MatchTeamSize names, bench players included.
        for (int k = 0; k < MatchTeamSize; ++k) {
            takerListed =
                takerListed || std::strcmp(names[static_cast<size_t>(k)].data(), taker) == 0;
        }
        if (!takerListed) {
            Fail(std::string("Error: The PK taker, ") + taker + " wasn't listed in the teamsheet");
        }

        // The sheet is read again line by line, because the word reader keeps no line ends;
        // MatchTeamSize tells the line reader how many player lines to pass.
        const std::vector<SourceLine> orderLines = ReadRemainingLines(sheetPath, MatchTeamSize);
        // Clash check, order syntax, order parser, substitution simulation.
        CheckOrderSection(orderLines, sheetPositions, MatchTeamSize, rules);

        std::printf("The teamsheet %s is correct\n", sheetPath);
        return 0;
    } catch (const std::exception& error) {
        sheet.reset();
        roster.reset();
        std::printf("%s", error.what());
        return 1;
    }
}
