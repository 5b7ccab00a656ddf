// The league settings globals, set at the start of every sheet check.
#include "commonutils.h"
#include "sheet_check.h"

int positions = 0;
int tactic_7 = 0;
int agg_on = 0;
int Prompt_To_Finish = 0;
int MatchTeamSize = 0;
