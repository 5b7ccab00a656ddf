// The POSIX platform layer: starting the client and writing private files.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform.h"
#include "test_support.h"

namespace fenwarp {
namespace {

namespace fs = std::filesystem;
using fenwarp_test::readFile;
using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// SetUp creates only workDir and record; the fixture itself does not create the _runtime folders
// under log and script.
class ClientStart : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path workDir = root.path() / "FACUP";
    const fs::path client = workDir / "WinSCP" / "WinSCP.com";
    const fs::path record = root.path() / "record";
    const fs::path log = workDir / "_runtime" / "logs" / "x.log";
    const fs::path script = workDir / "_runtime" / "scripts" / "x.txt";

    void SetUp() override {
        fs::create_directories(workDir);
        fs::create_directories(record);
    }

    // The permissions are set after writing, replacing whatever the file got; the default
    // owner_all gives read, write and execute to the owner only.
    void installClient(const std::string& bytes, fs::perms perms = fs::perms::owner_all) {
        writeFile(client, bytes);
        fs::permissions(client, perms);
    }

    // A shell client that records its arguments and folder, then runs `tail`.
    void installRecordingClient(const std::string& tail) {
        // printf '%s\n' "$@" writes each argument on its own line, so an argument with blanks
        // stays one line, and pwd -P records the physical folder the client was started in.
        installClient("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() +
                      "/args'\npwd -P > '" + record.string() + "/cwd'\n" + tail + "\n");
    }

    // Runs the client with the fixture's paths and workDir as its current folder.
    ClientRun start() { return runClient(client, log, script, workDir); }
};

// "$@" leaves out the program's own name, so exactly three lines are expected: /ini=nul, /log= and
// /script=, in that order.
TEST_F(ClientStart, ArgumentsAndCurrentFolder) {
    installRecordingClient("exit 0");
    const ClientRun run = start();
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(readFile(record / "args"),
              "/ini=nul\n/log=" + log.string() + "\n/script=" + script.string() + "\n");
    EXPECT_EQ(readFile(record / "cwd"), workDir.string() + "\n");
}

TEST_F(ClientStart, ArgumentsWithBlanksAndQuotesStayWhole) {
    // No shell between us and the client: nothing is split or expanded.
    const fs::path oddDir = root.path() / "odd \"dir\" $HOME *";
    fs::create_directories(oddDir);
    installRecordingClient("exit 0");
    // The blank, quotes, dollar sign and star in all three paths and in the folder must come back
    // unchanged, line for line.
    const ClientRun run = runClient(client, oddDir / "a b.log", oddDir / "a b.txt", oddDir);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(readFile(record / "args"), "/ini=nul\n/log=" + (oddDir / "a b.log").string() +
                                             "\n/script=" + (oddDir / "a b.txt").string() + "\n");
    EXPECT_EQ(readFile(record / "cwd"), oddDir.string() + "\n");
}

// A client ended by signal N reports 128 + N, so kill -9 gives 137 and kill -15 gives 143; plain
// exit codes up to 255 come through unchanged.
TEST_F(ClientStart, ExitCodes) {
    struct Case {
        const char* tail;
        std::uint32_t code;
    };
    for (const Case& c : {Case{"exit 0", 0}, Case{"exit 3", 3}, Case{"exit 255", 255},
                          Case{"kill -9 $$", 128 + 9}, Case{"kill -15 $$", 128 + 15}}) {
        installRecordingClient(c.tail);
        const ClientRun run = start();
        EXPECT_TRUE(run.started) << c.tail;
        EXPECT_EQ(run.exitCode, c.code) << c.tail;
    }
}

// When the program cannot be run, started is false and error holds the errno: EACCES without the
// execute bit, ENOEXEC for bytes with no #! line and no known format, ENOENT when the #!
// interpreter is absent.
TEST_F(ClientStart, StartFailuresGiveTheErrorNumber) {
    struct Case {
        const char* name;
        std::string bytes;
        fs::perms perms;
        unsigned long error;
    };
    const std::vector<Case> cases = {
        {"not_executable", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write,
         EACCES},
        {"no_known_format", std::string("\x01\x02junk\n", 7), fs::perms::owner_all, ENOEXEC},
        {"interpreter_missing", "#!/no/such/shell\nexit 0\n", fs::perms::owner_all, ENOENT},
    };
    for (const Case& c : cases) {
        installClient(c.bytes, c.perms);
        const ClientRun run = start();
        EXPECT_FALSE(run.started) << c.name;
        EXPECT_EQ(run.error, c.error) << c.name;
    }
}

// The first call comes before any client is installed; the second has a client but a working
// folder that does not exist, and both report ENOENT without starting.
TEST_F(ClientStart, MissingClientOrFolderIsAStartFailure) {
    ClientRun run = start();
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.error, static_cast<unsigned long>(ENOENT));

    installRecordingClient("exit 0");
    run = runClient(client, log, script, root.path() / "missing");
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.error, static_cast<unsigned long>(ENOENT));
}

// Signals while a job's script exists: recorded, passed on to the client,
// and given back once the job is over; afterwards the old handling is back.
class Interrupts : public ClientStart {
protected:
    // releaseInterrupts runs again so a test that failed before its own call leaves no guard
    // behind, and the three signals go back to default handling for the tests that follow.
    void TearDown() override {
        releaseInterrupts();
        for (int number : {SIGINT, SIGTERM, SIGHUP}) {
            std::signal(number, SIG_DFL);
        }
    }

    // A null new action only reads the current disposition, and just the handler is compared.
    static bool handledAsBefore(int number, void (*before)(int)) {
        struct sigaction now {};
        sigaction(number, nullptr, &now);
        return now.sa_handler == before;
    }
};

