// The "mv" lines of a script, read before it runs. The check before a move
// compares each file with the server's time of it taken at its download;
// asking that time costs a round trip a file, so it is asked only for a file
// that a later mv of the script may move.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "remote_path.h"
#include "script_reader.h"

struct PlannedMove {
    std::size_t place;  // index of its line among the script's lines
    RemotePath source;  // the path or mask it moves
};

// Every mv line with its two arguments, up to the end of the script, an
// "exit" or a line that cannot be read (nothing after those ever runs).
std::vector<PlannedMove> planMoves(const std::vector<ScriptLine>& lines);

// Whether an mv of source can move the file that a get stored under
// remotePath: the mv checks exactly the paths its folder and its name or
// mask make.
bool moveCovers(const RemotePath& source, const std::string& remotePath);

// Whether an mv after the given place can move the file at remotePath.
bool movedAfter(const std::vector<PlannedMove>& moves, std::size_t place,
                const std::string& remotePath);
