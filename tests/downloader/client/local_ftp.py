"""A real FTP server on 127.0.0.1 for the client's end-to-end tests.

Two servers from Debian: pyftpdlib (MLSD, and the test's own account) and
vsftpd (no MLSD, anonymous login). Each is started by the test on a free
port and stopped by its process id; every wait is bounded.
"""
import contextlib
import ctypes
import os
import random
import re
import secrets
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

PYTHON = "/usr/bin/python3"
VSFTPD = Path("/usr/sbin/vsftpd")
HERE = Path(__file__).resolve().parent
_PORT_LINE = re.compile(rb"starting FTP server on 127\.0\.0\.1:(\d+)")
# A command the server received, as each server logs it when asked to.
_PYFTPDLIB_COMMAND = re.compile(r"\] <- (.*)$")
_VSFTPD_COMMAND = re.compile(r'FTP command: Client "[^"]*", "(.*)"$')

# The servers a test table may run against.
SERVER_KINDS = ["pyftpdlib", "vsftpd"]
# vsftpd lets only its anonymous account in (it takes any password).
VSFTPD_USER = "anonymous"


def _end_with_parent():
    """Runs in the server process before it starts: the system ends the
    server when the test process ends, even when that one is killed."""
    try:
        ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class FtpServer:
    kind = "pyftpdlib"
    # How the server's first reply starts: only our own server may pass the
    # start-up probe.
    greeting = b"220"

    def __init__(self, command, log_path: Path, user: str):
        self.command = command
        self.log_path = Path(log_path)
        self.user = user  # the account the client logs in with
        self.proc = None
        self.port = None

    def start(self, timeout=15.0):
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(self.command, stdin=self._stdin(),
                                     stdout=self._log, stderr=subprocess.STDOUT,
                                     preexec_fn=_end_with_parent)
        deadline = time.monotonic() + timeout
        self._wait_for_port(deadline)
        self._wait_for_greeting(deadline)
        return self

    def _stdin(self):
        return subprocess.DEVNULL

    def _wait_for_port(self, deadline):
        while self.port is None:
            match = _PORT_LINE.search(self.log_path.read_bytes())
            if match:
                self.port = int(match.group(1))
            elif self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("FTP server did not start:\n" + self.log_text())
            else:
                time.sleep(0.05)

    def _wait_for_greeting(self, deadline):
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=2) as sock:
                    if _first_line(sock).startswith(self.greeting):
                        sock.sendall(b"QUIT\r\n")
                        return
            except OSError:
                pass
            if self.proc.poll() is not None or time.monotonic() > deadline:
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

    def share(self):
        """Makes files a test put on the server after the start servable
        (nothing to do for pyftpdlib, which runs as the test's user)."""
        return self

    def logins(self):
        """Successful logins so far (the start-up probe never logs in)."""
        return self.log_text().count(" logged in.")

    def commands(self):
        """Every command the server received so far, in order (the server
        must have been started to log them); the password is masked."""
        return _commands_in(self.log_text(), _PYFTPDLIB_COMMAND)


def _first_line(sock, limit=512):
    data = b""
    while b"\n" not in data and len(data) < limit:
        chunk = sock.recv(limit)
        if not chunk:
            break
        data += chunk
    return data


def _free_port():
    """A port that connect() never takes as a source port. Loopback
    connections of busy test runs leave thousands of such ports in TIME_WAIT,
    and vsftpd cannot listen on one of them even with SO_REUSEADDR: a port
    from bind(0) in that range could be taken by the time vsftpd bound it."""
    try:
        low = int(Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[0])
    except (OSError, ValueError, IndexError):
        low = 32768
    for _ in range(100):
        port = random.randrange(10000, max(low, 10001))
        with socket.socket() as sock:
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)  # as vsftpd binds
            try:
                sock.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue
    raise RuntimeError("no free port below %d on 127.0.0.1" % low)


