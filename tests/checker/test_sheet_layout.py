"""Every order of a sheet reaches the order checks. The check reads the top of
a sheet twice: by words (line ends are only white space) and by lines (the
orders start after the non-blank line that counts as the penalty-taker line).
When two items share a line, or one item is split over two, the two readings
part: the line read as the penalty-taker line must then begin with "PK:",
and a sheet whose last line is read before that line must end with its
"PK:" line; otherwise the check fails with an error that names the line,
after every test of the players and the penalty taker."""
import shutil

import pytest

import checker_fixtures as fx
import harness

CORRECT = "The teamsheet sheet.txt is correct\n"
BOGUS = "TOTALLY BOGUS ORDER"
ADVICE = ('put the roster name, the tactic, each player and the "PK:" line on lines of '
          "their own")


def not_pk(line, path="sheet.txt"):
    return (f'Error: line {line} is read as the "PK:" line but does not begin with "PK:"; '
            f"{ADVICE} - {path}\n")


def ends_early(line, path="sheet.txt"):
    return (f'Error: the teamsheet ends at line {line} before a line is read as the "PK:" '
            f"line; {ADVICE} - {path}\n")


def joined_top(text):
    """The roster name and the tactic on one line."""
    return text.replace("ars\nN\n", "ars N\n", 1)


def joined_players(text):
    """The first two player lines made one."""
    return text.replace("GK Ward\nDF Abbott\n", "GK Ward DF Abbott\n", 1)


def split_player(text):
    """The goalkeeper's position and name on two lines."""
    return text.replace("GK Ward\n", "GK\nWard\n", 1)


# The default sheet: roster name line 1, tactic line 2, players lines 3-18,
# "PK: Jarvis" line 19, orders from line 20 on.
CASES = [
    # One line short: the first order is read as the penalty-taker line.
    pytest.param(joined_top(fx.sheet(orders=[BOGUS])), not_pk(19),
                 id="roster name and tactic on one line"),
    pytest.param(joined_players(fx.sheet(orders=[BOGUS])), not_pk(19),
                 id="two player lines joined"),
    pytest.param(joined_top(fx.sheet(orders=["", "SUB 5 12 MF IF MIN >= 60"])), not_pk(20),
                 id="one line short, a blank line before the first order"),
    pytest.param(joined_top(fx.sheet(orders=[BOGUS])).replace("\n", "\r"), not_pk(19),
                 id="one line short, CR line ends"),
    pytest.param(joined_top(fx.sheet(orders=[BOGUS])).replace("\n", "\r\n"), not_pk(19),
                 id="one line short, CR LF line ends"),
    # Two lines short: the orders would be read as players.
    pytest.param(joined_players(joined_top(fx.sheet(orders=[BOGUS]))), ends_early(18),
                 id="two lines short, one order"),
    pytest.param(joined_players(joined_top(fx.sheet(orders=[BOGUS, "", ""]))), ends_early(18),
                 id="two lines short, one order, blank lines after it"),
    pytest.param(joined_players(joined_top(fx.sheet(orders=[BOGUS, "TACTIC A"]))),
                 not_pk(19), id="two lines short, two orders"),
    pytest.param(" ".join(fx.sheet().split()) + "\n", ends_early(1),
                 id="every item on one line"),
    # One line over: a player line is read as the penalty-taker line.
    pytest.param(split_player(fx.sheet()), not_pk(19), id="a player over two lines"),
    # Nothing is hidden: the last line read is the "PK:" line, or the line read
    # as the penalty-taker line begins with "PK:".
    pytest.param(joined_top(fx.sheet()), CORRECT, id="one line short, no orders"),
    pytest.param(joined_top(fx.sheet(orders=["", " \t"])), CORRECT,
                 id="one line short, blank lines after the PK line"),
    pytest.param(joined_players(joined_top(fx.sheet())), CORRECT, id="two lines short, no orders"),
    pytest.param(fx.sheet(pk="PK:\nJarvis"),
                 "\nError in conditionals (line 20)!!\nReason: Jarvis - Unknown order",
                 id="PK taker on the next line is an order line"),
    # The tests of the players and the penalty taker come first.
    pytest.param(joined_top(fx.sheet(pk="PK: Pike", orders=[BOGUS])),
                 "Error: The PK taker, Pike wasn't listed in the teamsheet",
                 id="PK taker not listed comes first"),
    pytest.param(joined_top(fx.sheet(pk="Jarvis", orders=[BOGUS])),
                 "Error: \"PK:\" wasn't found\n", id="missing PK: word comes first"),
    pytest.param(joined_top(fx.sheet(orders=[BOGUS])).replace("MF Ellis", "MF Quinn"),
                 f"Error: Player {fx.INJURED} is injured\n", id="injured player comes first"),
    pytest.param(joined_top(fx.sheet(orders=[BOGUS])).replace("MF Ellis", "DF Ellis")
                 .replace("MF Foster", "DF Foster"),
                 "\nError in formation!!\nReason:  Illegal formation specified\n",
                 id="illegal formation comes first"),
]


@pytest.mark.parametrize("text, out", CASES)
def test_single_sheet(tmp_path, text, out):
    result = fx.check_sheet(tmp_path, fx.files(text))
    assert result.stdout == harness.console(out)
    assert (result.stderr, result.status) == (b"", 0 if out == CORRECT else 1)


EXAMPLE = harness.SOURCE_DIR / "examples" / "league"


def test_example_sheet_with_its_top_on_one_line(tmp_path):
    """The bundled arssht.txt with "ars N" on one line and a faulty order
    right after its "PK:" line."""
    league = tmp_path / "league"
    shutil.copytree(EXAMPLE, league)
    text = (league / "arssht.txt").read_text()
    text = text.replace("ars\nN\n", "ars N\n").replace(
        "PK: Norcott\n", "PK: Norcott\nSUB 15 11 XX IF BOGUS\n")
    (league / "arssht.txt").write_text(text, newline="")
    result = harness.run(harness.program("marlisk"), ["arssht.txt"], cwd=league)
    assert result.stdout == harness.console(not_pk(19, "arssht.txt"))
    assert (result.stderr, result.status) == (b"", 1)


def test_batch_summary_lists_the_layout_error(tmp_path):
    files = {"league.dat": fx.LEAGUE_DAT, "abc.txt": fx.ROSTER,
             "abcsht.txt": fx.sheet("abc", orders=[BOGUS]).replace("abc\nN\n", "abc N\n"),
             "defsht.txt": fx.sheet("abc")}
    harness.write_files(tmp_path, files)
    result = harness.run(harness.program("marlisk"), cwd=tmp_path)
    assert (result.status, result.stderr) == (0, b"")
    eol = "\r\n" if harness.WINDOWS else "\n"
    lines = ["NUMBER OF SHEETS", "2", "--- CHECK RESULTS ---", "ABC",
             not_pk(19, "abcsht.txt").rstrip("\n"), "DEF"]
    assert (tmp_path / "1errors.txt").read_bytes() == eol.join(lines).encode("utf-8")
