"""A real FTP server on 127.0.0.1 for the client's end-to-end tests.

The server is Debian's pyftpdlib, started by the test on a port the system
chooses; its log names the port. Every wait is bounded, and the server is
stopped by its process id.
"""
import contextlib
import ctypes
import re
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

PYTHON = "/usr/bin/python3"
HERE = Path(__file__).resolve().parent
_PORT_LINE = re.compile(rb"starting FTP server on 127\.0\.0\.1:(\d+)")


def _end_with_parent():
    """Runs in the server process before it starts: the system ends the
    server when the test process ends, even when that one is killed."""
    try:
        ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class FtpServer:
    def __init__(self, command, log_path: Path):
        self.command = command
        self.log_path = Path(log_path)
        self.proc = None
        self.port = None

    def start(self, timeout=15.0):
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(self.command, stdin=subprocess.DEVNULL,
                                     stdout=self._log, stderr=subprocess.STDOUT,
                                     preexec_fn=_end_with_parent)
        deadline = time.monotonic() + timeout
        while self.port is None:
            match = _PORT_LINE.search(self.log_path.read_bytes())
            if match:
                self.port = int(match.group(1))
            elif self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("FTP server did not start:\n" + self.log_text())
            else:
                time.sleep(0.05)
        self._wait_for_greeting(deadline)
        return self

    def _wait_for_greeting(self, deadline):
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=2) as sock:
                    if sock.recv(64).startswith(b"220"):
                        sock.sendall(b"QUIT\r\n")
                        return
            except OSError:
                pass
            if time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("FTP server sent no greeting:\n" + self.log_text())
            time.sleep(0.1)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=5)
        if getattr(self, "_log", None):
            self._log.close()

    def log_text(self):
        return self.log_path.read_bytes().decode("utf-8", "replace")

    def logins(self):
        """Successful logins so far (the start-up probe never logs in)."""
        return self.log_text().count(" logged in.")


def pyftpdlib_server(root: Path, user: str, password: str, log_path: Path) -> FtpServer:
    """The stock server, as the league's tests run it."""
    return FtpServer([PYTHON, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", "0", "-w",
                      "-d", str(root), "-u", user, "-P", password], log_path)


def variant_server(root: Path, user: str, password: str, log_path: Path, *flags) -> FtpServer:
    """pyftpdlib with one fault switched on (see variant_server.py)."""
    return FtpServer([PYTHON, str(HERE / "variant_server.py"), str(root), user, password,
                      *flags], log_path)


@contextlib.contextmanager
def refused_port():
    """A port on 127.0.0.1 that refuses connections while the block runs:
    bound but never listening, so no server of a test running beside this
    one can take it meanwhile."""
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        yield sock.getsockname()[1]
