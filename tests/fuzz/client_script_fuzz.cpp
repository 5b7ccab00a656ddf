// The FTP client's script reader on arbitrary bytes: lines never hold a line
// feed, a tokenized line gives the same words when written back quoted, and
// an unquoted word reads back to its raw form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "script_reader.h"

namespace {
// This writes each '"' twice, so a word can be put back inside quotes. For example, a"b becomes
// a""b.
std::string DoubledQuotes(const std::string& word) {
    std::string result;
    for (const char c : word) {
        result += c;
        if (c == '"') {
            result += '"';
        }
    }
    return result;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<ScriptLine> lines = splitScriptLines(text);
    // Line numbers must start at 1 and rise by one for each returned line.
    int expectedNumber = 1;
    for (const ScriptLine& line : lines) {
        fuzz::Require(line.number == expectedNumber++, "line numbers out of order");
        fuzz::Require(line.text.find('\n') == std::string::npos, "a line feed inside a line");
        std::vector<std::string> words;
        std::vector<std::string> raw;
        std::string error;
        // A refused line must carry a reason. It is then skipped, since it has no words to check.
        if (!tokenizeScriptLine(line.text, words, error, &raw)) {
            fuzz::Require(!error.empty(), "a refused line without a reason");
            continue;
        }
        fuzz::Require(words.size() == raw.size(), "words and raw words differ in number");
        std::string requoted;
        for (const std::string& word : words) {
            // Each word is wrapped in quotes, with single spaces between words. For example, {a,
            // b"c} becomes "a" "b""c", which must tokenize back to the same words.
            requoted += (requoted.empty() ? "\"" : " \"") + DoubledQuotes(word) + "\"";
        }
        std::vector<std::string> again;
        fuzz::Require(tokenizeScriptLine(requoted, again, error) && again == words,
                      "quoted words do not read back: " + line.text);
        for (const std::string& rawWord : raw) {
            std::string word;
            // When readUnquotedWord accepts a raw word, doubling the quotes of the result must
            // give back that raw word exactly.
            if (readUnquotedWord(rawWord, word)) {
                fuzz::Require(DoubledQuotes(word) == rawWord,
                              "unquoted word does not read back: " + rawWord);
            }
        }
    }
    return 0;
}
