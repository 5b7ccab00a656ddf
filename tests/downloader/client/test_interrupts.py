"""Downloads interrupted by Ctrl-C, SIGTERM or SIGHUP, against real servers.

The server sends a big sheet slowly, and the signal comes once its transfer
has begun (its partial file is growing in the target folder). However the run
ends, the job's script, which holds the password, is gone; no partial file
stays in the target folder; nothing is archived on the server; and no client
goes on downloading with nobody to report it. Every test runs against
pyftpdlib and against vsftpd.
"""
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pytest

import harness
from client_script import CLIENT, needs_fenwarp
from conftest import PASSWORD, on_both_servers

SHEETS_DIR = "public_html/submitter/FACUP"
ARCHIVE_DIR = SHEETS_DIR + "/arch"

# 4 MiB sent at 256 KiB a second: some sixteen seconds on the wire, so the
# transfer is surely still going when the signal comes.
BIG_SHEET = bytes(range(256)) * (16 * 1024)
RATE = 256 * 1024
# The signal comes once this much of the big sheet has arrived.
BEGUN = 64 * 1024
# The small sheet comes first (names are fetched in order) and arrives whole.
SHEETS = {"a_sht.txt": b"small\r\n", "big_sht.txt": BIG_SHEET}

# Every wait is bounded.
START_TIMEOUT = 20
END_TIMEOUT = 30

SIGNALS = {"SIGINT": signal.SIGINT, "SIGTERM": signal.SIGTERM, "SIGHUP": signal.SIGHUP}


pytestmark = [needs_fenwarp, on_both_servers]


@pytest.fixture
def slow_server(ftp_root, start_server):
    harness.write_files(ftp_root, {SHEETS_DIR + "/" + name: data for name, data in SHEETS.items()})
    harness.write_files(ftp_root, {ARCHIVE_DIR + "/earlier_sht.txt": b"last round"})
    return start_server(rate=RATE)


def signal_handling(ignored):
    """What runs in the started program before it starts: the signals under
    test take their default action there, even if this test runner ignores
    one, except those `ignored` (as nohup ignores SIGHUP)."""
    def set_up():
        for number in SIGNALS.values():
            signal.signal(number, signal.SIG_IGN if number in ignored else signal.SIG_DFL)
    return set_up


class Started:
    """A program started in a process group of its own, outputs to files."""

    def __init__(self, command, cwd, folder, ignored=()):
        self.out_path = folder / "stdout"
        self.err_path = folder / "stderr"
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.proc = subprocess.Popen(
                [str(c) for c in command], cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                stderr=err, env=dict(os.environ, LEAGUE_FTP_TIMEOUT="20"),
                start_new_session=True, preexec_fn=signal_handling(ignored))
        self.pid = self.proc.pid
        self.others = []  # further processes to end should the test fail

    def wait(self):
        return self.proc.wait(timeout=END_TIMEOUT)

    def output(self):
        return self.out_path.read_bytes() + self.err_path.read_bytes()

    def end_all(self):
        for pid in [self.pid] + self.others:
            if running(pid):
                os.kill(pid, signal.SIGKILL)
        if self.proc.poll() is None:
            self.proc.wait(timeout=5)


def process_state(pid):
    """(state letter, parent pid) of a process, or None once it is gone."""
    try:
        text = Path("/proc/%d/stat" % pid).read_text()
    except OSError:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return fields[0], int(fields[1])


def running(pid):
    """True while the process runs; a zombie has ended."""
    state = process_state(pid)
    return state is not None and state[0] != "Z"


def children_of(pid):
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            state = process_state(int(entry.name))
            if state is not None and state[1] == pid:
                found.append(int(entry.name))
    return found


def size_of(path):
    try:
        return path.stat().st_size
    except OSError:  # taken away meanwhile
        return 0


def partial_files(folder):
    return sorted(p.name for p in Path(folder).glob(".download-*"))


def wait_for_transfer(started, folder, client_parent=None):
    """Waits until the big sheet's partial file in `folder` is growing; with
    `client_parent`, also gives the pid of that process's child, the client."""
    deadline = time.monotonic() + START_TIMEOUT
    client = None
    while time.monotonic() < deadline:
        assert started.proc.poll() is None, started.output().decode("utf-8", "replace")
        if client_parent is not None and client is None:
            children = children_of(client_parent)
            client = children[0] if children else None
            if client is not None:
                started.others.append(client)
        growing = [p for p in Path(folder).glob(".download-*") if size_of(p) >= BEGUN]
        if growing and (client_parent is None or client is not None):
            return client
        time.sleep(0.05)
    pytest.fail("the transfer did not begin within %d s" % START_TIMEOUT)


def assert_nothing_archived(ftp_root):
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR).iterdir()) == \
        sorted(list(SHEETS) + ["arch"])
    assert sorted(p.name for p in (ftp_root / ARCHIVE_DIR).iterdir()) == ["earlier_sht.txt"]
    assert (ftp_root / SHEETS_DIR / "big_sht.txt").read_bytes() == BIG_SHEET


