// Conditional SUB and CHANGEPOS orders parsed into records for the
// substitution simulation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sheet_check.h"

// One condition chain: the ranges of MIN, SCORE and SHOTS and the player
// references of RED, YELLOW and INJURED as written ("*" = any player).
struct ParsedCondition {
    bool hasMin = false;
    int minFrom = 0;
    int minTo = 120;
    bool hasScore = false;
    int scoreFrom = -20;
    int scoreTo = 20;
    bool hasShots = false;
    int shotsFrom = 0;
    int shotsTo = 200;
    bool hasRed = false;
    std::string redRef;
    bool hasYellow = false;
    std::string yellowRef;
    bool hasInjured = false;
    std::string injuredRef = "*";
};

constexpr int kOrderSub = 0;
constexpr int kOrderChangePos = 1;
constexpr int kOrderUnset = 2;

// One conditional order: SUB (kind 0) or CHANGEPOS (kind 1).
struct ParsedOrder {
    int kind = kOrderUnset;
    int lineNumber = 0;
    ParsedCondition condition;
    std::string outRef;          // SUB: outgoing player as written
    int inNumber = 0;            // SUB: incoming player's sheet number
    std::string subPosition;     // SUB: position of the incoming player
    int changePlayer = 0;        // CHANGEPOS: the player's sheet number
    std::string changePosition;  // CHANGEPOS: the new position
};

// Optional sign and at least one digit, nothing else.
bool IsSignedIntegerToken(const std::string& word);
// MIN, SCORE, SHOTS, RED, YELLOW or INJURED.
bool IsConditionKeyword(const std::string& word);
// =, >=, <=, => or =<.
bool IsValidSignToken(const std::string& word);

// Words of a line split at any C-locale white space.
std::vector<std::string> TokenizeLine(const std::string& line);

ParsedCondition DefaultCondition();

// Parses the condition words from index start on; raises through Fail.
ParsedCondition ParseConditionTokens(const std::vector<std::string>& words, std::size_t start,
                                     int lineNumber);

// Records of the conditional SUB and CHANGEPOS lines, in line order.
std::vector<ParsedOrder> ParseOrdersForFormation(const std::vector<SourceLine>& lines);
