// Syntax check of the order section: order kinds, operands, IF and the
// condition chain after it.
#pragma once

#include <vector>

#include "sheet_check.h"

// Tests every non-blank line of the order section; raises the first fault
// through Fail in the conditionals frame.
void VerifyConditionals(const std::vector<SourceLine>& lines);

// Tests the condition chain that starts with word, taking every further word
// from the strtok scan that VerifyConditionals started on the line copy.
void read_order(char* word, int lineNumber);

// 0 for "=", ">=", "=>", "<=", "=<" (rewriting "=>" as ">=" and "=<" as
// "<=" in place), 1 for any other word.
int checksign(char* sign);

// 1 for an opponent position, an own position or a player number within
// 1..MatchTeamSize; 0 otherwise, also for null.
int IsValidPlayerRef(const char* word);

// 1 for a non-null opponent position; 0 otherwise.
int IsValidOpponentRef(const char* word);
