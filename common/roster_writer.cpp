// Roster file writer and the single-record routines.
#include <cstdint>
#include <string>

#include "rosterplayer.h"

namespace {

// The first entry decides the layout: an Abl below -998, the reader's default of -999, selects the
// four ability columns KAb to SAb instead of Abl. Each optional column shows only when that
// entry's field is 0 or more, since the reader leaves absent columns at -1.
void WriteHeader(FILE* file, const RosterPlayer_t& first) {
    const bool abilities = first.Abl < -998;
    std::string line1 = abilities ? "Name         Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam "
                                  : "Name         Age Nat St Tk Ps Sh Ag Abl Gam ";
    // The dash counts equal the fixed titles' widths: 36 characters up to "Ag ", plus 20 for the
    // four abilities and Gam, or 8 for Abl and Gam.
    std::string line2(abilities ? 56 : 44, '-');
    // Each title and its dashes are added together, so both header lines grow by the same width.
    auto part = [&](bool present, const char* title, const char* dashes) {
        if (present) {
            line1 += title;
            line2 += dashes;
        }
    };
    part(first.Sub >= 0, "Sub ", "----");
    part(first.Min >= 0, " Min ", "-----");
    part(first.Mom >= 0, "Mom ", "----");
    part(true, "Sav ", "----");
    part(first.Con >= 0, "Con ", "----");
    part(first.Cls >= 0, "Cls ", "----");
    // Sav and this block of eight columns are written for every roster, whatever entry 1 holds.
    part(true, "Ktk Kps Sht Gls Ass  DP Inj Sus", "-------------------------------");
    part(first.IBn >= 0, " Ibn", "----");
    part(first.Fit >= 0, " Fit", "----");
    std::fprintf(file, "%s\n%s\n", line1.c_str(), line2.c_str());
}

// A row tests its own player's fields with the same rules WriteHeader applies to entry 1.
void WriteRow(FILE* file, const RosterPlayer_t& p) {
    if (p.Abl < -998) {
        std::fprintf(file, "%-13s%3d%4s%3d%3d%3d%3d%3d%4d%4d%4d%4d%4d", p.Name, p.Age, p.Nat, p.St,
                     p.Tk, p.Ps, p.Sh, p.Ag, p.KAb, p.TAb, p.PAb, p.SAb, p.Gam);
    } else {
        std::fprintf(file, "%-13s%3d%4s%3d%3d%3d%3d%3d%4d%4d", p.Name, p.Age, p.Nat, p.St, p.Tk,
                     p.Ps, p.Sh, p.Ag, p.Abl, p.Gam);
    }
    if (p.Sub >= 0) std::fprintf(file, "%4d", p.Sub);
    if (p.Min >= 0) std::fprintf(file, "%5d", p.Min);
    if (p.Mom >= 0) std::fprintf(file, "%4d", p.Mom);
    std::fprintf(file, "%4d", p.Sav);
    if (p.Con >= 0) std::fprintf(file, "%4d", p.Con);
    if (p.Cls >= 0) std::fprintf(file, "%4d", p.Cls);
    std::fprintf(file, "%4d%4d%4d%4d%4d%4d%4d%4d", p.Ktk, p.Kps, p.Sht, p.Gls, p.Ass, p.DP, p.Inj,
                 p.Sus);
    if (p.IBn >= 0) std::fprintf(file, "%4d", p.IBn);
    // Fit is the last column, so it carries the line end; without it a bare newline ends the row.
    if (p.Fit >= 0) {
        std::fprintf(file, "%4d\n", p.Fit);
    } else {
        std::fprintf(file, "\n");
    }
}

// Copies a text field whole: the text, then zero bytes to the field's end.
template <size_t N>
void CopyField(char (&destination)[N], const char (&source)[N]) {
    // Zero-fills the field after the text, so no old bytes of the destination remain; a source
    // with no NUL inside N is copied as all N bytes.
    size_t i = 0;
    for (; i < N && source[i] != '\0'; ++i) {
        destination[i] = source[i];
    }
    for (; i < N; ++i) {
        destination[i] = '\0';
    }
}

}  // namespace

// The table is 1-based and entry 0 is never read. The header is written inside the loop, before
// row 1, so a count of 0 or less writes nothing at all.
void WriteRosterFile(FILE* file, RosterPlayer_t* table, int count, int /*rosterType*/) {
    for (int i = 1; i <= count; ++i) {
        if (i == 1) {
            WriteHeader(file, table[1]);
        }
        WriteRow(file, table[i]);
    }
}

// The three texts are copied at full width by CopyField, and the member pointer list below names
// each of the thirty int32_t fields once.
void CopyRosterPlayer(RosterPlayer_t* source, RosterPlayer_t* destination) {
    CopyField(destination->Name, source->Name);
    CopyField(destination->Spare, source->Spare);
    CopyField(destination->Nat, source->Nat);
    int32_t RosterPlayer_t::*const numbers[] = {
        &RosterPlayer_t::Age, &RosterPlayer_t::St,       &RosterPlayer_t::Tk,  &RosterPlayer_t::Ps,
        &RosterPlayer_t::Sh,  &RosterPlayer_t::Ag,       &RosterPlayer_t::KAb, &RosterPlayer_t::TAb,
        &RosterPlayer_t::PAb, &RosterPlayer_t::SAb,      &RosterPlayer_t::Abl, &RosterPlayer_t::Gam,
        &RosterPlayer_t::Sub, &RosterPlayer_t::Min,      &RosterPlayer_t::Mom, &RosterPlayer_t::Con,
        &RosterPlayer_t::Cls, &RosterPlayer_t::IBn,      &RosterPlayer_t::Sav, &RosterPlayer_t::Ktk,
        &RosterPlayer_t::Kps, &RosterPlayer_t::Sht,      &RosterPlayer_t::Gls, &RosterPlayer_t::Ass,
        &RosterPlayer_t::DP,  &RosterPlayer_t::Mor,      &RosterPlayer_t::Inj, &RosterPlayer_t::Sus,
        &RosterPlayer_t::Fit, &RosterPlayer_t::SpareNum,
    };
    for (auto number : numbers) {
        destination->*number = source->*number;
    }
}

// Each score is skill times 1000 plus ability, so skill decides first and ability breaks near
// ties: St 15 with KAb 200 gives 15200, and Tk 15 with TAb 350 gives 15350, so Tk wins when Ps and
// Sh score lower.
int PlayerPosition(RosterPlayer_t* player) {
    // 64-bit scores: extreme column values cannot overflow.
    const int64_t score1 = int64_t{player->St} * 1000 + player->KAb;
    const int64_t score2 = int64_t{player->Tk} * 1000 + player->TAb;
    const int64_t score3 = int64_t{player->Ps} * 1000 + player->PAb;
    const int64_t score4 = int64_t{player->Sh} * 1000 + player->SAb;
    if (score1 >= score2 && score1 >= score3 && score1 >= score4) return 1;
    if (score2 >= score3 && score2 >= score4) return 2;
    // A tie between Ps and Sh as the top score resolves here to 3.
    if (score3 >= score2 && score3 >= score4) return 3;
    return 4;
}
