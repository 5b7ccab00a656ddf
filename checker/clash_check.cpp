/*
 * Rejects conditional CHANGEPOS lines that could fire together for one player with different
 * target positions. Each line is copied and split in place with strtok. Lines that are not
 * "CHANGEPOS number position IF ..." with a valid number and position are skipped. Each accepted
 * line becomes a ClashKey whose ranges start at their full spans and are narrowed by
 * ReadConditions. Each new key is compared with every earlier accepted key, and the first clash
 * stops the check through FailConditionals, which names both lines. References longer than seven
 * characters are cut before any compare.
 */
#include "clash_check.h"

#include <cstring>

#include "commonutils.h"
#include "condition_ranges.h"
#include "order_line.h"
#include "order_parser.h"
#include "order_syntax.h"

namespace {

// The scan keeps its place in process-wide state: nothing called between two
// words of a line may split text itself.
char* NextWord() {
    return std::strtok(nullptr, kOrderWordDelimiters);
}

// strncpy leaves no terminator when the word fills the buffer, hence the explicit one.
// "ABCDEFGHIJ" is stored as "ABCDEFG".
void CopyText(char (&field)[8], const char* word) {
    std::strncpy(field, word, sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

bool Is(const char* word, const char* keyword) {
    return std::strcmp(word, keyword) == 0;
}

[[noreturn]] void FailCondition(int lineNumber, const char* kind, int player) {
    FailConditionals(lineNumber, std::string("\nReason: ") + kind +
                                     " condition on CHANGEPOS for player " +
                                     std::to_string(player));
}

// Member pointers let one loop read and compare MIN, SCORE and SHOTS against the matching fields
// of a ClashKey.
struct RangeField {
    const char* keyword;
    int ClashKey::*present;
    int ClashKey::*from;
    int ClashKey::*to;
};

const RangeField kRanges[] = {
    {"MIN", &ClashKey::hasMin, &ClashKey::minFrom, &ClashKey::minTo},
    {"SCORE", &ClashKey::hasScore, &ClashKey::scoreFrom, &ClashKey::scoreTo},
    {"SHOTS", &ClashKey::hasShots, &ClashKey::shotsFrom, &ClashKey::shotsTo},
};

// Reads the rest of the current line's scan into the key's conditions.
void ReadConditions(ClashKey& key, int lineNumber) {
    for (const char* word = NextWord(); word != nullptr; word = NextWord()) {
        bool handled = false;
        for (const RangeField& r : kRanges) {
            if (!Is(word, r.keyword)) continue;
            handled = true;
            const char* sign = NextWord();
            const char* value = sign != nullptr ? NextWord() : nullptr;
            // A range keyword missing its sign or value ends the whole scan, not just this
            // keyword, and leaves that condition unset.
            if (value == nullptr) return;  // words ran out: nothing recorded
            key.*r.present = 1;
            // Example: "MIN >= 90 MIN <= 80" first narrows 0..120 to 90..120. The second condition
            // makes it 90..80, which is empty, so the line fails as Impossible MIN. An unknown
            // sign fails the same way.
            if (!ApplyRangeConstraint(key.*r.from, key.*r.to, sign, Atoi32(value))) {
                FailCondition(lineNumber, (std::string("Impossible ") + r.keyword).c_str(),
                              key.player);
            }
        }
        if (handled) continue;
        if (Is(word, "RED") || Is(word, "YELLOW")) {
            const bool red = Is(word, "RED");
            const char* ref = NextWord();
            if (!IsValidPlayerRef(ref)) {
                FailCondition(lineNumber, red ? "Illegal RED" : "Illegal YELLOW", key.player);
            }
            if (red) {
                key.hasRed = 1;
                CopyText(key.redRef, ref);
            } else {
                key.hasYellow = 1;
                CopyText(key.yellowRef, ref);
            }
        } else if (Is(word, "INJURED")) {
            key.hasInjured = 1;
            const char* ref = NextWord();
            if (ref == nullptr || IsConditionKeyword(ref)) {
                // Unlike the syntax check, a keyword here ends this line's conditions.
                CopyText(key.injuredRef, "*");
                return;
            }
            if (!IsValidPlayerRef(ref)) FailCondition(lineNumber, "Illegal INJURED", key.player);
            CopyText(key.injuredRef, ref);
        }
        // Any other word is passed over.
    }
}

}  // namespace

bool InjuryRefsOverlap(const std::string& first, const std::string& second) {
    return first == "*" || second == "*" || first == second;
}

bool ClashKeysConflict(const ClashKey& earlier, const ClashKey& current) {
    // A second order moving the player to the same position gives the same result, so it is no
    // clash.
    if (earlier.player != current.player) return false;
    if (std::strcmp(earlier.position, current.position) == 0) return false;
    // Different sets of condition kinds never clash, even when one set contains the other. For
    // example, "IF MIN >= 60" and "IF MIN >= 60 SCORE = 0" pass.
    if (earlier.hasMin != current.hasMin || earlier.hasScore != current.hasScore ||
        earlier.hasShots != current.hasShots || earlier.hasRed != current.hasRed ||
        earlier.hasYellow != current.hasYellow || earlier.hasInjured != current.hasInjured) {
        return false;
    }
    // The present flags already match, so testing current's flag covers both keys. MIN 60..120
    // against MIN 0..70 share 60..70 and go on toward a clash.
    for (const RangeField& r : kRanges) {
        if (current.*r.present &&
            !RangesOverlap(earlier.*r.from, earlier.*r.to, current.*r.from, current.*r.to)) {
            return false;
        }
    }
    // References are compared as text, so "5" and "05" count as different players here.
    if (current.hasRed && std::strcmp(earlier.redRef, current.redRef) != 0) return false;
    if (current.hasYellow && std::strcmp(earlier.yellowRef, current.yellowRef) != 0) return false;
    // This is the same rule as InjuryRefsOverlap, applied to the cut fixed-size texts.
    if (current.hasInjured && !(Is(earlier.injuredRef, "*") || Is(current.injuredRef, "*") ||
                                Is(earlier.injuredRef, current.injuredRef))) {
        return false;
    }
    return true;
}

void CheckConditionalClashes(const std::vector<SourceLine>& lines) {
    std::vector<ClashKey> keys;
    for (const SourceLine& line : lines) {
        ClashKey key;
        // Full spans are MIN 0..120, SCORE -20..20 and SHOTS 0..200. Conditions only ever narrow
        // them.
        InitRange(key.minFrom, key.minTo, 0, 120);
        InitRange(key.scoreFrom, key.scoreTo, -20, 20);
        InitRange(key.shotsFrom, key.shotsTo, 0, 200);

        OrderLineCopy copy;
        CopyOrderLine(line.text, copy);
        if (OnlyWhiteSpace(copy.data())) continue;

        // This strtok call starts the scan on the copy. NextWord and ReadConditions continue it,
        // so the copy must stay alive and unchanged until the line is finished.
        const char* kind = std::strtok(copy.data(), kOrderWordDelimiters);
        if (kind == nullptr || !Is(kind, "CHANGEPOS")) continue;
        const char* number = NextWord();
        // A bad number, position or missing IF skips the line here rather than failing it. The
        // syntax check, which runs after this one, reports such lines.
        if (number == nullptr || !ValidPlayerNumber(Atoi32(number))) continue;
        key.player = Atoi32(number);
        const char* position = NextWord();
        if (position == nullptr || !ValidPlayerPosition(position)) continue;
        CopyText(key.position, position);
        const char* ifWord = NextWord();
        if (ifWord == nullptr || !Is(ifWord, "IF")) continue;

        ReadConditions(key, line.lineNumber);

        for (const ClashKey& earlier : keys) {
            if (ClashKeysConflict(earlier, key)) {
                FailConditionals(line.lineNumber,
                                 "\nReason: Player " + std::to_string(key.player) +
                                     " has overlapping CHANGEPOS orders (also overlaps line " +
                                     std::to_string(earlier.lineNumber) + ")");
            }
        }
        // The line number is set only after the compare, and only keys that passed are kept. So
        // earlier.lineNumber always names an accepted earlier line.
        key.lineNumber = line.lineNumber;
        keys.push_back(key);
    }
}
