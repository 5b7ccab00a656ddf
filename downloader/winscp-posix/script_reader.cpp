/*
 * Loads the script file and breaks it into numbered lines, then each line into words.
 * readScriptFile reads the whole file and hands it to splitScriptLines. tokenizeScriptLine applies
 * the double-quote rules word by word and can return the raw text of each word. readUnquotedWord
 * then gives that raw text a second reading, for words written with doubled quotes but without
 * quoting.
 */
#include "script_reader.h"

#include <fstream>
#include <iterator>

std::vector<ScriptLine> splitScriptLines(const std::string& data) {
    std::vector<ScriptLine> lines;
    std::string::size_type start = 0;
    int number = 1;
    // The loop stops once start passes the end, so a trailing LF adds no empty last line, while
    // "a\n\nb" gives three lines numbered 1 to 3.
    while (start < data.size()) {
        auto end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string text = data.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back({number++, text});
        start = end + 1;
    }
    return lines;
}

bool readScriptFile(const std::string& path, std::vector<ScriptLine>& lines, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open script file: " + path;
        return false;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "Cannot read script file: " + path;
        return false;
    }
    lines = splitScriptLines(data);
    return true;
}

bool tokenizeScriptLine(const std::string& text, std::vector<std::string>& words,
                        std::string& error, std::vector<std::string>* raw) {
    words.clear();
    if (raw) raw->clear();
    std::string::size_type i = 0;
    const auto n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= n) break;
        const auto start = i;
        std::string word;
        bool quoted = false;
        for (; i < n; ++i) {
            const char c = text[i];
            if (quoted) {
                if (c != '"') {
                    word += c;
                } else if (i + 1 < n && text[i + 1] == '"') {
                    word += '"';
                    ++i;
                } else {
                    // A closing quote does not end the word, so text after it joins the same word:
                    // -password="x y"z gives -password=x yz.
                    quoted = false;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ' ' || c == '\t') {
                break;
            } else {
                word += c;
            }
        }
        if (quoted) {
            error = "Unclosed double quote";
            return false;
        }
        words.push_back(word);
        // The raw form runs from the word's first character up to the separating blank, quotes
        // included.
        if (raw) raw->push_back(text.substr(start, i - start));
    }
    return true;
}

bool readUnquotedWord(const std::string& raw, std::string& word) {
    std::string result;
    for (std::string::size_type i = 0; i < raw.size(); ++i) {
        if (raw[i] != '"') {
            result += raw[i];
        } else if (i > 0 && i + 1 < raw.size() && raw[i + 1] == '"') {
            result += '"';
            ++i;
        } else {
            return false;
        }
    }
    // word is assigned only on success, so on false the caller's tokenized word is left as it was.
    word = result;
    return true;
}
