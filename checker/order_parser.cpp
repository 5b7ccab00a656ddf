/*
 * Turns order lines into ParsedOrder records for the substitution simulation. Each trimmed line is
 * split at white space. Only SUB lines with IF as the fifth word and CHANGEPOS lines with IF as
 * the fourth word become records. The words after IF go through ParseConditionTokens, which fills
 * a ParsedCondition from two keyword tables plus INJURED. Any malformed condition stops the check
 * through FailConditionals with the line number. Unlike the clash check, lines are not cut at 255
 * characters and references are kept as whole strings.
 */
#include "order_parser.h"

#include <sstream>
#include <utility>

#include "commonutils.h"
#include "condition_ranges.h"
#include "order_line.h"
#include "order_syntax.h"

namespace {

struct RangeCondition {
    const char* keyword;
    bool ParsedCondition::*present;
    int ParsedCondition::*from;
    int ParsedCondition::*to;
};

const RangeCondition kRangeConditions[] = {
    {"MIN", &ParsedCondition::hasMin, &ParsedCondition::minFrom, &ParsedCondition::minTo},
    {"SCORE", &ParsedCondition::hasScore, &ParsedCondition::scoreFrom, &ParsedCondition::scoreTo},
    {"SHOTS", &ParsedCondition::hasShots, &ParsedCondition::shotsFrom, &ParsedCondition::shotsTo},
};

struct ReferenceCondition {
    const char* keyword;
    bool ParsedCondition::*present;
    std::string ParsedCondition::*ref;
};

const ReferenceCondition kReferenceConditions[] = {
    {"RED", &ParsedCondition::hasRed, &ParsedCondition::redRef},
    {"YELLOW", &ParsedCondition::hasYellow, &ParsedCondition::yellowRef},
};

std::string Reason(const std::string& text) {
    return "\nReason: " + text;
}

}  // namespace

// A lone "+" or "-" fails because i already equals the size, and an empty word fails the same way.
// "-05" passes.
bool IsSignedIntegerToken(const std::string& word) {
    std::size_t i = 0;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) i = 1;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    return true;
}

bool IsConditionKeyword(const std::string& word) {
    return word == "MIN" || word == "SCORE" || word == "SHOTS" || word == "RED" ||
           word == "YELLOW" || word == "INJURED";
}

bool IsValidSignToken(const std::string& word) {
    return word == "=" || word == ">=" || word == "<=" || word == "=>" || word == "=<";
}

std::vector<std::string> TokenizeLine(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

ParsedCondition DefaultCondition() {
    return ParsedCondition{};
}

ParsedCondition ParseConditionTokens(const std::vector<std::string>& words, std::size_t start,
                                     int lineNumber) {
    ParsedCondition condition = DefaultCondition();
    const std::size_t n = words.size();
    std::size_t i = start;
    // Each pass takes one keyword and consumes its arguments. Keywords may repeat: a repeated
    // range keyword narrows further, and a repeated RED, YELLOW or INJURED keeps only the last
    // reference.
    while (i < n) {
        const std::string& keyword = words[i++];
        bool known = false;
        for (const RangeCondition& c : kRangeConditions) {
            if (keyword != c.keyword) continue;
            known = true;
            // The keyword needs a sign and an integer after it. "MIN >= 60" passes, while "MIN 60"
            // or "MIN >=" at the end of the line fails as Illegal.
            if (i + 1 >= n || !IsValidSignToken(words[i]) || !IsSignedIntegerToken(words[i + 1])) {
                FailConditionals(lineNumber,
                                 Reason(std::string("Illegal ") + c.keyword + " condition"));
            }
            condition.*c.present = true;
            // Example: "SCORE = 1 SCORE >= 2" first sets 1..1. Then ">= 2" raises the lower bound
            // to 2, above the upper bound 1, so the line fails as Impossible SCORE.
            if (!ApplyRangeConstraint(condition.*c.from, condition.*c.to, words[i].c_str(),
                                      Atoi32(words[i + 1].c_str()))) {
                FailConditionals(lineNumber,
                                 Reason(std::string("Impossible ") + c.keyword + " condition"));
            }
            i += 2;
        }
        // Both tables are tried for each keyword, and each keyword names at most one entry. The
        // known flag records whether any entry matched.
        for (const ReferenceCondition& c : kReferenceConditions) {
            if (keyword != c.keyword) continue;
            known = true;
            if (i >= n || !IsValidPlayerRef(words[i].c_str())) {
                FailConditionals(lineNumber,
                                 Reason(std::string("Illegal player number or position after ") +
                                        c.keyword + " command"));
            }
            condition.*c.present = true;
            condition.*c.ref = words[i++];
        }
        if (keyword == "INJURED") {
            known = true;
            condition.hasInjured = true;
            // INJURED followed by another keyword or by the end of the line means any player. In
            // "IF INJURED MIN >= 60", MIN starts the next condition.
            if (i < n && !IsConditionKeyword(words[i])) {
                if (!IsValidPlayerRef(words[i].c_str())) {
                    FailConditionals(
                        lineNumber,
                        Reason("Illegal player number or position after INJURED command"));
                }
                condition.injuredRef = words[i++];
            } else {
                condition.injuredRef = "*";  // no reference: any player
            }
        }
        // Any word in keyword position that is no keyword fails, including a stray number as in
        // "IF MIN >= 60 5".
        if (!known) FailConditionals(lineNumber, Reason("Condition type missing after IF"));
    }
    return condition;
}

std::vector<ParsedOrder> ParseOrdersForFormation(const std::vector<SourceLine>& lines) {
    std::vector<ParsedOrder> orders;
    for (const SourceLine& line : lines) {
        const std::string trimmed = Trim(line.text);
        if (trimmed.empty()) continue;
        const std::vector<std::string> words = TokenizeLine(trimmed);
        if (words.empty()) continue;

        ParsedOrder order;
        order.kind = kOrderUnset;
        order.lineNumber = line.lineNumber;
        // SUB needs at least one word after IF (six words in all), and its conditions start at
        // index 5. CHANGEPOS needs five words, with conditions from index 4. A shorter line is
        // dropped without error.
        if (words[0] == "SUB" && words.size() >= 6 && words[4] == "IF") {
            order.kind = kOrderSub;
            order.outRef = words[1];
            order.inNumber = Atoi32(words[2].c_str());
            order.subPosition = words[3];
            order.condition = ParseConditionTokens(words, 5, line.lineNumber);
        } else if (words[0] == "CHANGEPOS" && words.size() >= 5 && words[3] == "IF") {
            order.kind = kOrderChangePos;
            order.changePlayer = Atoi32(words[1].c_str());
            order.changePosition = words[2];
            order.condition = ParseConditionTokens(words, 4, line.lineNumber);
        }
        // Every other line (TACTIC, AGG, CHANGEAGG, other shapes) is dropped.
        if (order.kind == kOrderSub || order.kind == kOrderChangePos)
            orders.push_back(std::move(order));
    }
    // Records keep the line order of the sheet, which the simulation receives as it is.
    return orders;
}
