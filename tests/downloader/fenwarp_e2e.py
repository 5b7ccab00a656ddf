"""Shared set-up for fenwarp's end-to-end tests.

fenwarp takes its own folder from its executable's path, so every test runs
a copy placed in a temporary folder named after a competition, beside its
prematch.ini, its club list and a fake console FTP client.
"""
import os
import re
from pathlib import Path

import harness

HOST = "ftp.hidden-host.example"
USER = "hidden-user"
PASSWORD = "hidden-pass"

FTP_INI = f"[ftp]\nhost = {HOST}\nusername = {USER}\npassword = {PASSWORD}\n"

# The path separator that fenwarp prints between a folder and a name.
SEP = "\\" if harness.WINDOWS else "/"

STEM = re.compile(r"^\d{8}_\d{6}_(rosters|sheets)$")

# The stand-in for the console FTP client (tests/downloader/fake_client.cpp),
# built for the platform under test. In the record folder it notes how it
# was started and keeps a copy of its script; it ends with the code in
# record/<job>.code and, with record/<job>.pin, leaves a non-empty folder
# where its script was, so the script cannot be deleted.
FAKE_CLIENT = harness.helper_program("fake_client")

# Settings every run gets: no Program Files folders unless a test sets them.
BASE_ENV = {"ProgramFiles": None, "ProgramFiles(x86)": None}


def native(path) -> str:
    """A path as the program under test prints it."""
    text = os.path.realpath(str(path))
    if harness.WINDOWS:
        return "Z:" + text.replace("/", "\\")
    return text


class Site:
    """A competition folder holding a copy of fenwarp and its files."""

    def __init__(self, tmp_path, folder="FACUP"):
        self.root = Path(os.path.realpath(tmp_path))
        self.dir = self.root / folder
        self.exe = harness.copy_program("fenwarp", self.dir)
        self.record = self.root / "record"
        self.record.mkdir()

    def write(self, files: dict) -> None:
        harness.write_files(self.dir, files)

    def install_client(self, rel="WinSCP/WinSCP.com", content=None, mode=0o755):
        """Places the fake client (or `content`) at `rel`; on Windows a program
        image named .com runs as any .exe does."""
        path = self.dir / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if content is None:
            content = FAKE_CLIENT.read_bytes()
        path.write_bytes(content.encode() if isinstance(content, str) else content)
        path.chmod(mode)
        return path

    def client_code(self, job: str, code) -> None:
        (self.record / f"{job}.code").write_text(str(code))

    def pin_script(self, job: str) -> None:
        (self.record / f"{job}.pin").write_text("")

    def run(self, args=(), cwd=None, env=None):
        full_env = dict(BASE_ENV)
        # The client reads the folder as a path of its own platform.
        full_env["FAKE_CLIENT_RECORD"] = harness.os_path(self.record)
        full_env.update(env or {})
        result = harness.run(self.exe, args, cwd=cwd or self.root, env=full_env)
        for secret in (HOST, USER, PASSWORD):
            assert secret.encode() not in result.stdout, secret
            assert secret.encode() not in result.stderr, secret
        return result

    # What the fake client recorded for one job.
    def recorded(self, job: str, what: str) -> str:
        return (self.record / job / what).read_text()

    def stem(self, job: str) -> str:
        stem = self.recorded(job, "stem").strip()
        assert STEM.match(stem), stem
        return stem

    def script_path(self, stem: str) -> Path:
        return self.dir / "_runtime" / "scripts" / (stem + ".txt")

    def log_path(self, stem: str) -> Path:
        return self.dir / "_runtime" / "logs" / (stem + ".log")

    def banner(self) -> str:
        return (f"Fenwarp\nExe: {native(self.exe)}\n"
                f"Config: {native(self.dir / 'prematch.ini')}\n\n")

    def header(self, display="FACUP", target=None, setting=None) -> str:
        """The job header; `setting` is the winscp_com text the client was
        found by, None for the WinSCP folder beside fenwarp."""
        target = self.dir if target is None else target
        if setting is None:
            client = native(self.dir / "WinSCP" / "WinSCP.com")
        else:
            # The setting is appended to fenwarp's folder as written, its
            # own separators kept.
            client = native(self.dir) + SEP + setting
        return (f"Competition: {display}\nTarget dir: {native(target)}\n"
                f"WinSCP: {client}\n\n")


MISSING_FTP = ("Missing FTP settings in prematch.ini\n"
               "Required: [ftp] host, username, password\n")

NO_COMPETITION = ("Failed to detect competition.\n"
                  "Put the exe in a folder named FACUP, EFLCUP, CL, HNQ, MZR, GVK or VASE,\n"
                  "or run with an argument such as: fenwarp.exe facup\n")

MISSING_CLIENT = ("Failed to find WinSCP.com\n"
                  "Looked in:\n"
                  " - .\\WinSCP\\WinSCP.com\n"
                  " - .\\WinSCP.com\n"
                  " - Program Files\\WinSCP\\WinSCP.com\n"
                  " - Program Files (x86)\\WinSCP\\WinSCP.com\n"
                  "You can also set [paths] winscp_com in prematch.ini\n")

NOTHING_TO_DO = "Nothing to do. Both job types are disabled in prematch.ini\n"
