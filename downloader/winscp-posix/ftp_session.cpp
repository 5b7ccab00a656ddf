#include "ftp_session.h"

#include <sys/select.h>

#include <mutex>

#include "remote_listing.h"
#include "remote_path.h"
#include "server_reply.h"
#include "stop_signal.h"

namespace {

// Rounds in which the library watches no socket that are run again at once,
// before a short wait between them keeps the loop from spinning.
constexpr int kIdleRoundsAtOnce = 3;

// A hostile or broken server must not fill memory with one listing.
constexpr std::size_t kMaxListingBytes = 16 * 1024 * 1024;

size_t writeToFile(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::FILE*>(user);
    return std::fwrite(data, size, count, out) * size;
}

// Requests without a body of interest: the library writes some facts (the
// size and time it learnt) as text, which is not wanted.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t writeToString(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (text->size() + bytes > kMaxListingBytes) return 0;
    text->append(data, bytes);
    return bytes;
}

// Reply bytes kept of the last line; a message shows far fewer.
constexpr std::size_t kMaxKeptReply = 4096;

// The library hands every line the server sends on the control connection
// here (and what goes out, which holds the password and is ignored).
int keepLastReply(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type == CURLINFO_HEADER_IN) {
        std::string line = lastLineOf(data, size);
        if (!line.empty()) *static_cast<std::string*>(user) = line.substr(0, kMaxKeptReply);
    }
    return 0;
}

void initLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

FtpSession::FtpSession() {
    initLibraryOnce();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

FtpSession::~FtpSession() {
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);  // closes the connection with QUIT
}

std::string FtpSession::serverSaid(long reply) const {
    // The reply line itself, when the last line the server sent is that reply;
    // else its code alone.
    const std::string code = std::to_string(reply);
    const std::string line = shownReplyLine(lastReply_, password_);
    if (line.compare(0, code.size(), code) == 0 &&
        (line.size() == code.size() || line[code.size()] == ' ' || line[code.size()] == '-'))
        return line;
    return code;
}

std::string FtpSession::describe(CURLcode code) const {
    // The server's reply says most; the library's own text names a RETR even
    // for a listing, so it stands behind the server's reply only.
    long reply = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
    if (code == CURLE_LOGIN_DENIED) return "Login denied (server reply: " + serverSaid(reply) + ")";
    if (reply >= 400) return "the server replied: " + serverSaid(reply);
    std::string text = curl_easy_strerror(code);
    if (errorText_[0] != '\0') text += std::string(" (") + errorText_ + ")";
    return text;
}

bool FtpSession::watchesSocket() const {
    fd_set readSet;
    fd_set writeSet;
    fd_set errorSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&errorSet);
    int maxFd = -1;
    return curl_multi_fdset(multi_, &readSet, &writeSet, &errorSet, &maxFd) != CURLM_OK ||
           maxFd != -1;
}

CURLcode FtpSession::perform() {
    errorText_[0] = '\0';
    lastReply_.clear();
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    bool done = false;
    int idleRounds = 0;
    while (!done) {
        // A stop signal abandons the request before anything more is sent or written.
        if (stopSignal() != 0) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done || running == 0) break;
        // Every wait is bounded; the library's own time-outs end a dead request.
        // Between the passive-mode reply and the data connection the library may
        // watch no socket and set no timer, though it has work to do at once: a
        // full wait there stalled downloads by a second each now and then. It is
        // called again at once, and after a few such rounds every millisecond.
        int wait = 1000;
        if (watchesSocket()) {
            idleRounds = 0;
        } else {
            wait = ++idleRounds <= kIdleRoundsAtOnce ? 0 : 1;
        }
        if (curl_multi_poll(multi_, nullptr, 0, wait, nullptr) != CURLM_OK) break;
    }
    curl_multi_remove_handle(multi_, easy_);
    return result;
}

void FtpSession::resetRequest() {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(easy_, CURLOPT_FILETIME, 0L);
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(easy_, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(easy_, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, nullptr);
}

bool FtpSession::open(const FtpAddress& address, const std::string& password,
                      const FtpTimeouts& timeouts, std::string& error) {
    if (!multi_ || !easy_) {
        error = "Cannot start the FTP library";
        return false;
    }
    // A control character would end the PASS command early.
    if (hasControlChar(password)) {
        error = "Control character in password";
        return false;
    }
    base_ = "ftp://" + address.host + ":" + std::to_string(address.port);
    password_ = password;
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, keepLastReply);
    curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, &lastReply_);
    curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
#endif
    curl_easy_setopt(easy_, CURLOPT_USERNAME, address.user.c_str());
    curl_easy_setopt(easy_, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeouts.responseSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds);
    // Full paths in each command: no CWD round trips, no folder state.
    curl_easy_setopt(easy_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // Data connections go to the server we talk to, whatever PASV claims.
    curl_easy_setopt(easy_, CURLOPT_FTP_SKIP_PASV_IP, 1L);

    resetRequest();
    curl_easy_setopt(easy_, CURLOPT_URL, (base_ + "/").c_str());
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    const CURLcode result = perform();
    if (result != CURLE_OK) {
        error = "Cannot open session: " + describe(result);
        return false;
    }
    open_ = true;
    return true;
}

