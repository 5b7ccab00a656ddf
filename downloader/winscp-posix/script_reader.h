// Reading the script file and splitting its lines into words.
#pragma once
#include <string>
#include <vector>

struct ScriptLine {
    int number;        // 1-based line number in the script
    std::string text;  // the line without its CR LF or LF
};

// Splits script text into lines at LF; a CR before the LF goes with it.
std::vector<ScriptLine> splitScriptLines(const std::string& data);

// Reads the whole script file. False with a reason when it cannot be read.
bool readScriptFile(const std::string& path, std::vector<ScriptLine>& lines, std::string& error);

// Splits one line into words at blanks and tabs. A double quote opens a
// quoted part in which blanks belong to the word and two double quotes stand
// for one; the next single double quote closes it. Quoted parts can stand
// anywhere in a word (-password="..."). An unclosed quote is an error.
// `raw`, when given, receives each word as it stands in the line.
bool tokenizeScriptLine(const std::string& text, std::vector<std::string>& words,
                        std::string& error, std::vector<std::string>* raw = nullptr);

// Reads a word that is written without quotes but with every double quote
// doubled, as fenwarp writes the user name and host of the session address.
// False when the word holds any other double quote: then the quoting rules
// of tokenizeScriptLine give its meaning.
bool readUnquotedWord(const std::string& raw, std::string& word);
