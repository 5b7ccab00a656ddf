/*
 * Runs the script lines one by one against one FTP session and stops at the first line that fails.
 * run plans the script's mv lines first, then tokenizes each line, logs it through describeCommand
 * with the password masked, and dispatches it through execute to the do handlers. doGet records in
 * fetched_ the names each get stored, and downloadOne records in arrived_ the size and server time
 * of each file. doMv reads both, so it moves only files this script fetched and leaves in place
 * those that changed on the server since. place_ holds the current line, so a download knows
 * whether a later mv may need its time.
 */
#include "script_runner.h"

#include <sys/stat.h>

#include <algorithm>

#include "ftp_address.h"
#include "local_store.h"
#include "mask_match.h"
#include "remote_path.h"
#include "safe_name.h"

namespace {

// The same prefix is used to mask the password in describeCommand and to read it in doOpen.
const std::string kPasswordSwitch = "-password=";

// Changed files an error line names at most; the log names every one.
constexpr std::size_t kNamedChanges = 5;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Doubles each inner quote and wraps the text in quotes, the form tokenizeScriptLine reads back:
// a"b becomes "a""b".
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

// stat follows symbolic links, so a link to a folder also counts as a folder.
bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// The command word, the non-switch words of open, and every argument of option appear bare; a
// -password= word shows as -password=***; every other word is quoted, so get /in/a b.txt is logged
// as get "/in/a b.txt".
std::string describeCommand(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ' ';
        if (i == 0 || (words[0] == "open" && !startsWith(words[i], "-")) ||
            (words[0] == "option")) {
            text += words[i];
        } else if (startsWith(words[i], kPasswordSwitch)) {
            text += kPasswordSwitch + "***";
        } else {
            text += quoted(words[i]);
        }
    }
    return text;
}

ScriptRunner::ScriptRunner(RunLog& log, std::ostream& out, const FtpTimeouts& timeouts)
    : log_(log), out_(out), timeouts_(timeouts) {}

bool ScriptRunner::run(const std::vector<ScriptLine>& lines, std::string& reason) {
    // Moves are planned before any line runs, so the first get already knows which of its
    // downloads a later mv can move.
    moves_ = planMoves(lines);
    for (place_ = 0; place_ < lines.size(); ++place_) {
        const ScriptLine& line = lines[place_];
        Words words;
        Words raw;
        std::string error;
        if (!tokenizeScriptLine(line.text, words, error, &raw)) {
            // The raw line is never echoed: it may be the one holding the password.
            log_.line("Line " + std::to_string(line.number) +
                      ": (unreadable line) - FAILED: " + error);
            reason = "Script line " + std::to_string(line.number) + ": " + error;
            log_.line("Script aborted");
            return false;
        }
        // Blank lines and words that start with "#" are skipped without a log line.
        if (words.empty() || startsWith(words[0], "#")) continue;
        if (words[0] == "open") {
            // fenwarp writes the session address unquoted, with the quotes of the
            // user name doubled: read them back as one.
            for (std::size_t i = 1; i < words.size(); ++i) {
                // Example: raw user""x@host tokenizes to userx@host but reads back as user"x@host;
                // when readUnquotedWord returns false, the tokenized word stands.
                if (!startsWith(raw[i], "-")) readUnquotedWord(raw[i], words[i]);
            }
        }
        const std::string echo =
            "Line " + std::to_string(line.number) + ": " + describeCommand(words);
        // Only a bare exit ends the script with success; exit with arguments goes on to execute
        // and fails there.
        if (words[0] == "exit" && words.size() == 1) {
            log_.line(echo + " - OK");
            log_.line("Script finished");
            return true;
        }
        if (!execute(words, error)) {
            log_.line(echo + " - FAILED: " + error);
            log_.line("Script aborted");
            reason = "Script line " + std::to_string(line.number) + " (" + words[0] + "): " + error;
            return false;
        }
        log_.line(echo + " - OK");
    }
    // Running out of lines without an exit also counts as success.
    log_.line("Script finished");
    return true;
}

