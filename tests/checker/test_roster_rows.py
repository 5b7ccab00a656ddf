"""A roster row is read whole, as its header is: a roster whose columns are
spaced wide (rows of about 300 characters) keeps every column, Inj and Sus
included, whatever its line ends."""
import shutil

import pytest

import checker_fixtures as fx
import harness

CORRECT = "The teamsheet sheet.txt is correct\n"
EXAMPLE = harness.SOURCE_DIR / "examples" / "league"


def widened(roster, width=12):
    """Every line of the roster with its words in columns `width` characters
    apart; the dash line stays as it is."""
    lines = []
    for line in roster.split("\n"):
        words = line.split()
        wide = len(words) > 1
        lines.append("".join(f"{w:<{width}}" for w in words).rstrip() if wide else line)
    return "\n".join(lines)


def with_player(name):
    """The default sheet with its last bench player replaced by `name`."""
    lineup = fx.players()
    lineup[-1] = (lineup[-1][0], name)
    return fx.sheet(players=lineup)


WIDE = widened(fx.ROSTER)
# Inj and Sus stand beyond the 254th character of every line.
assert WIDE.split("\n")[0].index("Inj") > 254

CASES = [
    pytest.param(with_player(fx.INJURED), WIDE, f"Error: Player {fx.INJURED} is injured\n",
                 id="injured"),
    pytest.param(with_player(fx.SUSPENDED), WIDE, f"Error: Player {fx.SUSPENDED} is suspended\n",
                 id="suspended"),
    pytest.param(fx.sheet(), WIDE, CORRECT, id="correct"),
    pytest.param(with_player(fx.INJURED), WIDE.replace("\n", "\r\n"),
                 f"Error: Player {fx.INJURED} is injured\n", id="CR LF, injured"),
    pytest.param(with_player(fx.SUSPENDED), WIDE.replace("\n", "\r"),
                 f"Error: Player {fx.SUSPENDED} is suspended\n", id="CR only, suspended"),
    pytest.param(fx.sheet(), WIDE.replace("\n", "\r"), CORRECT, id="CR only, correct"),
    pytest.param(with_player(fx.INJURED), widened(fx.ROSTER, 40),
                 f"Error: Player {fx.INJURED} is injured\n", id="rows of a thousand characters"),
]


@pytest.mark.parametrize("sheet, roster, out", CASES)
def test_wide_roster(tmp_path, sheet, roster, out):
    result = fx.check_sheet(tmp_path, fx.files(sheet, **{fx.ROSTER_FILE: roster}))
    assert result.stdout == harness.console(out)
    assert (result.stderr, result.status) == (b"", 0 if out == CORRECT else 1)


def test_example_league_with_a_wide_roster(tmp_path):
    """The bundled livsht.txt names an injured player; widening liv.txt keeps him so."""
    league = tmp_path / "league"
    shutil.copytree(EXAMPLE, league)
    roster = league / "liv.txt"
    roster.write_text(widened(roster.read_text()), newline="")
    result = harness.run(harness.program("marlisk"), ["livsht.txt"], cwd=league)
    assert result.stdout == harness.console("Error: Player Mottram is injured\n")
    assert (result.stderr, result.status) == (b"", 1)
