// The checks of the order section, run after the penalty-taker line.
#pragma once

#include <vector>

#include "sheet_check.h"

// Runs, in this order, the CHANGEPOS clash check, the order syntax check,
// the order parser and the substitution simulation; raises through Fail.
void CheckOrderSection(const std::vector<SourceLine>& lines, const SheetPositions& sheetPositions,
                       int matchTeamSize, const FormationRules& rules);