// Dispatches on the first word; each handler checks its own argument count.
bool ScriptRunner::execute(const Words& words, std::string& error) {
    const std::string& command = words[0];
    if (command == "option") return doOption(words, error);
    if (command == "open") return doOpen(words, error);
    if (command == "lcd") return doLcd(words, error);
    if (command == "get") return doGet(words, error);
    if (command == "mv") return doMv(words, error);
    if (command == "exit") {
        error = "exit takes no arguments";
        return false;
    }
    error = "Unknown command \"" + command + "\"";
    return false;
}

bool ScriptRunner::doOption(const Words& words, std::string& error) {
    if (words.size() == 3) {
        const std::string& name = words[1];
        const std::string& value = words[2];
        // Batch mode always aborts and never asks, so these two only confirm it.
        if (name == "batch" && value == "abort") return true;
        if (name == "confirm" && value == "off") return true;
        // failonnomatch decides whether a mask that matches nothing fails the line or is only
        // reported through noMatch.
        if (name == "failonnomatch" && (value == "off" || value == "on")) {
            failOnNoMatch_ = value == "on";
            return true;
        }
    }
    // Any other option, any other value, or a wrong argument count fails the line.
    error = "Unsupported option \"" + describeCommand(words) + "\"";
    return false;
}

bool ScriptRunner::doOpen(const Words& words, std::string& error) {
    // A second open is refused rather than replacing the session.
    if (session_.isOpen()) {
        error = "A session is already open";
        return false;
    }
    std::string url;
    std::string password;
    bool haveUrl = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (startsWith(words[i], kPasswordSwitch)) {
            // A later -password= replaces an earlier one on the same line.
            password = words[i].substr(kPasswordSwitch.size());
        } else if (startsWith(words[i], "-")) {
            // Only the switch name up to "=" goes into the message, so no switch value reaches the
            // log.
            error = "Unsupported switch " + words[i].substr(0, words[i].find('='));
            return false;
        } else if (!haveUrl) {
            url = words[i];
            haveUrl = true;
        } else {
            error = "More than one session address";
            return false;
        }
    }
    if (!haveUrl) {
        error = "No session address";
        return false;
    }
    FtpAddress address;
    if (!parseFtpAddress(url, address, error)) return false;
    if (!session_.open(address, password, timeouts_, error)) return false;
    log_.line("Connected to " + describeAddress(address));
    return true;
}

bool ScriptRunner::doLcd(const Words& words, std::string& error) {
    if (words.size() != 2 || words[1].empty()) {
        error = "lcd takes one folder";
        return false;
    }
    if (!isFolder(words[1])) {
        error = "Local folder not found: " + words[1];
        return false;
    }
    // The folder is kept as written; a relative one is resolved against the working directory each
    // time a file is created.
    localDir_ = words[1];
    return true;
}

bool ScriptRunner::needSession(std::string& error) const {
    if (session_.isOpen()) return true;
    error = "No session open";
    return false;
}

// With failonnomatch on, the line fails; otherwise the miss is logged and printed, and the line
// succeeds.
bool ScriptRunner::noMatch(const std::string& mask, std::string& error) {
    if (failOnNoMatch_) {
        error = "No file matches " + mask;
        return false;
    }
    log_.line("No file matches " + mask);
    out_ << "No file matches " << printableText(mask) << "\n";
    return true;
}

bool ScriptRunner::downloadOne(const std::string& remotePath, const std::string& name,
                               bool& notFound, std::string& error) {
    PartFile part;
    if (!part.create(localDir_, error)) return false;
    long long modified = -1;
    // The time is compared only before a move: asked only where one may come.
    const bool withTime = movedAfter(moves_, place_, remotePath);
    if (!session_.download(remotePath, withTime, part.stream(), error, notFound, modified)) {
        part.discard();
        error = "Download of " + remotePath + " failed: " + error;
        return false;
    }
    // The stream position after the transfer is the number of bytes written, which
    // changedSinceDownload later compares with the server's size.
    const long bytes = std::ftell(part.stream());
    const std::string localPath = localPathFor(localDir_, name);
    // On failure, commit has already discarded the temporary file.
    if (!part.commit(localPath, error)) return false;
    // Recorded only after a successful commit; modified stays -1 unless the download set it.
    arrived_[remotePath] = {bytes, modified};
    log_.line("Downloaded " + remotePath + " to " + localPath + " (" + std::to_string(bytes) +
              " bytes)");
    out_ << printableText(remotePath) << " -> " << printableText(localPath) << "\n";
    return true;
}

