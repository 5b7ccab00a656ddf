"""The bundled example league: each sheet gives its known result."""
import shutil

import pytest

import harness

EXAMPLE = harness.SOURCE_DIR / "examples" / "league"

CASES = [
    ("arssht.txt", "The teamsheet arssht.txt is correct\n", 0),
    ("chesht.txt", "The teamsheet chesht.txt is correct\n", 0),
    ("evesht.txt", "\nError in conditionals (line 23)!!\nReason: Condition type missing after IF", 1),
    ("fulsht.txt",
     "\nError in conditionals (line 23)!!\nReason: Player 6 has overlapping CHANGEPOS orders (also overlaps line 22)",
     1),
    ("livsht.txt", "Error: Player Mottram is injured\n", 1),
    ("munsht.txt", "\nError in formation!!\nReason:  Illegal formation specified\n", 1),
    ("newsht.txt", "Error: The PK taker, Kell wasn't listed in the teamsheet", 1),
]


@pytest.mark.parametrize("sheet,out,status", CASES, ids=[c[0] for c in CASES])
def test_example_sheet(tmp_path, sheet, out, status):
    league = tmp_path / "league"
    shutil.copytree(EXAMPLE, league)
    result = harness.run(harness.program("marlisk"), [sheet], cwd=league)
    assert result.stdout == harness.console(out)
    assert result.stderr == b""
    assert result.status == status


def test_every_example_sheet_is_listed():
    sheets = sorted(p.name for p in EXAMPLE.glob("*sht.txt"))
    assert sheets == sorted(c[0] for c in CASES)
