"""Shared helpers for the end-to-end tests: run a built program on real files.

The same test tables serve the native build and the Windows build run under
an emulator; the environment set by CTest says which one is under test:
  E2E_BIN_DIR     folder that holds the built programs
  E2E_TARGET      "posix" or "windows"
  E2E_EMULATOR    command that runs the programs (e.g. "wine"), empty for native
  E2E_SOURCE_DIR  the project's source folder (for examples/)
  E2E_TEST_BIN_DIR  folder of helper programs built for the tests
"""
import os
import shlex
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

BIN_DIR = Path(os.environ.get("E2E_BIN_DIR", "build/bin"))
TARGET = os.environ.get("E2E_TARGET", "posix")
WINDOWS = TARGET == "windows"
EMULATOR = shlex.split(os.environ.get("E2E_EMULATOR", ""))
SOURCE_DIR = Path(os.environ.get("E2E_SOURCE_DIR", Path(__file__).resolve().parents[2]))
EXE_SUFFIX = ".exe" if WINDOWS else ""
TEST_BIN_DIR = Path(os.environ.get("E2E_TEST_BIN_DIR", BIN_DIR.parent / "tests-bin"))
# Wine stands in for Windows: a skip for what only Wine does differently
# names Wine (harness.WINE), one for what Windows lacks names Windows.
WINE = WINDOWS and any("wine" in Path(part).name for part in EMULATOR)


@dataclass
class Result:
    stdout: bytes
    stderr: bytes
    status: int


def program(name: str) -> Path:
    """Path of a built program, e.g. program("marlisk")."""
    return BIN_DIR / (name + EXE_SUFFIX)


def helper_program(name: str) -> Path:
    """Path of a helper program built for the tests (in tests-bin)."""
    return TEST_BIN_DIR / (name + EXE_SUFFIX)


def os_path(path) -> str:
    """A host path as the program under test sees and prints it.

    Wine shows the host's root folder as drive Z: with backslashes, so
    /tmp/x/fenwarp.exe reads Z:\\tmp\\x\\fenwarp.exe there; natively the
    path stays as it is. Use it for expected output that holds a path.
    """
    if not WINDOWS:
        return str(path)
    return "Z:" + os.path.abspath(str(path)).replace("/", "\\")


def console(text: str) -> bytes:
    """Bytes a program writes for `text` to a text-mode stream.

    On Windows the C runtime turns each line feed into CR LF; elsewhere the
    bytes are the text itself. Compare exact output against this.
    """
    data = text.encode("utf-8")
    return data.replace(b"\n", b"\r\n") if WINDOWS else data


def run(exe, args=(), cwd=None, env=None, stdin=None, timeout=120) -> Result:
    """Run a program (by path) with standard input from /dev/null unless given.

    `env` entries are added to a copy of the current environment; a value of
    None removes that variable.
    """
    full_env = dict(os.environ)
    for key, value in (env or {}).items():
        if value is None:
            full_env.pop(key, None)
        else:
            full_env[key] = value
    cmd = EMULATOR + [str(exe)] + [str(a) for a in args]
    proc = subprocess.run(
        cmd,
        cwd=cwd,
        env=full_env,
        input=stdin,
        stdin=subprocess.DEVNULL if stdin is None else None,
        capture_output=True,
        timeout=timeout,
    )
    return Result(proc.stdout, proc.stderr, proc.returncode)


def write_files(root: Path, files: dict) -> None:
    """Create files under `root`: {relative path: str or bytes}.

    Text is written as given (no line-end translation), so a case controls
    its own LF or CR LF bytes.
    """
    for rel, content in files.items():
        path = Path(root) / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        data = content.encode("utf-8") if isinstance(content, str) else content
        path.write_bytes(data)


def copy_program(name: str, dest_dir: Path) -> Path:
    """Copy a built program into dest_dir (for programs that look beside themselves)."""
    dest_dir = Path(dest_dir)
    dest_dir.mkdir(parents=True, exist_ok=True)
    dest = dest_dir / (name + EXE_SUFFIX)
    shutil.copy2(program(name), dest)
    return dest