// Adds the folder to the session's error text, showing the login folder as ".".
bool ScriptRunner::listFolder(const std::string& dir, std::vector<std::string>& names, bool& exact,
                              std::string& error) {
    if (session_.listFiles(dir, names, exact, error)) return true;
    error = "Cannot list remote folder " + (dir.empty() ? "." : dir) + ": " + error;
    return false;
}

bool ScriptRunner::doGet(const Words& words, std::string& error) {
    if (words.size() != 2) {
        error = "get takes one remote path";
        return false;
    }
    if (!needSession(error)) return false;
    const std::string& source = words[1];
    if (hasControlChar(source)) {
        error = "Control character in remote path";
        return false;
    }
    const RemotePath path = splitRemotePath(source);
    // A mask in the folder part is refused, because only the last component is listed and matched.
    if (isFileMask(path.dir)) {
        error = "A mask is allowed only in the last path component";
        return false;
    }

    if (!isFileMask(path.name)) {
        // The remote name becomes the local name, so it must be one safe component.
        if (!isSafeLocalName(path.name)) {
            error = "Refused unsafe remote file name \"" + path.name + "\"";
            return false;
        }
        bool notFound = false;
        if (!downloadOne(source, path.name, notFound, error)) return false;
        fetched_[source] = {path.name};
        return true;
    }

    std::vector<std::string> names;
    bool exact = true;
    if (!listFolder(path.dir, names, exact, error)) return false;
    // Sorting makes the download order, and so the log and the output, independent of the order in
    // which the server lists the names.
    std::sort(names.begin(), names.end());
    std::set<std::string>& stored = fetched_[source];
    // A repeated get of the same mask text replaces the earlier set, so a later mv sees only the
    // names of the last get.
    stored.clear();
    int refused = 0;
    for (const std::string& name : names) {
        if (!matchFileMask(path.name, name)) continue;
        // Unsafe names are counted and logged while the other matches still download; the line
        // fails only after the loop.
        if (!isSafeLocalName(name)) {
            ++refused;
            log_.line("Refused unsafe remote file name \"" + name + "\" in " + path.dir);
            continue;
        }
        const std::string remotePath = joinRemotePath(path.dir, name);
        bool notFound = false;
        if (!downloadOne(remotePath, name, notFound, error)) {
            // A name list cannot tell folders from files. A name the server
            // refuses to send is skipped only when the client can change into
            // it: a sheet that may not be read, or went away after the listing,
            // fails the get.
            bool folder = false;
            std::string unused;
            // The folder probe runs only when the listing reported exact as false and the download
            // reported notFound; the probe's own error text is dropped.
            if (!exact && notFound && session_.isFolder(remotePath, folder, unused) && folder) {
                log_.line("Skipped " + remotePath + " (not a regular file)");
                continue;
            }
            return false;
        }
        stored.insert(name);
    }
    if (refused > 0) {
        error = "Refused " + std::to_string(refused) + " unsafe remote file name(s)";
        return false;
    }
    // When nothing was stored, because nothing matched or every match was skipped, failonnomatch
    // decides the outcome.
    if (stored.empty()) return noMatch(source, error);
    return true;
}

