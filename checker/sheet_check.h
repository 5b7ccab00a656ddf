// The single-sheet check of marlisk and the records it hands to the order checks.
#pragma once

#include <array>
#include <string>
#include <vector>

// One line after the penalty-taker line: its 1-based line number in the
// sheet file and its text less its line end (LF, CR LF or a lone CR, each
// ending a line).
struct SourceLine {
    int lineNumber = 0;
    std::string text;
};

// Formation limits, inclusive; midfield counts MF, DM and AM together.
struct FormationRules {
    int minDF = 0;
    int maxDF = 10;
    int minMF = 0;
    int maxMF = 10;
    int minFW = 0;
    int maxFW = 10;
    int maxDM = 10;
    int maxAM = 10;
};

// Sheet positions indexed by sheet number (1..MatchTeamSize); the rest empty.
using SheetPositions = std::array<std::string, 32>;

// Settings global defined by the checker (the others are declared in commonutils.h).
extern int agg_on;

// Raises the finished error text; only RunSingleSheetChecker catches it.
[[noreturn]] void Fail(const std::string& message);

// Copy of text without leading and trailing C-locale white space.
std::string Trim(const std::string& text);

// Sheet names indexed by sheet number minus 1, each up to 49 characters.
using SheetNames = std::array<std::array<char, 50>, 25>;

// Accepts GK, DF, MF, FW, and DM and AM while positions is on; else fails
// with the illegal-position message naming the player.
void VerifyPosition(const char* position, const char* name);

// Fails when any of the first MatchTeamSize names is listed twice.
void VerifyNames(const SheetNames& names);

// A stricter tactic test than ValidTactic ("T" refused); kept, not used.
void VerifyTactic(const char* tactic);

// Sets positions, tactic_7, agg_on and MatchTeamSize from the league
// settings in the environment and returns the formation limits.
FormationRules ReadSheetSettings();

// Checks one sheet; prints the success line or the first error. 0 correct, 1 error.
int RunSingleSheetChecker(const char* sheetPath);

// Every line after the penalty-taker line, blank lines included. Fails with
// the first reading's error when the sheet can no longer be read as text, and
// with a layout error naming the line when the line counted as the
// penalty-taker line (or, when the sheet ends first, its last line) does not
// begin with "PK:": items sharing a line or split over two would otherwise
// hide orders from the checks.
std::vector<SourceLine> ReadRemainingLines(const char* sheetPath, int playerCount);