bool FtpSession::download(const std::string& remotePath, bool withTime, std::FILE* out,
                          std::string& error, bool& notFound, long long& modified) {
    notFound = false;
    modified = -1;
    resetRequest();
    curl_easy_setopt(easy_, CURLOPT_URL, (base_ + urlPathFor(remotePath)).c_str());
    curl_easy_setopt(easy_, CURLOPT_FILETIME, withTime ? 1L : 0L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, out);
    const CURLcode result = perform();
    if (result != CURLE_OK) {
        notFound = result == CURLE_REMOTE_FILE_NOT_FOUND;
        error = describe(result);
        return false;
    }
    curl_off_t time = -1;
    if (withTime && curl_easy_getinfo(easy_, CURLINFO_FILETIME_T, &time) == CURLE_OK)
        modified = time;
    return true;
}

bool FtpSession::fileState(const std::string& remotePath, long long& size, long long& modified,
                           std::string& error) {
    size = -1;
    modified = -1;
    resetRequest();
    curl_easy_setopt(easy_, CURLOPT_URL, (base_ + urlPathFor(remotePath)).c_str());
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy_, CURLOPT_FILETIME, 1L);
    const CURLcode result = perform();
    if (result != CURLE_OK) {
        error = describe(result);
        return false;
    }
    curl_off_t value = -1;
    if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) == CURLE_OK)
        size = value;
    value = -1;
    if (curl_easy_getinfo(easy_, CURLINFO_FILETIME_T, &value) == CURLE_OK) modified = value;
    return true;
}

bool FtpSession::listFiles(const std::string& remoteDir, std::vector<std::string>& names,
                           bool& exact, std::string& error) {
    std::string url = base_ + "/";
    if (!remoteDir.empty()) url = base_ + urlPathFor(remoteDir) + (remoteDir == "/" ? "" : "/");
    std::string listing;

    if (knowsMlsd_) {
        resetRequest();
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, writeToString);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &listing);
        const CURLcode result = perform();
        if (result == CURLE_OK) {
            names = regularFilesFromMlsd(listing);
            exact = true;
            return true;
        }
        // Only a server that does not know MLSD gets the name list instead. A
        // missing or locked folder, or a time-out, would only be met again,
        // and an answer of another kind must not turn it into an empty folder.
        long reply = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
        if (reply != 500 && reply != 502) {
            error = describe(result);
            return false;
        }
        knowsMlsd_ = false;
        listing.clear();
    }

    // The plain name list, checked file by file later.
    resetRequest();
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, writeToString);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &listing);
    const CURLcode result = perform();
    if (result != CURLE_OK) {
        error = describe(result);
        return false;
    }
    if (nlstNamesFolderItself(listing, remoteDir)) {
        error =
            "the server listed the folder itself, not what it holds (no permission to read it?)";
        return false;
    }
    names = namesFromNlst(listing);
    exact = false;
    // Servers answer NLST of a missing folder with an empty list, or with a
    // 450 that the library takes as one: an empty folder must prove that it
    // is there.
    if (names.empty() && !remoteDir.empty() && remoteDir != "/") {
        bool folder = false;
        if (!isFolder(remoteDir, folder, error) || !folder) return false;
    }
    return true;
}

CURLcode FtpSession::runCommands(curl_slist* commands) {
    resetRequest();
    curl_easy_setopt(easy_, CURLOPT_URL, (base_ + "/").c_str());
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy_, CURLOPT_QUOTE, commands);
    const CURLcode result = perform();
    curl_easy_setopt(easy_, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    return result;
}

bool FtpSession::isFolder(const std::string& remotePath, bool& folder, std::string& error) {
    folder = false;
    // These paths go into raw FTP commands: a line break would start another.
    if (hasControlChar(remotePath)) {
        error = "Control character in remote path";
        return false;
    }
    // Changing into it tells a folder; the login folder is taken again at once,
    // so that paths without a leading "/" keep their meaning.
    curl_slist* commands = curl_slist_append(nullptr, ("CWD " + remotePath).c_str());
    const char* entry = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry &&
        *entry != '\0' && !hasControlChar(entry)) {
        commands = curl_slist_append(commands, (std::string("CWD ") + entry).c_str());
    }
    const CURLcode result = runCommands(commands);
    if (result == CURLE_OK) {
        folder = true;
        return true;
    }
    error = describe(result);
    // A refusal says "no folder"; anything else (a time-out, a lost
    // connection) says nothing about the path.
    return result == CURLE_QUOTE_ERROR;
}

bool FtpSession::rename(const std::string& from, const std::string& to, std::string& error) {
    // These paths go into raw FTP commands: a line break would start another.
    if (hasControlChar(from) || hasControlChar(to)) {
        error = "Control character in remote path";
        return false;
    }
    curl_slist* commands = nullptr;
    commands = curl_slist_append(commands, ("RNFR " + from).c_str());
    commands = curl_slist_append(commands, ("RNTO " + to).c_str());
    const CURLcode result = runCommands(commands);
    if (result != CURLE_OK) {
        error = describe(result);
        return false;
    }
    return true;
}
