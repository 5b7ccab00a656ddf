"""CHANGEPOS clash check: whole sheets, exact output (orders start on line 20)."""
import pytest

import checker_fixtures as fx
import harness


def failure(line, reason):
    return harness.console(f"\nError in conditionals (line {line})!!\nReason: {reason}")


def clash(line, player, earlier):
    return (line, f"Player {player} has overlapping CHANGEPOS orders (also overlaps line {earlier})")


def pair(first, second, player="5"):
    return [f"CHANGEPOS {player} DF IF {first}", f"CHANGEPOS {player} MF IF {second}"]


# (id, order lines, (line, reason) or None for a correct sheet)
CASES = [
    ("overlap at a shared minute", pair("MIN >= 60", "MIN <= 60"), clash(21, 5, 20)),
    ("ranges apart", pair("MIN >= 60", "MIN <= 59"), None),
    ("overlapping score and shots", pair("SCORE >= 0 SHOTS <= 9", "SCORE <= 0 SHOTS >= 9"), clash(21, 5, 20)),
    ("shots apart", pair("SCORE >= 0 SHOTS <= 9", "SCORE <= 0 SHOTS >= 10"), None),
    ("same position never clashes", ["CHANGEPOS 5 DF IF MIN >= 60", "CHANGEPOS 5 DF IF MIN >= 70"], None),
    ("other player", ["CHANGEPOS 5 DF IF MIN >= 60", "CHANGEPOS 6 MF IF MIN >= 60"], None),
    ("different kinds never clash", pair("MIN >= 60", "MIN >= 60 SCORE = 0"), None),
    ("the earliest clashing line is named",
     ["CHANGEPOS 5 DF IF MIN >= 60", "CHANGEPOS 5 DF IF MIN >= 60", "CHANGEPOS 5 MF IF MIN >= 60"],
     clash(22, 5, 20)),
    ("nothing after IF", pair("", ""), clash(21, 5, 20)),
    ("only unknown words after IF", pair("FOO", "BAR 7"), clash(21, 5, 20)),
    ("player as decimal value", pair("YELLOW 3", "YELLOW 3", player="05"), clash(21, 5, 20)),
    ("RED 5 versus RED 05", pair("RED 5", "RED 05"), None),
    ("RED OGK on both", pair("RED OGK", "RED OGK"), clash(21, 5, 20)),
    ("INJURED versus INJURED 7", pair("INJURED", "INJURED 7"), clash(21, 5, 20)),
    ("INJURED 6 versus INJURED 7", pair("INJURED 6", "INJURED 7"), None),
    ("INJURED MIN cuts both keys", pair("INJURED MIN >= 60", "INJURED MIN <= 30"), clash(21, 5, 20)),
    ("INJURED MIN versus INJURED 3 MIN", pair("INJURED MIN >= 60", "INJURED 3 MIN >= 70"), None),
    ("MIN sign at the end records nothing", pair("", "MIN >="), clash(21, 5, 20)),
    # condition errors, raised before the syntax check sees the line
    ("MIN > 60", ["CHANGEPOS 5 DF IF MIN > 60"], (20, "Impossible MIN condition on CHANGEPOS for player 5")),
    ("MIN >= 130", ["CHANGEPOS 5 DF IF MIN >= 130"], (20, "Impossible MIN condition on CHANGEPOS for player 5")),
    ("MIN = 150 accepted", ["CHANGEPOS 5 DF IF MIN = 150"], None),
    ("impossible SCORE", ["CHANGEPOS 7 DF IF SCORE >= 21"], (20, "Impossible SCORE condition on CHANGEPOS for player 7")),
    ("impossible SHOTS", ["CHANGEPOS +7 DF IF SHOTS = 3 SHOTS >= 4"],
     (20, "Impossible SHOTS condition on CHANGEPOS for player 7")),
    ("RED at the end", ["CHANGEPOS 5 DF IF RED"], (20, "Illegal RED condition on CHANGEPOS for player 5")),
    ("YELLOW XX", ["CHANGEPOS 5 DF IF YELLOW XX"], (20, "Illegal YELLOW condition on CHANGEPOS for player 5")),
    ("INJURED FOO", ["CHANGEPOS 5 DF IF INJURED FOO"], (20, "Illegal INJURED condition on CHANGEPOS for player 5")),
    ("INJURED min", ["CHANGEPOS 5 DF IF INJURED min"], (20, "Illegal INJURED condition on CHANGEPOS for player 5")),
    # lines that are no accepted conditional CHANGEPOS are passed over: the
    # syntax check reports them, not a clash with the next line
    ("number 40", ["CHANGEPOS 40 DF IF MIN >= 60", "CHANGEPOS 40 MF IF MIN >= 60"], (20, "Illegal number of player")),
    ("position XX", ["CHANGEPOS 5 XX IF MIN >= 60", "CHANGEPOS 5 MF IF MIN >= 60"], (20, "Illegal player position")),
    ("IF missing", ["CHANGEPOS 5 DF MIN >= 60", "CHANGEPOS 5 MF IF MIN >= 60"], (20, "IF missing")),
    ("lower-case order", ["changepos 5 DF IF MIN >= 60", "CHANGEPOS 5 MF IF MIN >= 60"],
     (20, "changepos - Unknown order")),
    ("clash before an earlier syntax error",
     ["TACTIC X IF MIN >= 1", "CHANGEPOS 5 DF IF MIN >= 60", "CHANGEPOS 5 MF IF MIN >= 60"], clash(22, 5, 21)),
    # words after the 255th character are not read here
    ("words after the cut", ["CHANGEPOS 5 DF IF SCORE = 0".ljust(256) + "MIN >= 60", "CHANGEPOS 5 MF IF SCORE = 0"],
     clash(21, 5, 20)),
]


@pytest.mark.parametrize("orders,expected", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_changepos_clashes(tmp_path, orders, expected):
    result = fx.check_sheet(tmp_path, fx.files(fx.sheet(orders=orders)))
    if expected is None:
        assert (result.stdout, result.stderr, result.status) == (fx.correct(), b"", 0)
    else:
        assert (result.stdout, result.stderr, result.status) == (failure(*expected), b"", 1)