// A SIGTERM raised after guardInterrupts but before start keeps runClient from starting the
// client, so no args file appears; releaseInterrupts then returns that number and restores default
// handling.
TEST_F(Interrupts, SignalBeforeTheStartStartsNoClient) {
    // The window between writing the script and starting the client.
    installRecordingClient("exit 0");
    guardInterrupts(script);
    ASSERT_EQ(raise(SIGTERM), 0);
    const ClientRun run = start();
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(fs::exists(record / "args"));
    EXPECT_EQ(releaseInterrupts(), SIGTERM);
    EXPECT_TRUE(handledAsBefore(SIGTERM, SIG_DFL));
}

TEST_F(Interrupts, SignalWhileTheClientRunsIsPassedOn) {
    // The client signals this process, which passes the signal back to it;
    // without that it would sleep and end with 0.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        // With no shell in between, $PPID in the client is this test process; exec makes sleep
        // take the shell's place, so the passed-on signal reaches the process runClient waits for
        // and the exit code becomes 128 + N.
        installRecordingClient("kill -" + std::to_string(number) + " $PPID\nexec sleep 5");
        guardInterrupts(script);
        const ClientRun run = start();
        EXPECT_TRUE(run.started) << number;
        EXPECT_EQ(run.exitCode, 128u + static_cast<std::uint32_t>(number)) << number;
        EXPECT_EQ(releaseInterrupts(), number);
        EXPECT_TRUE(handledAsBefore(number, SIG_DFL)) << number;
    }
}

// The client has already ended with 3 when SIGINT is raised; the exit code stays 3, the first
// release returns SIGINT and the second returns 0.
TEST_F(Interrupts, SignalAfterTheClientEndedIsGivenBack) {
    installRecordingClient("exit 3");
    guardInterrupts(script);
    const ClientRun run = start();
    ASSERT_EQ(raise(SIGINT), 0);
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(releaseInterrupts(), SIGINT);
    EXPECT_EQ(releaseInterrupts(), 0) << "each signal is given back once";
}

// SIGHUP is ignored before the guard, and an ignored disposition carries over an exec, so the
// client's HUP to itself ($$) and to this process ends neither; nothing is recorded and the ignore
// setting is back afterwards.
TEST_F(Interrupts, IgnoredSignalStaysIgnoredForUsAndTheClient) {
    // As under nohup: a hang-up ends neither this program nor the client.
    std::signal(SIGHUP, SIG_IGN);
    installRecordingClient("kill -HUP $$ $PPID\nexit 7");
    guardInterrupts(script);
    const ClientRun run = start();
    EXPECT_EQ(run.exitCode, 7u);
    EXPECT_EQ(releaseInterrupts(), 0);
    EXPECT_TRUE(handledAsBefore(SIGHUP, SIG_IGN));
}

class PrivateFile : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path path = root.path() / "script.txt";

    // lstat describes a link itself rather than its target, and the mask keeps the permission bits
    // together with the setuid, setgid and sticky bits.
    static mode_t modeOf(const fs::path& p) {
        struct stat info {};
        EXPECT_EQ(lstat(p.c_str(), &info), 0);
        return info.st_mode & 07777;
    }
};

// With umask 0 a plain create would keep any bits it asks for, yet the mode must still be exactly
// 0600; the umask is restored before the assertions so a failure cannot leave it at 0. The CR LF
// must come back byte for byte.
TEST_F(PrivateFile, OwnerOnlyWhateverTheUmask) {
    const mode_t old = umask(0);
    const bool ok = writePrivateFile(path, "a\r\nb");
    umask(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(readFile(path), "a\r\nb");
}

// An older, longer file with all permissions ends as 0600 holding exactly the five new bytes, NUL
// included, so its old tail is gone; a symlink at the path is replaced by a regular file while its
// target keeps "keep".
TEST_F(PrivateFile, ReplacesAWiderFileOrALink) {
    writeFile(path, "old content that is longer");
    fs::permissions(path, fs::perms::all);
    ASSERT_TRUE(writePrivateFile(path, std::string("new\0x", 5)));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(readFile(path), std::string("new\0x", 5));

    const fs::path victim = root.path() / "victim";
    writeFile(victim, "keep");
    fs::remove(path);
    fs::create_symlink(victim, path);
    ASSERT_TRUE(writePrivateFile(path, "script"));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readFile(path), "script");
    EXPECT_EQ(readFile(victim), "keep");
}

// A missing parent folder fails, and a non-empty folder where the file should go fails and is left
// in place.
TEST_F(PrivateFile, FailuresLeaveNothing) {
    EXPECT_FALSE(writePrivateFile(root.path() / "missing" / "script.txt", "x"));
    fs::create_directories(path / "sub");  // a non-empty folder where the file goes
    EXPECT_FALSE(writePrivateFile(path, "x"));
    EXPECT_TRUE(fs::is_directory(path));
}

// The 4-byte RLIMIT_FSIZE lets only part of the ten bytes land, and ignoring SIGXFSZ makes the
// write return an error instead of killing the child. The child exits 0 only when writePrivateFile
// reports failure, and _exit skips the exit handlers of the forked copy; the parent then checks
// that no partial file is left.
TEST_F(PrivateFile, ShortWriteFailsAndRemovesThePart) {
    // A child process with a file-size limit cannot write the whole text.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = 4;
        limit.rlim_max = 4;
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(writePrivateFile(path, "0123456789") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut-off write was reported as success";
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace fenwarp

#endif
