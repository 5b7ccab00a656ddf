/*
 * Sorts folder entries for batch mode by file name. A sheet ends in "sht.txt", and a roster is any
 * other ".txt" file whose stem is three letters. Both kinds give a club code taken from the first
 * three bytes of the stem. Every test works on the UTF-8 form of the name, so case folding only
 * ever touches ASCII bytes.
 */
#include "batch_names.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Utf8(const std::filesystem::path& path) {
    return path.u8string();
}

}  // namespace

std::string ToLowerStr(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string ToUpperStr(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

bool EndsWithInsensitive(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    // The size check above keeps the start offset from going below zero. Lower-casing both sides
    // lets "ABCsht.TXT" match "sht.txt".
    return ToLowerStr(text).compare(text.size() - suffix.size(), suffix.size(),
                                    ToLowerStr(suffix)) == 0;
}

std::string FileNameOf(const std::filesystem::path& path) {
    return Utf8(path.filename());
}

bool IsSheetFile(const std::filesystem::path& path) {
    return EndsWithInsensitive(FileNameOf(path), "sht.txt");
}

bool IsExpectedRosterFile(const std::filesystem::path& path) {
    const std::string name = FileNameOf(path);
    // Without the sheet test, a file named "sht.txt" (stem "sht", three letters) would count both
    // as a sheet and as the roster of club SHT.
    if (!EndsWithInsensitive(name, ".txt") || EndsWithInsensitive(name, "sht.txt")) {
        return false;
    }
    const std::string stem = Utf8(path.stem());
    return stem.size() == 3 && std::all_of(stem.begin(), stem.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) != 0;
           });
}

std::string GetCodeFromPath(const std::filesystem::path& path) {
    const std::string stem = Utf8(path.stem());
    // Example: "ab.txt" gives an empty code, and "abcSHT.txt" gives "ABC".
    if (stem.size() < 3) {
        return std::string();
    }
    return ToUpperStr(stem.substr(0, 3));
}