def make_facup(tmp_path, server):
    """fenwarp in its competition folder with the client beside it; only the
    sheets job runs, archiving on."""
    facup = tmp_path / "league" / "FACUP"
    harness.copy_program("fenwarp", facup)
    (facup / "WinSCP").mkdir()
    shutil.copy2(CLIENT, facup / "WinSCP" / "WinSCP.com")
    harness.write_files(facup, {"prematch.ini": (
        "[ftp]\r\nhost = 127.0.0.1:%d\r\nusername = %s\r\npassword = %s\r\n"
        "[options]\r\ndownload_rosters = no\r\n" % (server.port, server.user, PASSWORD))})
    return facup


FENWARP_CASES = [
    # name, signal, sent to fenwarp's whole process group (as Ctrl-C is)
    ("ctrl_c_to_the_group", "SIGINT", True),
    ("sigterm_to_fenwarp", "SIGTERM", False),
    ("sighup_to_fenwarp", "SIGHUP", False),
]


@pytest.mark.parametrize("name, signame, group", FENWARP_CASES, ids=[c[0] for c in FENWARP_CASES])
def test_interrupted_fenwarp_leaves_nothing_behind(tmp_path, ftp_root, slow_server, name,
                                                   signame, group):
    facup = make_facup(tmp_path, slow_server)
    started = Started([facup / "fenwarp"], tmp_path, tmp_path)
    try:
        client = wait_for_transfer(started, facup, client_parent=started.pid)
        assert list((facup / "_runtime" / "scripts").iterdir()), "the job runs on a script"
        number = SIGNALS[signame]
        if group:
            os.killpg(started.pid, number)
        else:
            os.kill(started.pid, number)
        status = started.wait()
        # fenwarp waited for its client: no client goes on downloading.
        client_ended = not running(client)
    finally:
        started.end_all()

    assert status == 128 + number, started.output().decode("utf-8", "replace")
    assert client_ended
    assert list((facup / "_runtime" / "scripts").iterdir()) == []
    assert partial_files(facup) == []
    assert not (facup / "big_sht.txt").exists()
    assert_nothing_archived(ftp_root)
    out = started.output()
    assert b"Running job: sheets\n" in out
    assert b"Job succeeded" not in out and b"All jobs completed" not in out
    assert PASSWORD.encode() not in out
    # The client's log tells why it stopped, and holds no password.
    logs = list((facup / "_runtime" / "logs").glob("*_sheets.log"))
    assert len(logs) == 1
    log = logs[0].read_bytes()
    assert ("Interrupted by signal %d" % number).encode() in log
    assert PASSWORD.encode() not in log


CLIENT_CASES = [
    # name, signals ignored from the start, signals sent, the one that ends it
    ("SIGINT", [], ["SIGINT"], "SIGINT"),
    ("SIGTERM", [], ["SIGTERM"], "SIGTERM"),
    ("SIGHUP", [], ["SIGHUP"], "SIGHUP"),
    ("SIGHUP_ignored_as_under_nohup", ["SIGHUP"], ["SIGHUP", "SIGTERM"], "SIGTERM"),
]


@pytest.mark.parametrize("name, ignored, sent, ending", CLIENT_CASES,
                         ids=[c[0] for c in CLIENT_CASES])
def test_interrupted_client_removes_its_partial_file(tmp_path, ftp_root, slow_server, name,
                                                    ignored, sent, ending):
    target = tmp_path / "target"
    target.mkdir()
    script = tmp_path / "job.txt"
    script.write_bytes((
        'option batch abort\r\noption confirm off\r\n'
        'open ftp://%s@127.0.0.1:%d/ -password="%s"\r\nlcd "%s"\r\n'
        'get "/%s/*.txt"\r\nmv "/%s/*.txt" "/%s/"\r\nexit\r\n' % (
            slow_server.user, slow_server.port, PASSWORD.replace('"', '""'), target,
            SHEETS_DIR, SHEETS_DIR, ARCHIVE_DIR)).encode())
    log = tmp_path / "job.log"
    started = Started([CLIENT, "/ini=nul", "/log=%s" % log, "/script=%s" % script], tmp_path,
                      tmp_path, ignored=[SIGNALS[s] for s in ignored])
    try:
        wait_for_transfer(started, target)
        for signame in sent[:-1]:
            os.kill(started.pid, SIGNALS[signame])
        if len(sent) > 1:
            # An ignored signal changes nothing: the transfer goes on.
            time.sleep(0.3)
            assert started.proc.poll() is None
            assert partial_files(target)
        os.kill(started.pid, SIGNALS[sent[-1]])
        status = started.wait()
    finally:
        started.end_all()
    number = SIGNALS[ending]

    assert status == 128 + number, started.output().decode("utf-8", "replace")
    # The small sheet arrived whole before; the big one left nothing.
    assert sorted(p.name for p in target.iterdir()) == ["a_sht.txt"]
    assert (target / "a_sht.txt").read_bytes() == SHEETS["a_sht.txt"]
    assert_nothing_archived(ftp_root)
    assert ("Interrupted by signal %d" % number).encode() in log.read_bytes()