class VsftpdServer(FtpServer):
    """vsftpd in the foreground with its own configuration, serving `root`
    to its anonymous account. The system service is never involved."""
    kind = "vsftpd"

    def __init__(self, root: Path, log_path: Path, work: Path, rate=None, tls=False,
                 log_commands=False):
        """rate: bytes per second for each transfer; tls: logins without
        TLS are refused (a throw-away certificate is made for it);
        log_commands: every command received is logged (see commands())."""
        self.root = Path(root)
        self.work = work
        self.config = work / "vsftpd.conf"
        self.empty = work / "vsftpd-empty"
        self.xfer_log = work / "vsftpd.log"
        self.rate = rate
        self.tls = tls
        self.log_commands = log_commands
        super().__init__([str(VSFTPD), str(self.config)], log_path, VSFTPD_USER)
        # Its own greeting: a vsftpd of a test running beside this one, on a
        # port this one could not bind, must not pass for this server.
        self.banner = "league test server " + secrets.token_hex(8)
        self.greeting = ("220 " + self.banner).encode("ascii")

    def _stdin(self):
        # vsftpd writes why it stops ("500 OOPS: ...") to its standard input,
        # the control connection of an inetd start.
        return self._log

    def share(self):
        """vsftpd refuses a writable root and serves only world-readable
        files; below the root its anonymous account must be able to rename,
        so every folder there is opened up."""
        self.root.chmod(0o755)
        for folder, subfolders, _ in os.walk(self.root):
            for name in subfolders:
                (Path(folder) / name).chmod(0o777)
        return self

    def _settings(self, port):
        settings = {
            "background": "NO", "listen": "YES", "listen_ipv6": "NO",
            "listen_address": "127.0.0.1", "listen_port": port,
            "anonymous_enable": "YES", "local_enable": "NO", "anon_root": self.root,
            "no_anon_password": "NO", "write_enable": "YES", "anon_upload_enable": "YES",
            "anon_mkdir_write_enable": "YES", "anon_other_write_enable": "YES",
            "seccomp_sandbox": "NO", "secure_chroot_dir": self.empty,
            "pasv_enable": "YES", "pasv_address": "127.0.0.1", "connect_from_port_20": "NO",
            "xferlog_enable": "YES", "xferlog_std_format": "NO", "vsftpd_log_file": self.xfer_log,
            "dirmessage_enable": "NO", "use_localtime": "NO", "force_dot_files": "YES",
            "ftpd_banner": self.banner,
        }
        if self.rate:
            settings["anon_max_rate"] = self.rate
        if self.log_commands:
            settings["log_ftp_protocol"] = "YES"
        if self.tls:
            key = self.work / "key.pem"
            cert = self.work / "cert.pem"
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                            "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout", str(key),
                            "-out", str(cert)], check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            settings.update({"ssl_enable": "YES", "allow_anon_ssl": "YES",
                             "force_anon_logins_ssl": "YES", "force_anon_data_ssl": "YES",
                             "rsa_cert_file": cert, "rsa_private_key_file": key})
        return settings

    def _wait_for_port(self, deadline):
        pass  # chosen before the start

    def start(self, timeout=15.0):
        self.empty.mkdir(mode=0o755, exist_ok=True)
        self.share()
        # A free port, chosen here: vsftpd cannot be asked for one. Another
        # process may take it meanwhile (vsftpd then stops at once), so a
        # failed start tries again.
        for _ in range(20):
            self.port = _free_port()
            self.config.write_text("".join("%s=%s\n" % item
                                           for item in self._settings(self.port).items()))
            try:
                return super().start(timeout)
            except RuntimeError:
                if self.proc.returncode is None:
                    raise
        raise RuntimeError("vsftpd did not start:\n" + self.log_text())

    def logins(self):
        if not self.xfer_log.exists():
            return 0
        return self.xfer_log.read_text(errors="replace").count("] OK LOGIN: ")

    def commands(self):
        if not self.xfer_log.exists():
            return []
        return _commands_in(self.xfer_log.read_text(errors="replace"), _VSFTPD_COMMAND)


def _commands_in(log_text, pattern):
    commands = []
    for line in log_text.splitlines():
        match = pattern.search(line)
        if match:
            commands.append(match.group(1))
    return commands


def vsftpd_missing():
    """Why vsftpd cannot run here, or None."""
    import harness  # the tests' own; the benchmarks use this module without it

    if harness.WINDOWS:
        return "vsftpd serves the POSIX build only"
    if not VSFTPD.is_file():
        return "vsftpd is not installed (%s)" % VSFTPD
    if os.geteuid() != 0:
        return "vsftpd needs root"
    return None


def pyftpdlib_server(root: Path, user: str, password: str, log_path: Path,
                     log_commands=False) -> FtpServer:
    """The stock server, as the league's tests run it; log_commands logs
    every command received (see FtpServer.commands)."""
    debug = ["-D"] if log_commands else []
    return FtpServer([PYTHON, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", "0", "-w",
                      "-d", str(root), "-u", user, "-P", password] + debug, log_path, user)


def variant_server(root: Path, user: str, password: str, log_path: Path, *flags) -> FtpServer:
    """pyftpdlib with one fault switched on (see variant_server.py)."""
    return FtpServer([PYTHON, str(HERE / "variant_server.py"), str(root), user, password,
                      *flags], log_path, user)


@contextlib.contextmanager
def refused_port():
    """A port on 127.0.0.1 that refuses connections while the block runs:
    bound but never listening, so no server of a test running beside this
    one can take it meanwhile."""
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        yield sock.getsockname()[1]
