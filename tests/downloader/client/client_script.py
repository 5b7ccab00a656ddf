"""Running the client on a hand-written script, and what the tests check of
every run: a script of the shape fenwarp writes (CR LF lines, quoted
arguments with doubled quotes), one line on standard error for a failure,
never the password anywhere.
"""
import threading
import time
from contextlib import contextmanager
from pathlib import Path

import pytest

import harness
from conftest import PASSWORD, USER

CLIENT = harness.BIN_DIR / "WinSCP" / "WinSCP.com"


def _missing_road_programs():
    wanted = [harness.program("fenwarp"), CLIENT]
    return [str(p) for p in wanted if not Path(p).is_file()]


# Whole-road tests run fenwarp with the client beside it.
needs_fenwarp = pytest.mark.skipif(bool(_missing_road_programs()), reason="fenwarp is not built "
                                   "yet: missing %s" % _missing_road_programs())


def quote(text):
    return '"' + text.replace('"', '""') + '"'


def open_line(port, password=PASSWORD, user=USER):
    return "open ftp://%s@127.0.0.1:%d/ -password=%s" % (user, port, quote(password))


def run_client(tmp_path, lines, line_end="\r\n", env=None):
    """Writes the script, runs the client, gives (result, log text)."""
    script = tmp_path / "job.txt"
    log = tmp_path / "job.log"
    script.write_bytes("".join(line + line_end for line in lines).encode("utf-8"))
    result = harness.run(CLIENT, ["/ini=nul", "/log=%s" % log, "/script=%s" % script],
                         cwd=tmp_path, env=env, timeout=60)
    log_text = log.read_bytes().decode("utf-8") if log.exists() else ""
    return result, log_text


def assert_no_secret(result, log_text):
    for stream in (result.stdout, result.stderr, log_text.encode("utf-8")):
        assert PASSWORD.encode("utf-8") not in stream
        assert b"S3cr" not in stream


def assert_failed(result, *words):
    """Non-zero exit and one line on standard error naming the problem."""
    assert result.status != 0
    assert result.stderr.startswith(b"Error: ")
    assert result.stderr.count(b"\n") == 1 and result.stderr.endswith(b"\n")
    for word in words:
        assert word.encode("utf-8") in result.stderr, result.stderr


def local_files(folder):
    return sorted(p.name for p in Path(folder).iterdir())


@contextmanager
def when_present(folder, pattern, action, timeout=30.0):
    """Runs action() once, in a thread, as soon as a file matching `pattern`
    shows in the folder: a change on the server at a known point of the run
    (the client must be slowed down meanwhile, e.g. by a rate limit). Gives a
    list that holds True once the action ran."""
    done = []
    stop = threading.Event()

    def watch():
        deadline = time.monotonic() + timeout
        while not stop.is_set() and time.monotonic() < deadline:
            if list(Path(folder).glob(pattern)):
                action()
                done.append(True)
                return
            time.sleep(0.002)

    thread = threading.Thread(target=watch, daemon=True)
    thread.start()
    try:
        yield done
    finally:
        stop.set()
        thread.join(timeout=5)
