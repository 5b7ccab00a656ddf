"""marlisk reads regular files only: a FIFO or a link to a device standing in
for a sheet, a roster file or league.dat gets that file's usual error at once,
in single-sheet and in batch mode, and never blocks or reads without end.
Each run has a short time-out, so a run that hangs fails."""
import os

import pytest

import checker_fixtures as fx
import harness

POSIX_ONLY = pytest.mark.skipif(harness.WINDOWS,
                                reason="FIFOs and /dev/zero are made with POSIX means")

TIMEOUT = 20
DONE = harness.console("Batch check complete. Output written to 1errors.txt\n")
NO_LEAGUE = harness.console("\nError. Failed to open league.dat\n\nPress Enter.")


def link_to_zero(path):
    os.symlink("/dev/zero", path)


KINDS = [pytest.param(getattr(os, "mkfifo", None), id="FIFO", marks=POSIX_ONLY),
         pytest.param(link_to_zero, id="link to /dev/zero", marks=POSIX_ONLY)]


def run_marlisk(folder, files, special, make, args=()):
    """Writes files into folder, makes `special` there with make, runs marlisk."""
    folder.mkdir(parents=True, exist_ok=True)
    harness.write_files(folder, files)
    make(folder / special)
    return harness.run(harness.program("marlisk"), args, cwd=folder, timeout=TIMEOUT)


SINGLE_CASES = [
    pytest.param("sheet.txt", "Error: can't open teamsheet file - sheet.txt\n", id="sheet"),
    pytest.param(fx.ROSTER_FILE, f"Error: can't open roster file - {fx.ROSTER_FILE}\n",
                 id="roster"),
    pytest.param("league.dat", "\nError. Failed to open league.dat\n\nPress Enter.",
                 id="league.dat"),
]


@pytest.mark.parametrize("make", KINDS)
@pytest.mark.parametrize("special, out", SINGLE_CASES)
def test_single_sheet_refuses_what_is_no_regular_file(tmp_path, special, out, make):
    files = {name: text for name, text in fx.files().items() if name != special}
    result = run_marlisk(tmp_path, files, special, make, args=["sheet.txt"])
    assert (result.stdout, result.stderr, result.status) == (harness.console(out), b"", 1)


def summary(lines):
    return "\n".join(lines).encode()


LEAGUE = {"league.dat": fx.LEAGUE_DAT, "abc.txt": fx.ROSTER, "abcsht.txt": fx.sheet("abc")}
HEAD = ["NUMBER OF SHEETS"]
RESULTS = "--- CHECK RESULTS ---"

# Batch mode in a folder named Cup: the special file -> lines of 1errors.txt.
# A sheet that is no regular file is no sheet at all.
BATCH_CASES = [
    pytest.param("abc.txt", HEAD + ["1", RESULTS, "ABC", "Error: can't open roster file - abc.txt"],
                 id="roster"),
    pytest.param("xyzsht.txt", HEAD + ["1", RESULTS, "ABC"], id="sheet"),
]


@pytest.mark.parametrize("make", KINDS)
@pytest.mark.parametrize("special, lines", BATCH_CASES)
def test_batch_mode_refuses_what_is_no_regular_file(tmp_path, special, lines, make):
    folder = tmp_path / "Cup"
    files = {name: text for name, text in LEAGUE.items() if name != special}
    result = run_marlisk(folder, files, special, make)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (folder / "1errors.txt").read_bytes() == summary(lines)


@pytest.mark.parametrize("make", KINDS)
def test_batch_mode_with_a_league_dat_that_is_no_regular_file_ends_as_without_one(tmp_path,
                                                                                   make):
    folder = tmp_path / "Cup"
    files = {name: text for name, text in LEAGUE.items() if name != "league.dat"}
    result = run_marlisk(folder, files, "league.dat", make)
    assert (result.stdout, result.stderr, result.status) == (NO_LEAGUE, b"", 1)
    assert not (folder / "1errors.txt").exists()


# Windows opens a device for a reserved name, with or without an extension:
# a sheet whose first word is such a name names the device as its roster.
DEVICE_NAMES = ["nul", "con", "aux", "com1", "lpt1"]


@pytest.mark.skipif(not harness.WINDOWS, reason="only Windows names devices so")
@pytest.mark.parametrize("device", DEVICE_NAMES)
def test_roster_named_after_a_windows_device_is_refused(tmp_path, device):
    harness.write_files(tmp_path, fx.files(fx.sheet(roster=device)))
    result = harness.run(harness.program("marlisk"), ["sheet.txt"], cwd=tmp_path,
                         timeout=TIMEOUT)
    out = f"Error: can't open roster file - {device}.txt\n"
    assert (result.stdout, result.stderr, result.status) == (harness.console(out), b"", 1)
