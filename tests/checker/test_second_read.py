"""The check reads a sheet twice: by words up to the penalty-taker line, then
by lines for the orders. A sheet that is taken away or changed between the two
readings (a download still running into the folder) gets the error that the
first reading would give it, never the success line. A preload library built
for the tests (Linux only) takes the sheet away at its second opening: it
renames the prepared <sheet>.next over the sheet, or removes the sheet when
there is none."""
import os
import shutil
import sys

import pytest

import harness

pytestmark = pytest.mark.skipif(harness.WINDOWS or not sys.platform.startswith("linux"),
                                reason="the sheet is taken away by a Linux preload library")

EXAMPLE = harness.SOURCE_DIR / "examples" / "league"
SHIM = harness.TEST_BIN_DIR / "second_open_shim.so"
SHEET = "evesht.txt"
TIMEOUT = 20
EVE_ERROR = "\nError in conditionals (line 23)!!\nReason: Condition type missing after IF"
CANT_OPEN = f"Error: can't open teamsheet file - {SHEET}\n"


def run_marlisk(folder, args=()):
    env = {"LD_PRELOAD": str(SHIM), "SHIM_FILE": SHEET,
           # A sanitizer build would refuse a library loaded before its own.
           "ASAN_OPTIONS": "verify_asan_link_order=0"}
    return harness.run(harness.program("marlisk"), args, cwd=folder, env=env, timeout=TIMEOUT)


def league_with_next(tmp_path, make_next):
    """A copy of the example league; make_next(sheet_text, path) prepares the
    sheet that takes the place of evesht.txt at its second opening."""
    league = tmp_path / "league"
    shutil.copytree(EXAMPLE, league)
    if make_next is not None:
        make_next((league / SHEET).read_bytes(), league / (SHEET + ".next"))
    return league


def write(data):
    return lambda text, path: path.write_bytes(data(text))


def utf16(text):
    return b"\xff\xfe" + text.decode("utf-8").encode("utf-16-le")


CASES = [
    pytest.param(write(lambda text: text), EVE_ERROR, id="unchanged: the usual result"),
    pytest.param(None, CANT_OPEN, id="removed"),
    pytest.param(lambda text, path: os.mkfifo(path), CANT_OPEN, id="replaced by a FIFO"),
    pytest.param(write(utf16),
                 f"Error: teamsheet is in UTF-16; save it as ANSI or UTF-8 - {SHEET}\n",
                 id="rewritten as UTF-16"),
    pytest.param(write(lambda text: text + b"\n" * 70000),
                 f"Error: teamsheet file is larger than 65536 bytes - {SHEET}\n",
                 id="grown past the bound"),
    pytest.param(write(lambda text: b""), f"Error: teamsheet is empty or invalid - {SHEET}\n",
                 id="emptied"),
]


@pytest.mark.parametrize("make_next, out", CASES)
def test_sheet_changed_before_its_second_reading(tmp_path, make_next, out):
    league = league_with_next(tmp_path, make_next)
    result = run_marlisk(league, [SHEET])
    assert (result.stdout, result.stderr, result.status) == (harness.console(out), b"", 1)


def test_batch_summary_shows_the_error(tmp_path):
    league = league_with_next(tmp_path, None)
    result = run_marlisk(league)
    assert result.status == 0
    summary = (league / "1errors.txt").read_text().split("\n")
    at = summary.index("EVE")
    assert summary[at + 1] == CANT_OPEN.rstrip("\n")
