#include "order_section.h"

void CheckOrderSection(const std::vector<SourceLine>& /*lines*/,
                       const SheetPositions& /*sheetPositions*/,
                       int /*matchTeamSize*/,
                       const FormationRules& /*rules*/) {
    // The order checks are wired in here as they are built.
}
