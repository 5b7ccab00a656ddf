// League settings loader, word tests, exit and numeric routines.
#pragma once

// Settings globals: defined and set by the checker, read here.
extern int positions;
extern int tactic_7;
extern int MatchTeamSize;
extern int Prompt_To_Finish;

// Text to int as the C runtime's atoi does it (leading white space, sign,
// digits; 0 without digits), saturated to the signed 32-bit range.
int Atoi32(const char* text);

// Puts the pairs of league.dat into the process environment; ends the
// process with status 1 when the file cannot be opened.
void LoadConfigFile();

// Ends the process with status, after "\nPress Enter." and one character
// of input while Prompt_To_Finish is non-zero.
[[noreturn]] void EXIT(int status);

int ValidTactic(const char* word);
int ValidPlayerPosition(const char* word);
int ValidOppoPosition(const char* word);
int ValidPlayerNumber(int number);
int OnlyWhiteSpace(const char* text);

// x cut toward zero to two decimals.
double cut_float(double x);

// A draw from 0 to n - 1 by rejection, so every result is nearly equally
// likely; 0 when n is below 1.
int random(int n);

// 1 with a chance of p in 10000, else 0.
int randomp(int p);

// A draw taken modulo n (slightly biased); 0 when n is below 1.
int old_random(int n);

// 1 when old_random(10000) is below p, else 0.
int old_randomp(int p);

// Minute value 45, 50, 55, 60 or 65 from two integers.
int SetSubMins(int a, int b);
