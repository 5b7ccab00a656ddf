"""Order syntax check and order parser: whole sheets, exact output.

The default sheet's order section starts on line 20 (roster name, tactic,
16 player lines, PK line).
"""
import pytest

import checker_fixtures as fx
import harness

FIRST = 20


def failure(line, reason):
    return harness.console(f"\nError in conditionals (line {line})!!\nReason: {reason}")


def sub(chain):
    return "SUB 5 12 MF IF " + chain


# (id, order lines, league.dat overrides, (line, reason) or None for a correct sheet)
CASES = [
    # order kinds and operands
    ("lower-case order word", ["sub 5 12 MF IF MIN >= 60"], {}, (20, "sub - Unknown order")),
    ("AGG with Aggression off", ["AGG 5"], {"Aggression": "0"}, (20, "AGG - Unknown order")),
    ("AGG with Aggression on, rest unread", ["AGG 5 IF whatever", "AGG 20x"], {}, None),
    ("AGG 0", ["AGG 0"], {}, (20, "Illegal aggression specified")),
    ("AGG 21", ["AGG 21"], {}, (20, "Illegal aggression specified")),
    ("CHANGEAGG 21", ["CHANGEAGG 21 IF MIN >= 1"], {}, (20, "Illegal aggression specified")),
    ("CHANGEAGG passes", ["CHANGEAGG 5 IF SCORE <= -1"], {}, None),
    ("CHANGEAGG without IF", ["CHANGEAGG 5"], {}, (20, "IF missing")),
    ("SUB short of operands", ["SUB 5 12"], {}, (20, "Order does not contain enough information")),
    ("SUB outgoing 0", ["SUB 0 12 MF IF MIN >= 60"], {},
     (20, "Illegal number/position of player coming out")),
    ("SUB outgoing 17 with 16 listed", ["SUB 17 12 MF IF MIN >= 60"], {},
     (20, "Illegal number/position of player coming out")),
    ("SUB incoming by position", ["SUB 5 GK DF IF RED OGK"], {},
     (20, "Illegal number of player coming in")),
    ("SUB outgoing by position", ["SUB GK 12 GK IF RED OGK"], {}, None),
    ("SUB new position", ["SUB 5 12 XX IF MIN >= 60"], {}, (20, "Illegal player position")),
    ("TACTIC X with nothing after", ["TACTIC X"], {}, (20, "Illegal tactic")),
    ("TACTIC E with Tactic_7 on", ["TACTIC E IF MIN >= 60"], {}, None),
    ("TACTIC E with Tactic_7 off", ["TACTIC E IF MIN >= 60"], {"Tactic_7": "0"}, (20, "Illegal tactic")),
    ("CHANGEPOS 40", ["CHANGEPOS 40"], {}, (20, "Illegal number of player")),
    ("CHANGEPOS 4", ["CHANGEPOS 4"], {}, (20, "Order does not contain enough information")),
    ("CHANGEPOS new position", ["CHANGEPOS 4 XX IF MIN >= 1"], {}, (20, "Illegal player position")),
    # IF
    ("SUB with nothing after", ["SUB 5 12 MF"], {}, (20, "IF missing")),
    ("lower-case if", ["SUB 5 12 MF if MIN >= 60"], {}, (20, "IF missing")),
    ("further operand", ["SUB 5 12 MF DF IF MIN >= 60"], {}, (20, "IF missing")),
    ("nothing after IF", [sub("")], {}, (20, "Condition type missing after IF")),
    ("AND between conditions", [sub("MIN >= 10 AND SCORE = 0")], {}, (20, "Condition type missing after IF")),
    # MIN, SCORE, SHOTS
    ("MIN > sign", [sub("MIN > 60")], {}, (20, "Sign missing after MIN")),
    ("MIN at end", [sub("MIN")], {}, (20, "Sign missing after MIN")),
    ("SCORE without sign", [sub("SCORE 1")], {}, (20, "Sign missing after SCORE")),
    ("SHOTS < sign", [sub("SHOTS < 3")], {}, (20, "Sign missing after SHOTS")),
    ("MIN sign at end", [sub("MIN >=")], {}, (20, "Minute missing after sign")),
    ("SCORE sign at end", [sub("SCORE =")], {}, (20, "Score missing after sign")),
    ("SHOTS sign at end", [sub("SHOTS <=")], {}, (20, "Shots missing after sign")),
    ("minute with letter O", [sub("MIN >= 6O")], {}, (20, "Illegal minute value")),
    ("score of a lone sign", [sub("SCORE >= +")], {}, (20, "Illegal score value")),
    ("shots with a suffix", [sub("SHOTS >= 5x")], {}, (20, "Illegal shots value")),
    ("reversed signs and repeats", [sub("MIN => 10 MIN =< 80 SCORE = 0 SHOTS >= +5")], {}, None),
    ("MIN = 150 accepted", [sub("MIN = 150")], {}, None),
    # RED, YELLOW, INJURED
    ("RED at end", [sub("RED")], {}, (20, "Player number or position missing after RED command")),
    ("YELLOW at end", [sub("YELLOW")], {}, (20, "Player number or position missing after YELLOW command")),
    ("RED 23", [sub("RED 23")], {}, (20, "Illegal player number or position after RED command")),
    ("YELLOW XX", [sub("YELLOW XX")], {}, (20, "Illegal player number or position after YELLOW command")),
    ("RED references that pass", [sub("RED +3 YELLOW 3rd RED GK YELLOW OPL")], {}, None),
    ("RED ODM with Positions off", [sub("RED ODM")], {"Positions": "0"},
     (20, "Illegal player number or position after RED command")),
    ("INJURED XX", [sub("INJURED XX")], {}, (20, "Illegal player number or position after INJURED command")),
    ("INJURED at end", [sub("INJURED")], {}, None),
    ("INJURED before a keyword", [sub("INJURED MIN >= 30"), "TACTIC A IF INJURED INJURED 4"], {}, None),
    # the parser's own failures
    ("MIN >= 30 MIN <= 20", [sub("MIN >= 30 MIN <= 20")], {}, (20, "Impossible MIN condition")),
    ("impossible SCORE", [sub("SCORE >= 21")], {}, (20, "Impossible SCORE condition")),
    ("impossible SHOTS", [sub("SHOTS <= 10"), sub("SHOTS <= -1")], {},
     (21, "Impossible SHOTS condition")),
    ("MIN beyond 32 bits", [sub("MIN >= 99999999999")], {}, (20, "Impossible MIN condition")),
    # a vertical tab separates words for the parser only
    ("vertical tab hides a bare MIN", [sub("INJURED 5\vMIN")], {}, (20, "Illegal MIN condition")),
    ("vertical tab hides a word", [sub("RED 5\vXX")], {}, (20, "Condition type missing after IF")),
    # the first 255 characters only
    ("cut mid-sign", [sub("MIN").ljust(254) + ">= 60"], {}, (20, "Sign missing after MIN")),
    ("condition after the cut", [sub("MIN >= 10").ljust(256) + "MIN >= 130"], {}, (20, "Impossible MIN condition")),
    ("SCORE after the cut", [sub("MIN >= 10").ljust(256) + "SCORE > 1"], {}, (20, "Illegal SCORE condition")),
    ("SHOTS after the cut", [sub("MIN >= 10").ljust(256) + "SHOTS = x"], {}, (20, "Illegal SHOTS condition")),
    ("unknown order after the cut", [" " * 255 + "NONSENSE"], {}, None),
    # blank lines and several orders
    ("blank lines only", ["", "  \t ", "\t\r"], {}, None),
    ("the earlier of two faults", ["", "TACTIC A IF MIN >= 1", "TACTIC Z", "SUB 5 12 MF"], {},
     (22, "Illegal tactic")),
]


