// The downloader's own text files (prematch.ini, the club list) read as
// Windows editors save them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace fenwarp {

// Reads a text file line by line. A UTF-8 byte-order mark at the start is
// passed over; a line ends at LF, CR LF or a lone CR, and the last line needs
// none; a Ctrl-Z ends the file, as it does for the Windows runtime's text
// mode, so both platforms read a file copied with "copy /a" alike.
class TextLines {
public:
    // Opens `path`; `name` says what the file is in messages ("config
    // file"). Raises "Failed to open <name>: <path>" when the file cannot be
    // opened, and "The <name> is in UTF-16; save it as UTF-8: <path>" when it
    // begins with a UTF-16 byte-order mark, whose text would read as garbage.
    TextLines(const std::filesystem::path& path, const std::string& name);

    // The next line without its line end; false at the end of the file. A
    // read error part-way ends the file there.
    bool next(std::string& line);

private:
    int get();

    std::ifstream in_;
    std::string held_;  // bytes read ahead, given out before the stream's
    bool ended_ = false;
};

}  // namespace fenwarp
