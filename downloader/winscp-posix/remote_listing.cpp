/*
 * Turns the raw folder listings a server sends into file names. Both parsers share listingLines,
 * which splits at LF, drops a trailing CR and skips empty lines. MLSD lines are kept only when one
 * of their facts is exactly type=file, and NLST lines are cut to their last path component.
 * nlstNamesFolderItself compares NLST lines that contain a slash with the requested folder, to
 * spot a reply that names the folder instead of its contents.
 */
#include "remote_listing.h"

#include <cctype>

namespace {

std::vector<std::string> listingLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < listing.size()) {
        auto end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        std::string line = listing.substr(start, end - start);
        // A CR LF ending thus gives the same line as a bare LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<std::string> regularFilesFromMlsd(const std::string& listing) {
    std::vector<std::string> names;
    for (const std::string& line : listingLines(listing)) {
        // "fact=value;fact=value; name": the facts end at the first blank.
        const auto blank = line.find(' ');
        if (blank == std::string::npos) continue;
        // The facts are lower-cased, so "Type=File;" counts as well.
        const std::string facts = lowerAscii(line.substr(0, blank));
        // The name is everything after the first blank, so a name with blanks of its own stays
        // whole.
        const std::string name = line.substr(blank + 1);
        bool regular = false;
        std::string::size_type start = 0;
        while (start < facts.size()) {
            auto end = facts.find(';', start);
            if (end == std::string::npos) end = facts.size();
            // Only an exact "type=file" fact counts; "type=dir" and "type=cdir" leave the line
            // out.
            if (facts.compare(start, end - start, "type=file") == 0) regular = true;
            start = end + 1;
        }
        if (regular) names.push_back(name);
    }
    return names;
}

std::vector<std::string> namesFromNlst(const std::string& listing) {
    std::vector<std::string> names;
    for (std::string line : listingLines(listing)) {
        const auto slash = line.rfind('/');
        // "/pub/a.txt" gives "a.txt"; a line that ends in "/" becomes empty and is dropped below.
        if (slash != std::string::npos) line = line.substr(slash + 1);
        if (line.empty() || line == "." || line == "..") continue;
        names.push_back(line);
    }
    return names;
}

bool nlstNamesFolderItself(const std::string& listing, const std::string& folder) {
    // Strips leading and trailing slashes, so "/in/" and "in" compare equal; the root "/" trims to
    // empty.
    const auto trimSlashes = [](std::string path) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        const auto first = path.find_first_not_of('/');
        return first == std::string::npos ? std::string() : path.substr(first);
    };
    const std::string self = trimSlashes(folder);
    // A root folder trims to empty and is never reported as named by its own listing.
    if (self.empty()) return false;
    for (const std::string& line : listingLines(listing)) {
        if (line.find('/') != std::string::npos && trimSlashes(line) == self) return true;
    }
    return false;
}
