#include "order_section.h"

#include "clash_check.h"
#include "order_parser.h"
#include "order_syntax.h"
#include "sub_simulation.h"

void CheckOrderSection(const std::vector<SourceLine>& lines, const SheetPositions& sheetPositions,
                       int matchTeamSize, const FormationRules& rules) {
    // The clash check reads leniently and so runs before the syntax check;
    // the parser and the simulation see only lines that passed it.
    CheckConditionalClashes(lines);
    VerifyConditionals(lines);
    const std::vector<ParsedOrder> orders = ParseOrdersForFormation(lines);
    CheckSubFormationLegality(orders, sheetPositions, matchTeamSize, rules);
}
