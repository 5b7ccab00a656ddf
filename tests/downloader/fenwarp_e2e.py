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

STEM = re.compile(r"^\d{8}_\d{6}_(rosters|sheets)$")

# Records how it was started, keeps a copy of its script and its mode,
# writes its log and ends with the code in $FAKE_CLIENT_RECORD/<job>.code
# ("signal" kills it instead). With $FAKE_CLIENT_RECORD/<job>.pin it puts a
# non-empty folder where its script was, so the script cannot be deleted.
FAKE_CLIENT = r"""#!/bin/sh
rec="$FAKE_CLIENT_RECORD"
script=
log=
for a in "$@"; do
  case "$a" in
    /script=*) script=${a#/script=} ;;
    /log=*) log=${a#/log=} ;;
  esac
done
stem=$(basename "$script" .txt)
job=${stem#????????_??????_}
dir="$rec/$job"
mkdir -p "$dir"
printf '%s\n' "$0" "$@" > "$dir/args"
pwd -P > "$dir/cwd"
printf '%s\n' "$stem" > "$dir/stem"
stat -c %a "$script" > "$dir/mode"
cp "$script" "$dir/script"
printf 'log of %s\n' "$job" > "$log"
echo "client ran $job"
code=0
if [ -f "$rec/$job.code" ]; then code=$(cat "$rec/$job.code"); fi
if [ -f "$rec/$job.pin" ]; then rm -f "$script"; mkdir -p "$script/pinned"; fi
if [ "$code" = signal ]; then kill -9 $$; fi
exit "$code"
"""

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

    def install_client(self, rel="WinSCP/WinSCP.com", content=FAKE_CLIENT, mode=0o755):
        path = self.dir / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content.encode() if isinstance(content, str) else content)
        path.chmod(mode)
        return path

    def client_code(self, job: str, code) -> None:
        (self.record / f"{job}.code").write_text(str(code))

    def pin_script(self, job: str) -> None:
        (self.record / f"{job}.pin").write_text("")

    def run(self, args=(), cwd=None, env=None):
        full_env = dict(BASE_ENV)
        full_env["FAKE_CLIENT_RECORD"] = str(self.record)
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

    def header(self, display="FACUP", target=None, client="WinSCP/WinSCP.com") -> str:
        target = self.dir if target is None else target
        return (f"Competition: {display}\nTarget dir: {native(target)}\n"
                f"WinSCP: {native(self.dir / client)}\n\n")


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
