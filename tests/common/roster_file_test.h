// Runs the roster reader and writer on text through a file of a scratch folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "rosterplayer.h"
#include "scratch_folder.h"

// Test helpers around ReadRosterFile and WriteRosterFile, each working on roster.txt in a fresh
// scratch folder. ReadRosterText fills a table of last + 1 entries, zeroed and with Inj, Sus, Age
// and Gam set to `fill`, then returns the count read, the table and the text left unread.
// WriteRosterText writes `count` players of a table and returns the file's whole text.
struct RosterRead {
    int count = 0;
    std::vector<RosterPlayer_t> table;  // entries 0..last, zero-filled first
    std::string unread;                 // what the reader left in the file
};

inline RosterRead ReadRosterText(const std::string& text, int last = 50, int fill = 0) {
    RosterRead result;
    // last + 1 entries so that index `last` exists; tests find the first player at index 1.
    result.table.assign(static_cast<size_t>(last) + 1, RosterPlayer_t{});
    for (RosterPlayer_t& player : result.table) {
        player.Inj = player.Sus = player.Age = player.Gam = fill;
    }
    ScratchFolder folder;
    folder.Write("roster.txt", text);
    FILE* file = std::fopen("roster.txt", "r");
    result.count = ReadRosterFile(file, result.table.data(), last, 1);
    // Read on from where ReadRosterFile left the stream, which shows exactly where it stopped.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        result.unread += static_cast<char>(c);
    }
    std::fclose(file);
    return result;
}

inline std::string WriteRosterText(std::vector<RosterPlayer_t> table, int count) {
    ScratchFolder folder;
    FILE* file = std::fopen("roster.txt", "w");
    WriteRosterFile(file, table.data(), count, 1);
    std::fclose(file);
    std::string text;
    file = std::fopen("roster.txt", "r");
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}
