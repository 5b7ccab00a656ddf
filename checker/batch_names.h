// File-name tests and letter-case helpers of batch mode. Letter case follows
// the C locale: only ASCII letters count, bytes above 127 stay unchanged.
#pragma once

#include <filesystem>
#include <string>

std::string ToLowerStr(const std::string& text);
std::string ToUpperStr(const std::string& text);

// True when text, lower-cased, ends with suffix lower-cased.
bool EndsWithInsensitive(const std::string& text, const std::string& suffix);

// A team sheet: the file name ends with "sht.txt" in any letter case.
bool IsSheetFile(const std::filesystem::path& path);

// A roster file: a ".txt" name (any case) that is no sheet and whose stem is
// exactly three ASCII letters.
bool IsExpectedRosterFile(const std::filesystem::path& path);

// Club code: the first three bytes of the stem, upper-cased; empty when the
// stem is shorter.
std::string GetCodeFromPath(const std::filesystem::path& path);

// UTF-8 form of the last component of path (the file name).
std::string FileNameOf(const std::filesystem::path& path);
