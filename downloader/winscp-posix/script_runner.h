// Carries out a script line by line: the commands fenwarp writes and no
// others. The first failing command ends the script.
#pragma once
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ftp_session.h"
#include "planned_moves.h"
#include "run_log.h"
#include "script_reader.h"

class ScriptRunner {
public:
    ScriptRunner(RunLog& log, std::ostream& out, const FtpTimeouts& timeouts);

    // True when the script ran through (or reached "exit"); otherwise false
    // with a one-line reason naming the script line.
    bool run(const std::vector<ScriptLine>& lines, std::string& reason);

private:
    using Words = std::vector<std::string>;

    bool execute(const Words& words, std::string& error);
    bool doOption(const Words& words, std::string& error);
    bool doOpen(const Words& words, std::string& error);
    bool doLcd(const Words& words, std::string& error);
    bool doGet(const Words& words, std::string& error);
    bool doMv(const Words& words, std::string& error);
    bool downloadOne(const std::string& remotePath, const std::string& name, bool& notFound,
                     std::string& error);
    bool needSession(std::string& error) const;
    bool noMatch(const std::string& mask, std::string& error);
    // The server's file names in dir (see FtpSession::listFiles); a failure
    // names the folder.
    bool listFolder(const std::string& dir, std::vector<std::string>& names, bool& exact,
                    std::string& error);
    bool changedSinceDownload(const std::string& remotePath, bool& changed, std::string& error);

    RunLog& log_;
    std::ostream& out_;
    FtpTimeouts timeouts_;
    FtpSession session_;
    bool failOnNoMatch_ = true;
    std::string localDir_ = ".";
    // The script's mv lines and the place of the line that runs now.
    std::vector<PlannedMove> moves_;
    std::size_t place_ = 0;
    // Files each "get" of a mask stored, by its source: a later "mv" of the
    // same mask moves only these, so a sheet handed in while the script ran
    // is never archived unread.
    std::map<std::string, std::set<std::string>> fetched_;
    // What each downloaded file was, by its remote path: an "mv" moves it only
    // while the server's file still is that, so nothing is archived that did
    // not arrive as it is now.
    struct Arrived {
        long long bytes = -1;
        // The server's time of it, -1 when not given or not asked (no later
        // mv of the script could move it).
        long long modified = -1;
    };
    std::map<std::string, Arrived> arrived_;
};

// The echo of a command for the log and messages: the password is replaced
// by "***".
std::string describeCommand(const std::vector<std::string>& words);
