// File masks of the script: "*" any run of characters, "?" exactly one.
#pragma once
#include <string>

// True when the name holds "*" or "?".
bool isFileMask(const std::string& name);

// Matches a whole name against a mask. ASCII letters match in either case,
// as on the league's Windows machines, where "*.txt" also takes "ARS.TXT".
bool matchFileMask(const std::string& mask, const std::string& name);
