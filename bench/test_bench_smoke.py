"""The benchmark's own checks: the generated league is what it claims to be,
and one tiny round of every benchmark runs through (the download with
archiving off and on). No timing is judged."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import harness

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import gen_league  # noqa: E402

pytestmark = pytest.mark.skipif(harness.WINDOWS, reason="the benchmarks run the POSIX build")


def summary_blocks(text):
    """{club code: [error lines]} from the check results of 1errors.txt."""
    lines = text.split("\n")
    blocks = {}
    code = None
    for line in lines[lines.index("--- CHECK RESULTS ---") + 1:]:
        if len(line) == 3 and line.isupper():
            code = line
            blocks[code] = []
        else:
            blocks[code].append(line)
    return lines, blocks


def test_generated_league_fails_only_its_faulty_sheets(tmp_path):
    league = tmp_path / "league"
    sheets, faulty, missing = gen_league.generate(league, 300)
    assert faulty > 0 and missing > 0
    result = harness.run(harness.program("marlisk"), [], cwd=league)
    assert result.status == 0

    lines, blocks = summary_blocks((league / "1errors.txt").read_text())
    assert lines[:2] == ["NUMBER OF SHEETS", str(sheets)]
    assert lines[2] == "league MISSING SHEETS:"
    assert len(blocks) == sheets
    assert sum(1 for errors in blocks.values() if errors) == faulty
    # Every sheet holds ten to forty orders after its 19 header lines.
    for sheet in league.glob("*sht.txt"):
        orders = sheet.read_text().split("\n")[20:-1]
        assert 10 <= len(orders) <= 42, sheet.name


def test_same_seed_same_league(tmp_path):
    gen_league.generate(tmp_path / "a", 8, seed=7)
    gen_league.generate(tmp_path / "b", 8, seed=7)
    for path in (tmp_path / "a").iterdir():
        assert path.read_bytes() == (tmp_path / "b" / path.name).read_bytes()


def test_smoke_round_runs():
    command = [sys.executable, str(HERE / "bench.py"), "--bin-dir", str(harness.BIN_DIR),
               "--smoke"]
    if shutil.which("curl") is None:
        command += ["--skip", "download"]
    timed = os.access("/usr/bin/time", os.X_OK)
    if not timed:
        command += ["--skip", "worst"]
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr.decode()
    out = result.stdout.decode()
    assert "Batch check: marlisk (batch mode) against cat of every input file" in out
    rows = [line.split() for line in out.splitlines()]
    assert any(row[:2] == ["5", "5"] for row in rows if row)
    calls = [line for line in out.splitlines() if line.startswith("System calls of the batch")]
    if shutil.which("strace") is None:
        assert calls == ["System calls of the batch check: not counted (strace is not installed)"]
    else:
        assert len(calls) == 1 and calls[0].endswith("5 clubs, 5 sheets)"), calls
    if shutil.which("curl") is not None:
        # One row with archiving off and one with it on, each with its ratio.
        for archiving in ("off", "on"):
            assert any(row[:2] == ["3", archiving] and row[-1].replace(".", "").isdigit()
                       for row in rows if row), archiving
    # The worst-case sheet is checked, the one over the bound refused.
    if not timed:
        return
    assert "Worst-case sheet: one check by marlisk (bound 65536 bytes)" in out
    assert any(row[:2] == ["8192", "bytes,"] and row[5] == "checked" for row in rows if row)
    assert any(row[:2] == ["65537", "bytes"] and row[5] == "refused" for row in rows if row)
