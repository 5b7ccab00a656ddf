// Windows side of the downloader's platform layer.
#include "platform.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <time.h>
#include <vector>

namespace fenwarp {

namespace fs = std::filesystem;

NativeString utf8ToWide(const std::string& text) {
    if (text.empty()) {
        return NativeString();
    }
    // Flags 0: invalid UTF-8 is replaced rather than failing the conversion.
    int needed = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (needed <= 0) {
        return NativeString();
    }
    std::vector<wchar_t> buffer(static_cast<std::size_t>(needed));
    int converted = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, buffer.data(), needed);
    if (converted <= 0) {
        return NativeString();
    }
    return NativeString(buffer.data(), static_cast<std::size_t>(needed - 1));
}

fs::path executablePath() {
    // A result that fills the buffer may be cut off: double it and ask again.
    std::vector<wchar_t> buffer(260);
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) {
            throw std::runtime_error("Failed to get executable path.");
        }
        if (length >= size - 1) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return fs::path(std::wstring(buffer.data(), length));
    }
}

std::optional<fs::path> environmentFolder(const std::string& name) {
    const std::wstring wideName = utf8ToWide(name);
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

std::tm localTimeNow() {
    __time64_t now = _time64(nullptr);
    std::tm local{};
    if (_localtime64_s(&local, &now) != 0) {
        throw std::runtime_error("Failed to read the local time.");
    }
    return local;
}

namespace {

// The running job's script, shared with the console control handler, which
// runs on a thread of its own. The lock also covers the writing of a
// script, so the handler never misses one that is being written.
SRWLOCK scriptLock = SRWLOCK_INIT;
std::wstring guardedScript;  // empty while no job guards one
bool interrupted = false;

// Tries for up to two seconds: the client, which got the same event, may
// hold the script open for a moment while it ends.
void deleteGuardedScript() {
    for (int tries = 0; tries < 20; ++tries) {
        if (DeleteFileW(guardedScript.c_str()) || GetLastError() != ERROR_SHARING_VIOLATION) {
            return;
        }
        Sleep(100);
    }
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        AcquireSRWLockExclusive(&scriptLock);
        interrupted = true;
        if (!guardedScript.empty()) {
            deleteGuardedScript();
        }
        ReleaseSRWLockExclusive(&scriptLock);
    }
    // The event's default handling then ends the program.
    return FALSE;
}

bool writeFileBytes(const fs::path& path, const std::string& bytes) {
    // Binary mode: the script's CR LF line ends are already in the bytes.
    // The folder's own access rules apply to the new file.
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fflush(file) != 0) {
        ok = false;
    }
    if (std::fclose(file) != 0) {
        ok = false;
    }
    if (!ok) {
        _wremove(path.c_str());
    }
    return ok;
}

}  // namespace

bool writePrivateFile(const fs::path& path, const std::string& bytes) {
    // Once the program is being ended by a console event, nothing more is written.
    AcquireSRWLockExclusive(&scriptLock);
    const bool ok = !interrupted && writeFileBytes(path, bytes);
    ReleaseSRWLockExclusive(&scriptLock);
    return ok;
}

void guardInterrupts(const fs::path& script) {
    static const bool installed = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
    (void)installed;
    AcquireSRWLockExclusive(&scriptLock);
    guardedScript = script.wstring();
    ReleaseSRWLockExclusive(&scriptLock);
}

int releaseInterrupts() {
    AcquireSRWLockExclusive(&scriptLock);
    guardedScript.clear();
    ReleaseSRWLockExclusive(&scriptLock);
    return 0;
}

ClientRun runClient(const fs::path& client, const fs::path& logPath, const fs::path& scriptPath,
                    const fs::path& workDir) {
    ClientRun run;

    std::wstring commandLine = L"\"" + client.wstring() + L"\" " + L"/ini=nul " + L"/log=\"" +
                               logPath.wstring() + L"\" " + L"/script=\"" + scriptPath.wstring() +
                               L"\"";
    // CreateProcessW may write into the command line, so hand it a copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);

    const std::wstring dir = workDir.wstring();
    if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(),
                        &startup, &process)) {
        run.error = GetLastError();
        return run;
    }

    run.started = true;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    if (!GetExitCodeProcess(process.hProcess, &code)) {
        code = 1;
    }
    run.exitCode = static_cast<std::uint32_t>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

}  // namespace fenwarp
