// A club's roster: the record of one row and the roster file.
#pragma once

#include <cstdint>
#include <cstdio>

// One roster row. Plain record: the caller's table decides the start values
// of the fields that a file does not fill.
struct RosterPlayer_t {
    char Name[25];
    char Spare[10];
    char Nat[5];
    int32_t Age;
    int32_t St, Tk, Ps, Sh;
    int32_t Ag;
    int32_t KAb, TAb, PAb, SAb;
    int32_t Abl;
    int32_t Gam;
    int32_t Sub, Min, Mom, Con, Cls, IBn;
    int32_t Sav, Ktk, Kps, Sht, Gls, Ass, DP;
    int32_t Mor;
    int32_t Inj, Sus;
    int32_t Fit;
    int32_t SpareNum;
};

// Fills table[1..] from the roster file's current position, at most count
// players (table must have entries 0..count); columns follow the header
// line. Returns the number of players stored; the file stays open.
int ReadRosterFile(FILE* file, RosterPlayer_t* table, int count, int rosterType);

// Roster type 1..8 from the settings Fitness, Conceded_Sub_Apps and Minutes.
int Get_rtype();

// Writes table[1..count] as a roster file: two header lines shaped by entry
// 1, then one fixed-width row a player. Nothing for count 0 or less.
void WriteRosterFile(FILE* file, RosterPlayer_t* table, int count, int rosterType);

// Copies every field; the texts at their full widths.
void CopyRosterPlayer(RosterPlayer_t* source, RosterPlayer_t* destination);

// 1..4: which of the skill-plus-ability scores St, Tk, Ps, Sh is highest
// (ties go to the lower number).
int PlayerPosition(RosterPlayer_t* player);
