"""marlisk's bound on a team sheet's size: a sheet of at most 64 KiB is
checked as usual to its last line; a larger one is refused with an error that
names it, in single-sheet and in batch mode, before its orders are read."""
import pytest

import checker_fixtures as fx
import harness

BOUND = 64 * 1024
TIMEOUT = 20
TOO_LARGE = "Error: teamsheet file is larger than 65536 bytes - {}\n"
BAD_ORDER = "XYZ 1"


def padded(size, last_line=BAD_ORDER):
    """A correct sheet with blank lines after its PK line and then last_line,
    exactly size bytes long; gives (text, number of the last line)."""
    head = fx.sheet()
    tail = last_line + "\n"
    blank = size - len(head) - len(tail)
    assert blank >= 0
    return head + "\n" * blank + tail, head.count("\n") + blank + 1


def unknown_order(line):
    return f"\nError in conditionals (line {line})!!\nReason: XYZ - Unknown order"


AT_BOUND, AT_BOUND_LAST = padded(BOUND)
OVER_BOUND, _ = padded(BOUND + 1)
CORRECT_AT_BOUND, _ = padded(BOUND, "SUB 9 14 MF IF MIN >= 60")

# sheet text -> standard output of the single-sheet check of sheet.txt
SINGLE_CASES = [
    pytest.param(AT_BOUND, unknown_order(AT_BOUND_LAST), id="at the bound: read to its last line"),
    pytest.param(CORRECT_AT_BOUND, "The teamsheet sheet.txt is correct\n",
                 id="at the bound: correct"),
    pytest.param(OVER_BOUND, TOO_LARGE.format("sheet.txt"), id="one byte over"),
    pytest.param(fx.sheet() + "\n" * (4 * 1024 * 1024), TOO_LARGE.format("sheet.txt"),
                 id="4 MiB of blank lines"),
    pytest.param("\n" * BOUND + "x", TOO_LARGE.format("sheet.txt"),
                 id="refused before its first word"),
]


@pytest.mark.parametrize("text, out", SINGLE_CASES)
def test_single_sheet_size(tmp_path, text, out):
    harness.write_files(tmp_path, fx.files(text))
    result = harness.run(harness.program("marlisk"), ["sheet.txt"], cwd=tmp_path,
                         timeout=TIMEOUT)
    assert (result.stdout, result.stderr) == (harness.console(out), b"")
    assert result.status == (0 if out.startswith("The teamsheet") else 1)


def test_batch_mode_refuses_only_the_large_sheet(tmp_path):
    folder = tmp_path / "Cup"
    harness.write_files(folder, {"league.dat": fx.LEAGUE_DAT, fx.ROSTER_FILE: fx.ROSTER,
                                 "arssht.txt": AT_BOUND, "bigsht.txt": OVER_BOUND,
                                 "chesht.txt": fx.sheet()})
    result = harness.run(harness.program("marlisk"), cwd=folder, timeout=TIMEOUT)
    assert (result.stdout, result.stderr, result.status) == (
        harness.console("Batch check complete. Output written to 1errors.txt\n"), b"", 0)
    eol = "\r\n" if harness.WINDOWS else "\n"
    assert (folder / "1errors.txt").read_bytes() == eol.join([
        "NUMBER OF SHEETS", "3", "--- CHECK RESULTS ---",
        "ARS", "Error in conditionals (line %d)!!" % AT_BOUND_LAST, "Reason: XYZ - Unknown order",
        "BIG", TOO_LARGE.format("bigsht.txt").rstrip("\n"),
        "CHE"]).encode()