bool ScriptRunner::doMv(const Words& words, std::string& error) {
    if (words.size() != 3) {
        error = "mv takes a remote path and a remote folder";
        return false;
    }
    if (!needSession(error)) return false;
    const std::string& source = words[1];
    // The target is a folder, with or without its trailing "/".
    const std::string targetDir = remoteFolder(words[2]);
    if (hasControlChar(source) || hasControlChar(targetDir)) {
        error = "Control character in remote path";
        return false;
    }
    if (targetDir.empty()) {
        error = "No target folder";
        return false;
    }
    const RemotePath path = splitRemotePath(source);
    if (isFileMask(path.dir)) {
        error = "A mask is allowed only in the last path component";
        return false;
    }
    // A source that ends in "/" leaves no file name to move.
    if (path.name.empty()) {
        error = "No file name in " + source;
        return false;
    }

    std::vector<std::string> names;
    // A plain name is moved without listing the folder, whether or not a get fetched it.
    if (!isFileMask(path.name)) {
        names.push_back(path.name);
    } else {
        bool exact = true;
        if (!listFolder(path.dir, names, exact, error)) return false;
        std::sort(names.begin(), names.end());
        names.erase(
            std::remove_if(names.begin(), names.end(),
                           [&](const std::string& n) { return !matchFileMask(path.name, n); }),
            names.end());
        // The lookup uses the exact text of the source, so only a get written the same way
        // restricts the move; a mask that no get used moves every matching name.
        const auto fetched = fetched_.find(source);
        if (fetched != fetched_.end()) {
            std::vector<std::string> kept;
            for (const std::string& name : names) {
                if (fetched->second.count(name)) {
                    kept.push_back(name);
                } else {
                    log_.line("Left " + joinRemotePath(path.dir, name) +
                              " in place (not downloaded by this script)");
                }
            }
            names.swap(kept);
        }
        if (names.empty()) return noMatch(source, error);
    }

    std::vector<std::string> changed;
    for (const std::string& name : names) {
        const std::string from = joinRemotePath(path.dir, name);
        const std::string to = joinRemotePath(targetDir, name);
        bool differs = false;
        // A failed check ends the line; names earlier in the sorted list have already been moved.
        if (!changedSinceDownload(from, differs, error)) return false;
        if (differs) {
            log_.line("Left " + from + " in place (changed on the server since it was downloaded)");
            out_ << "Warning: " << printableText(from)
                 << " changed on the server since it was downloaded; left in place\n";
            // Changed files are collected while the others still move; the line fails only at the
            // end.
            changed.push_back(from);
            continue;
        }
        if (!session_.rename(from, to, error)) {
            error = "Move of " + from + " to " + targetDir + "/ failed: " + error;
            return false;
        }
        log_.line("Moved " + from + " to " + to);
        out_ << printableText(from) << " moved to " << printableText(targetDir) << "/\n";
    }
    if (!changed.empty()) {
        // The rest is archived; these wait on the server for the next run.
        error = "Left " + std::to_string(changed.size()) +
                " file(s) in place that changed on the server since they were downloaded: ";
        for (std::size_t i = 0; i < changed.size() && i < kNamedChanges; ++i)
            error += (i > 0 ? ", " : "") + changed[i];
        // With 7 changed files, the message names the first 5 and ends in ", ...".
        if (changed.size() > kNamedChanges) error += ", ...";
        return false;
    }
    return true;
}

bool ScriptRunner::changedSinceDownload(const std::string& remotePath, bool& changed,
                                        std::string& error) {
    changed = false;
    const auto arrived = arrived_.find(remotePath);
    // A file this script did not download has nothing to compare and counts as unchanged.
    if (arrived == arrived_.end()) return true;  // not downloaded by this script
    long long size = -1;
    long long modified = -1;
    // Both values start at -1, and a value still below zero is not compared. Example: 1200 bytes
    // were downloaded; if the server now reports 1200 and gives no time, the file is unchanged; if
    // it reports 1300, it has changed.
    if (!session_.fileState(remotePath, size, modified, error)) {
        error = "Check of " + remotePath + " before its move failed: " + error;
        return false;
    }
    // What the server does not give cannot be compared.
    changed =
        (size >= 0 && size != arrived->second.bytes) ||
        (modified >= 0 && arrived->second.modified >= 0 && modified != arrived->second.modified);
    return true;
}