@pytest.mark.parametrize("orders,league,expected", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_order_lines(tmp_path, orders, league, expected):
    files = fx.files(fx.sheet(orders=orders), **{"league.dat": fx.league_dat(**league)})
    result = fx.check_sheet(tmp_path, files)
    if expected is None:
        assert (result.stdout, result.stderr, result.status) == (fx.correct(), b"", 0)
    else:
        assert (result.stdout, result.stderr, result.status) == (failure(*expected), b"", 1)


def test_line_numbers_count_every_physical_line(tmp_path):
    # One blank line at the top, two among the players, one in the orders.
    text = "\n" + fx.sheet(orders=["", "SUB 5 12 MF IF MIN >= 60", "SUB 5 12 MF"])
    text = text.replace("DF Abbott\n", "DF Abbott\n\n  \t\n")
    result = fx.check_sheet(tmp_path, fx.files(text))
    assert (result.stdout, result.status) == (failure(FIRST + 1 + 2 + 2, "IF missing"), 1)


def test_crlf_line_ends(tmp_path):
    text = fx.sheet(orders=["SUB 5 12 MF IF MIN >= 60", "CHANGEAGG 5 IF INJURED"], eol="\r\n")
    result = fx.check_sheet(tmp_path, fx.files(text))
    assert (result.stdout, result.status) == (fx.correct(), 0)
