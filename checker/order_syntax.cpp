/*
 * Checks the syntax of each order-section line. The first word picks an order kind and its
 * operands are tested. Every kind except AGG must then be followed by IF and a chain of
 * conditions, which read_order walks. All words come from one strtok scan that VerifyConditionals
 * starts on a copy of the line and that NextWord continues, so the helpers must be called in word
 * order and no other strtok scan may start in between. A fault is raised through FailConditionals
 * with one of the reason texts defined here.
 */
#include "order_syntax.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commonutils.h"
#include "order_line.h"
#include "order_parser.h"

namespace {

const char kNotEnoughInfo[] = "\nReason: Order does not contain enough information";
const char kIfMissing[] = "\nReason: IF missing";
const char kConditionMissing[] = "\nReason: Condition type missing after IF";
const char kIllegalAggression[] = "\nReason: Illegal aggression specified";
const char kIllegalPosition[] = "\nReason: Illegal player position";

// The scan is process-wide: only this file and read_order continue it.
char* NextWord() {
    // Passing nullptr continues the scan strtok last started, so this gives the next word of the
    // current line copy, or null once the line is used up.
    return std::strtok(nullptr, kOrderWordDelimiters);
}

bool Is(const char* word, const char* keyword) {
    return std::strcmp(word, keyword) == 0;
}

// Whole word converts as a base-10 integer: sign, at least one digit, no rest.
bool IsIntegerWord(const char* word) {
    // strtol moves end past the last digit it used. If end is still at word, there were no digits;
    // a non-NUL *end means trailing text. Example: "45" passes, "4x" stops at 'x' and fails, and
    // "+" leaves end at word and fails.
    char* end = nullptr;
    (void)std::strtol(word, &end, 10);
    return end != word && *end == '\0';
}

bool IsAggression(const char* word) {
    // Only values 1 through 20 pass, so 20 passes and 21 fails.
    const int value = Atoi32(word);
    return value >= 1 && value <= 20;
}

// Takes the next operand; a missing one is "not enough information".
char* TakeOperand(int lineNumber) {
    char* word = NextWord();
    if (word == nullptr) FailConditionals(lineNumber, kNotEnoughInfo);
    return word;
}

void CheckOperand(bool passes, int lineNumber, const char* reason) {
    if (!passes) FailConditionals(lineNumber, reason);
}

// Reason texts for a keyword followed by a comparison sign and an integer value; read_order tries
// each row against the current word.
struct SignedCondition {
    const char* keyword;
    const char* signMissing;
    const char* valueMissing;
    const char* valueIllegal;
};

const SignedCondition kSignedConditions[] = {
    {"MIN", "\nReason: Sign missing after MIN", "\nReason: Minute missing after sign",
     "\nReason: Illegal minute value"},
    {"SCORE", "\nReason: Sign missing after SCORE", "\nReason: Score missing after sign",
     "\nReason: Illegal score value"},
    {"SHOTS", "\nReason: Sign missing after SHOTS", "\nReason: Shots missing after sign",
     "\nReason: Illegal shots value"},
};

// Reason texts for a keyword followed by one player reference, which is tested with
// IsValidPlayerRef.
struct ReferenceCondition {
    const char* keyword;
    const char* missing;
    const char* illegal;
};

const ReferenceCondition kReferenceConditions[] = {
    {"RED", "\nReason: Player number or position missing after RED command",
     "\nReason: Illegal player number or position after RED command"},
    {"YELLOW", "\nReason: Player number or position missing after YELLOW command",
     "\nReason: Illegal player number or position after YELLOW command"},
};

// INJURED has no missing-reference text because its reference is optional.
const char kIllegalInjured[] = "\nReason: Illegal player number or position after INJURED command";

// Operands of one order kind; returns false for an unknown first word.
bool CheckOperands(const char* kind, int lineNumber, bool& needsCondition) {
    // This is set before the kind test so that every recognised kind except AGG demands IF.
    needsCondition = true;
    if (Is(kind, "SUB")) {
        const char* out = TakeOperand(lineNumber);
        // The player coming out may be named by position or number, the player coming in only by
        // number, and the third operand is the position he takes.
        CheckOperand(ValidPlayerPosition(out) || ValidPlayerNumber(Atoi32(out)), lineNumber,
                     "\nReason: Illegal number/position of player coming out");
        const char* in = TakeOperand(lineNumber);
        CheckOperand(ValidPlayerNumber(Atoi32(in)), lineNumber,
                     "\nReason: Illegal number of player coming in");
        CheckOperand(ValidPlayerPosition(TakeOperand(lineNumber)), lineNumber, kIllegalPosition);
    } else if (Is(kind, "TACTIC")) {
        CheckOperand(ValidTactic(TakeOperand(lineNumber)), lineNumber, "\nReason: Illegal tactic");
    } else if (Is(kind, "CHANGEPOS")) {
        CheckOperand(ValidPlayerNumber(Atoi32(TakeOperand(lineNumber))), lineNumber,
                     "\nReason: Illegal number of player");
        CheckOperand(ValidPlayerPosition(TakeOperand(lineNumber)), lineNumber, kIllegalPosition);
    } else if (agg_on != 0 && Is(kind, "AGG")) {
        CheckOperand(IsAggression(TakeOperand(lineNumber)), lineNumber, kIllegalAggression);
        needsCondition = false;
    } else if (Is(kind, "CHANGEAGG")) {
        CheckOperand(IsAggression(TakeOperand(lineNumber)), lineNumber, kIllegalAggression);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void VerifyConditionals(const std::vector<SourceLine>& lines) {
    for (const SourceLine& line : lines) {
        OrderLineCopy copy;
        // strtok writes NULs into the text it scans, so the scan runs on a copy and the line's own
        // text stays intact.
        CopyOrderLine(line.text, copy);
        if (OnlyWhiteSpace(copy.data())) continue;
        char* kind = std::strtok(copy.data(), kOrderWordDelimiters);
        // This catches a line made only of delimiter characters that the blank test let through.
        if (kind == nullptr) continue;

        bool needsCondition = true;
        if (!CheckOperands(kind, line.lineNumber, needsCondition)) {
            FailConditionals(line.lineNumber,
                             "\nReason: " + std::string(kind) + " - Unknown order");
        }
        if (!needsCondition) continue;  // AGG: the rest of its line is not read

        // IF must come directly after the operands. For "TACTIC A IF MIN >= 60", IF is the third
        // word; any extra operand word there fails as IF missing.
        const char* ifWord = NextWord();
        if (ifWord == nullptr || !Is(ifWord, "IF")) FailConditionals(line.lineNumber, kIfMissing);
        char* first = NextWord();
        if (first == nullptr) FailConditionals(line.lineNumber, kConditionMissing);
        // read_order continues the same scan from the first condition word.
        read_order(first, line.lineNumber);
    }
}

void read_order(char* word, int lineNumber) {
    if (word == nullptr) FailConditionals(lineNumber, kConditionMissing);
    // Each pass handles one condition that starts at word, then moves to the word after it; the
    // chain ends when the scan has no words left. Example: "MIN >= 60 RED 5" handles MIN with >=
    // and 60, then RED with 5.
    while (word != nullptr) {
        bool known = false;
        for (const SignedCondition& c : kSignedConditions) {
            if (!Is(word, c.keyword)) continue;
            known = true;
            // Both words are taken before either is tested; the sign is tested first.
            char* sign = NextWord();
            const char* value = sign != nullptr ? NextWord() : nullptr;
            if (sign == nullptr || checksign(sign) != 0)
                FailConditionals(lineNumber, c.signMissing);
            if (value == nullptr) FailConditionals(lineNumber, c.valueMissing);
            // The value must be a whole signed integer; its range is not tested here.
            if (!IsIntegerWord(value)) FailConditionals(lineNumber, c.valueIllegal);
        }
        for (const ReferenceCondition& c : kReferenceConditions) {
            if (!Is(word, c.keyword)) continue;
            known = true;
            const char* ref = NextWord();
            if (ref == nullptr) FailConditionals(lineNumber, c.missing);
            if (!IsValidPlayerRef(ref)) FailConditionals(lineNumber, c.illegal);
        }
        if (Is(word, "INJURED")) {
            // The reference is optional: a keyword after INJURED starts the next condition.
            char* next = NextWord();
            if (next == nullptr) return;
            // Example: in "INJURED MIN >= 80", MIN is taken as the next condition and INJURED has
            // no reference.
            if (IsConditionKeyword(next)) {
                word = next;
                continue;
            }
            if (!IsValidPlayerRef(next)) FailConditionals(lineNumber, kIllegalInjured);
            known = true;
        }
        // A word that matches no keyword, such as a stray value where a condition should start,
        // fails as condition type missing.
        if (!known) FailConditionals(lineNumber, kConditionMissing);
        word = NextWord();
    }
}

int checksign(char* sign) {
    // The reversed forms are rewritten in place to the usual order; both have two characters, so
    // the copy fits the word's space.
    if (Is(sign, ">=") || Is(sign, "=>")) {
        std::strcpy(sign, ">=");
        return 0;
    }
    if (Is(sign, "<=") || Is(sign, "=<")) {
        std::strcpy(sign, "<=");
        return 0;
    }
    // "=" is accepted unchanged; a lone "<" or ">" returns 1.
    return Is(sign, "=") ? 0 : 1;
}

int IsValidOpponentRef(const char* word) {
    return word != nullptr && ValidOppoPosition(word) ? 1 : 0;
}

int IsValidPlayerRef(const char* word) {
    if (word == nullptr) return 0;
    if (IsValidOpponentRef(word)) return 1;
    if (ValidPlayerPosition(word)) return 1;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // One leading sign is allowed before a digit. "+7" goes on to ValidPlayerNumber, while "+"
    // alone or "x7" returns 0.
    const bool signedDigit = (word[0] == '+' || word[0] == '-') && isDigit(word[1]);
    if (isDigit(word[0]) || signedDigit) return ValidPlayerNumber(Atoi32(word));
    return 0;
}
