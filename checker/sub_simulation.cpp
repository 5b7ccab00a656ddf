/*
 * Checks that conditional SUB orders cannot produce an illegal formation. Each SUB target is
 * replayed from a fresh kick-off line-up. Only earlier orders whose conditions the target's
 * condition guarantees are replayed with it. The formation is checked after each replayed SUB. A
 * breach is raised through FailConditionals on the line of the SUB that caused it.
 */
#include "sub_simulation.h"

#include <algorithm>
#include <cstddef>

#include "commonutils.h"
#include "order_line.h"

namespace {

// Highest sheet number simulated; it fits the 32-entry arrays of LiveState, whose index 0 stays
// unused.
constexpr int kLastSlot = 31;

bool InSlots(int number) {
    return number >= 1 && number <= kLastSlot;
}

bool RangeWithin(int innerFrom, int innerTo, int outerFrom, int outerTo) {
    return innerFrom >= outerFrom && innerTo <= outerTo;
}

}  // namespace

// Each condition kind the prior sets must also be set by the target, with a range inside the
// prior's or the same reference. Kinds that only the target sets do not matter. Example: prior
// minute 60..90 with target 70..80 passes, but target 50..80 fails, since minute 55 meets the
// target and not the prior.
bool PriorConditionGuaranteedByTarget(const ParsedCondition& prior, const ParsedCondition& target) {
    if (prior.hasMin &&
        !(target.hasMin && RangeWithin(target.minFrom, target.minTo, prior.minFrom, prior.minTo))) {
        return false;
    }
    if (prior.hasScore && !(target.hasScore && RangeWithin(target.scoreFrom, target.scoreTo,
                                                           prior.scoreFrom, prior.scoreTo))) {
        return false;
    }
    if (prior.hasShots && !(target.hasShots && RangeWithin(target.shotsFrom, target.shotsTo,
                                                           prior.shotsFrom, prior.shotsTo))) {
        return false;
    }
    if (prior.hasRed && !(target.hasRed && target.redRef == prior.redRef)) return false;
    if (prior.hasYellow && !(target.hasYellow && target.yellowRef == prior.yellowRef)) return false;
    // A "*" reference on either side is taken to match any other injured reference.
    if (prior.hasInjured &&
        !(target.hasInjured && (prior.injuredRef == target.injuredRef || prior.injuredRef == "*" ||
                                target.injuredRef == "*"))) {
        return false;
    }
    return true;
}

LiveState MakeInitialState(const SheetPositions& sheetPositions, int teamSize) {
    LiveState state;
    // Numbers 1 to 11 start on the pitch and the rest on the bench; a teamSize above 31 is cut to
    // the 31 slots.
    const int last = std::min(teamSize, kLastSlot);
    for (int number = 1; number <= last; ++number) {
        state.position[static_cast<std::size_t>(number)] =
            sheetPositions[static_cast<std::size_t>(number)];
        state.onPitch[static_cast<std::size_t>(number)] = number <= 11;
    }
    return state;
}

int ResolveOutgoingPlayer(const LiveState& state, const std::string& outRef) {
    if (IsSignedIntegerToken(outRef)) {
        // A number never falls back to a position search.
        const int number = Atoi32(outRef.c_str());
        // Example: "14" gives -1 while 14 sits on the bench, and so does "-3", which is outside
        // the slots.
        return InSlots(number) && state.onPitch[static_cast<std::size_t>(number)] ? number : -1;
    }
    // The lowest on-pitch number holding that position wins; "DF" with 3 and 5 both at DF gives 3.
    for (std::size_t number = 1; number <= kLastSlot; ++number) {
        if (state.onPitch[number] && state.position[number] == outRef)
            return static_cast<int>(number);
    }
    return -1;
}

void ApplySubOrder(LiveState& state, const ParsedOrder& order) {
    const int out = ResolveOutgoingPlayer(state, order.outRef);
    // Nothing changes when no outgoing player is found, when the incoming number is out of range,
    // or when the incoming player is already on; so each applied SUB takes exactly one player off
    // and puts another on.
    if (out < 0 || !InSlots(order.inNumber)) return;
    const auto in = static_cast<std::size_t>(order.inNumber);
    if (state.onPitch[in]) return;
    state.onPitch[static_cast<std::size_t>(out)] = false;
    state.onPitch[in] = true;
    // The incoming player takes the order's subPosition, not his sheet position.
    state.position[in] = order.subPosition;
}

void ApplyChangePosOrder(LiveState& state, const ParsedOrder& order) {
    if (!InSlots(order.changePlayer)) return;
    const auto player = static_cast<std::size_t>(order.changePlayer);
    // A position change for a player off the pitch is ignored.
    if (state.onPitch[player]) state.position[player] = order.changePosition;
}

void ValidateFormationState(const LiveState& state, const FormationRules& rules, int lineNumber) {
    int df = 0, dm = 0, mf = 0, am = 0, fw = 0;
    for (std::size_t number = 1; number <= kLastSlot; ++number) {
        if (!state.onPitch[number]) continue;
        const std::string& position = state.position[number];
        if (position == "DF")
            ++df;
        else if (position == "DM")
            ++dm;
        else if (position == "MF")
            ++mf;
        else if (position == "AM")
            ++am;
        else if (position == "FW")
            ++fw;
    }
    // DM and AM count toward the midfield limits and their own caps as well. Example: 1 DM, 2 MF
    // and 1 AM give midfield 4 against minMF..maxMF, with dm 1 against maxDM.
    const int midfield = mf + dm + am;
    const bool legal = df >= rules.minDF && df <= rules.maxDF && midfield >= rules.minMF &&
                       midfield <= rules.maxMF && fw >= rules.minFW && fw <= rules.maxFW &&
                       dm <= rules.maxDM && am <= rules.maxAM;
    if (!legal) FailConditionals(lineNumber, "\nReason: SUB creates an illegal formation");
}

void CheckSubFormationLegality(const std::vector<ParsedOrder>& orders,
                               const SheetPositions& sheetPositions, int teamSize,
                               const FormationRules& rules) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const ParsedOrder& target = orders[i];
        // SUBs conditioned on a red card or an injury are not simulated, and other kinds of order
        // are never targets.
        if (target.kind != kOrderSub || target.condition.hasRed || target.condition.hasInjured)
            continue;
        // Every target gets its own fresh state, so the work grows with the square of the number
        // of orders.
        LiveState state = MakeInitialState(sheetPositions, teamSize);
        // The bound j <= i takes in the target itself, whose condition always implies itself, so
        // the target is applied last.
        for (std::size_t j = 0; j <= i; ++j) {
            const ParsedOrder& prior = orders[j];
            // An unconditional prior sets no condition kind and is therefore always replayed.
            if (!PriorConditionGuaranteedByTarget(prior.condition, target.condition)) continue;
            if (prior.kind == kOrderChangePos) {
                ApplyChangePosOrder(state, prior);
            } else if (prior.kind == kOrderSub) {
                ApplySubOrder(state, prior);
                // Checked after every applied SUB, even one that changed nothing.
                ValidateFormationState(state, rules, prior.lineNumber);
            }
        }
    }
}
