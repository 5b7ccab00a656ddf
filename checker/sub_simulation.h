// Replays each conditional SUB, with the earlier orders its condition
// implies, from the kick-off line-up and checks the formation limits.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "order_parser.h"
#include "sheet_check.h"

// The line-up during one simulation, indexed by sheet number (0 unused).
struct LiveState {
    std::array<bool, 32> onPitch{};
    std::array<std::string, 32> position;
};

// Whether prior is certain to hold whenever target holds.
bool PriorConditionGuaranteedByTarget(const ParsedCondition& prior, const ParsedCondition& target);

// The first eleven on the pitch, every listed player with his sheet position.
LiveState MakeInitialState(const SheetPositions& sheetPositions, int teamSize);

// Sheet number of the outgoing player (by number, else by current position),
// or -1 when the reference names nobody on the pitch.
int ResolveOutgoingPlayer(const LiveState& state, const std::string& outRef);

// Apply one order; an order that names nobody who can move changes nothing.
void ApplySubOrder(LiveState& state, const ParsedOrder& order);
void ApplyChangePosOrder(LiveState& state, const ParsedOrder& order);

// Raises "SUB creates an illegal formation" on lineNumber when the players on
// the pitch break a limit.
void ValidateFormationState(const LiveState& state, const FormationRules& rules, int lineNumber);

void CheckSubFormationLegality(const std::vector<ParsedOrder>& orders,
                               const SheetPositions& sheetPositions, int teamSize,
                               const FormationRules& rules);
