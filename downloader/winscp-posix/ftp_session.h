// One FTP session over libcurl: one easy handle driven through one
// long-lived multi handle, so the single control connection is reused for
// every request of the script.
#pragma once
#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ftp_address.h"

struct FtpTimeouts {
    long connectSeconds = 30;   // TCP connect and login
    long responseSeconds = 60;  // each server reply
    long stallSeconds = 60;     // a transfer below 1 byte/s for this long fails
};

class FtpSession {
public:
    FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;
    ~FtpSession();

    bool isOpen() const { return open_; }

    // Connects and logs in. User name and password go to the library as they
    // are, never inside a URL.
    bool open(const FtpAddress& address, const std::string& password, const FtpTimeouts& timeouts,
              std::string& error);

    // Downloads one remote file into the stream. notFound tells a file the
    // server refuses to send (550: missing, or a folder) from other failures.
    // With withTime, modified is the file's time as the server gave it before
    // sending (MDTM, seconds since 1970, one more command), else -1; it is
    // -1 too when the server does not give it.
    bool download(const std::string& remotePath, bool withTime, std::FILE* out, std::string& error,
                  bool& notFound, long long& modified);

    // A remote file's size (SIZE) and time (MDTM) as the server gives them
    // now; -1 for what it does not give.
    bool fileState(const std::string& remotePath, long long& size, long long& modified,
                   std::string& error);

    // Names of the files in a remote folder. Uses MLSD and keeps only regular
    // files (exact = true); a server without MLSD gives its NLST name list,
    // which may hold folders too (exact = false). A folder that is missing or
    // cannot be listed is an error, never an empty list.
    bool listFiles(const std::string& remoteDir, std::vector<std::string>& names, bool& exact,
                   std::string& error);

    // Whether the server lets the client change into the path: folder is false
    // with the refusal in error. False when the server could not be asked.
    bool isFolder(const std::string& remotePath, bool& folder, std::string& error);

    // Renames (moves) one file on the server.
    bool rename(const std::string& from, const std::string& to, std::string& error);

private:
    CURLcode perform();
    // Sends raw commands on the control connection, then frees them.
    CURLcode runCommands(curl_slist* commands);
    bool watchesSocket() const;
    std::string describe(CURLcode code) const;
    std::string serverSaid(long reply) const;
    void resetRequest();

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    bool open_ = false;
    bool knowsMlsd_ = true;  // until the server says it does not
    std::string base_;       // "ftp://host:port"
    // Kept only to keep it out of the server's reply lines that messages quote.
    std::string password_;
    std::string lastReply_;  // the last line the server sent in this request
    char errorText_[CURL_ERROR_SIZE] = {};
};
