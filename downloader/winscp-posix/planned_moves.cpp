#include "planned_moves.h"

#include "mask_match.h"

std::vector<PlannedMove> planMoves(const std::vector<ScriptLine>& lines) {
    std::vector<PlannedMove> moves;
    for (std::size_t place = 0; place < lines.size(); ++place) {
        std::vector<std::string> words;
        std::string unused;
        if (!tokenizeScriptLine(lines[place].text, words, unused)) break;
        if (words.empty()) continue;
        if (words[0] == "exit") break;
        if (words[0] == "mv" && words.size() == 3)
            moves.push_back({place, splitRemotePath(words[1])});
    }
    return moves;
}

bool moveCovers(const RemotePath& source, const std::string& remotePath) {
    // The mv joins its folder with each name it moves; the name is what is
    // left of the path after that folder.
    const std::string prefix = joinRemotePath(source.dir, "");
    if (remotePath.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string name = remotePath.substr(prefix.size());
    if (!isFileMask(source.name)) return name == source.name;
    // A mask takes only names the folder lists, which hold no "/".
    return name.find('/') == std::string::npos && matchFileMask(source.name, name);
}

bool movedAfter(const std::vector<PlannedMove>& moves, std::size_t place,
                const std::string& remotePath) {
    for (const PlannedMove& move : moves) {
        if (move.place > place && moveCovers(move.source, remotePath)) return true;
    }
    return false;
}
