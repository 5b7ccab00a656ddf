"""The cost of batch mode in system calls: each sheet's check opens, reads
and closes league.dat, the sheet (twice) and its roster file, and captures
its output, and the checks that a file is a regular text file add no more
than that. Counted with strace over a generated league."""
import os
import shutil
import subprocess
import sys

import pytest

import harness

sys.path.insert(0, str(harness.SOURCE_DIR / "bench"))

import gen_league  # noqa: E402

# 33 on Linux with glibc when this was written; the bound leaves room for a
# C library that makes a call more here and there, not for another open.
MOST_CALLS_A_SHEET = 36

pytestmark = [
    pytest.mark.skipif(harness.WINDOWS, reason="strace counts the calls of a POSIX process"),
    pytest.mark.skipif(shutil.which("strace") is None, reason="strace is not installed"),
]


def system_calls(folder):
    """All system calls of one batch run of marlisk in folder (strace -c)."""
    report = folder.parent / (folder.name + ".strace")
    # A sanitizer build's leak check cannot run traced; the calls are counted
    # all the same.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    # Only the count and the name of each call: "  9856 total" at the end.
    result = subprocess.run(["strace", "-f", "-c", "-U", "calls,name", "-o", str(report),
                             str(harness.program("marlisk"))],
                            cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=300)
    if result.returncode != 0 and b"ptrace" in result.stderr:
        pytest.skip("marlisk cannot run traced here: " +
                    result.stderr.decode(errors="replace").strip().splitlines()[-1])
    assert result.returncode == 0, result.stderr
    totals = [line.split()[0] for line in report.read_text().splitlines()
              if line.split()[1:] == ["total"]]
    assert totals, report.read_text()
    return int(totals[0])


def test_batch_check_calls_a_sheet(tmp_path):
    empty = tmp_path / "empty"
    empty.mkdir()
    league = tmp_path / "league"
    sheets, _, _ = gen_league.generate(league, 40)
    # What the run costs besides the sheets: start, folder listing, summary.
    per_sheet = (system_calls(league) - system_calls(empty)) / sheets
    assert per_sheet <= MOST_CALLS_A_SHEET
