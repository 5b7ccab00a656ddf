"""Substitution simulation: whole sheets, exact output (orders start on line 20).

Default line-up: 1 GK, 2-5 DF, 6-9 MF, 10-11 FW; bench 12 GK, 13 DF, 14 MF,
15 FW, 16 MF. Most rows lower Max_FW to 2, so one more FW is illegal.
"""
import pytest

import checker_fixtures as fx
import harness

TIGHT = {"Max_FW": "2"}
NO_LIMITS = {k: None for k in ("Min_DF", "Max_DF", "Min_MF", "Max_MF", "Min_FW", "Max_FW", "Max_DM", "Max_AM")}
TEN_DF = [fx.STARTERS[0]] + [("DF", name) for _, name in fx.STARTERS[1:]] + fx.BENCH
TWO_DM = fx.STARTERS[:5] + [("DM", "Ellis"), ("DM", "Foster")] + fx.STARTERS[7:] + fx.BENCH


def illegal(line):
    return harness.console(f"\nError in conditionals (line {line})!!\nReason: SUB creates an illegal formation")


# (id, order lines, league.dat overrides, players or None, failing line or None)
CASES = [
    ("SUB alone", ["SUB 6 15 FW IF MIN >= 70"], TIGHT, None, 20),
    ("SUB within the limits", ["SUB 6 15 FW IF MIN >= 70"], {}, None, None),
    ("CHANGEPOS whose range holds the SUB's", ["CHANGEPOS 5 FW IF MIN >= 60", "SUB 8 15 FW IF MIN >= 70"], {},
     None, 21),
    ("CHANGEPOS with a narrower range", ["CHANGEPOS 5 FW IF MIN >= 60", "SUB 8 15 FW IF MIN >= 50"], {},
     None, None),
    ("SUB without MIN", ["CHANGEPOS 5 FW IF MIN >= 60", "SUB 8 15 FW IF SCORE = 0"], {}, None, None),
    ("CHANGEPOS after the SUB", ["SUB 8 15 FW IF MIN >= 70", "CHANGEPOS 5 FW IF MIN >= 60"], {}, None, None),
    ("RED SUB never simulated", ["SUB 6 15 FW IF MIN >= 70 RED 3"], TIGHT, None, None),
    ("INJURED SUB never simulated", ["SUB 6 15 FW IF INJURED"], TIGHT, None, None),
    ("RED SUB never a prior", ["SUB 6 15 FW IF RED 3", "SUB 7 14 MF IF RED 3 MIN >= 1", "SUB 7 14 MF IF MIN >= 1"],
     TIGHT, None, None),
    ("YELLOW SUB is a target", ["SUB 6 15 FW IF YELLOW 3"], TIGHT, None, 20),
    ("YELLOW prior with the same text", ["CHANGEPOS 6 FW IF YELLOW 3", "SUB 7 14 MF IF YELLOW 3"], TIGHT, None, 21),
    ("YELLOW prior with another text", ["CHANGEPOS 6 FW IF YELLOW 3", "SUB 7 14 MF IF YELLOW 03"], TIGHT, None,
     None),
    # SUB MF takes off player 2, an MF since the CHANGEPOS, so SUB 2 changes nothing
    ("outgoing by position after a CHANGEPOS",
     ["CHANGEPOS 2 MF IF MIN >= 10", "SUB MF 14 MF IF MIN >= 20", "SUB 2 15 FW IF MIN >= 30"], TIGHT, None, None),
    ("outgoing by sheet position", ["SUB MF 14 MF IF MIN >= 20", "SUB 2 15 FW IF MIN >= 30"], TIGHT, None, 21),
    ("a player off comes back on", ["SUB 10 14 MF IF MIN >= 10", "SUB 6 10 FW IF MIN >= 20",
                                    "SUB 7 15 FW IF MIN >= 30"], TIGHT, None, 22),
    ("GK for an outfield player and a second GK", ["SUB 1 13 DF IF MIN >= 10", "SUB 6 12 GK IF MIN >= 20"],
     {}, None, None),
    ("GK and ten DF, then an eleventh", ["SUB 1 12 DF IF MIN >= 80"], NO_LIMITS, TEN_DF, 20),
    ("GK and ten DF, GK for GK", ["SUB 1 12 GK IF MIN >= 80"], NO_LIMITS, TEN_DF, None),
    ("a third DM", ["SUB 8 14 DM IF MIN >= 60"], {}, TWO_DM, 20),
    ("midfield below its minimum", ["SUB 8 13 DF IF MIN >= 60", "SUB 9 15 FW IF MIN >= 70"], {}, TWO_DM, 21),
    ("CHANGEPOS reported at the next SUB that changes nothing",
     ["CHANGEPOS 6 FW IF MIN >= 10", "SUB 12 13 DF IF MIN >= 20"], TIGHT, None, 21),
    ("CHANGEPOS no SUB implies", ["CHANGEPOS 6 FW IF MIN >= 30", "SUB 12 13 DF IF MIN >= 20"], TIGHT, None, None),
    ("outgoing word 5x", ["CHANGEPOS 6 FW IF MIN >= 10", "SUB 5x 13 DF IF MIN >= 20"], TIGHT, None, 21),
    ("orders without SUB", ["TACTIC A IF MIN >= 1", "CHANGEAGG 3 IF SCORE = 0", "AGG 4"], TIGHT, None, None),
]


@pytest.mark.parametrize("orders,league,lineup,line", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_substitution_simulation(tmp_path, orders, league, lineup, line):
    files = fx.files(fx.sheet(players=lineup, orders=orders), **{"league.dat": fx.league_dat(**league)})
    result = fx.check_sheet(tmp_path, files)
    if line is None:
        assert (result.stdout, result.stderr, result.status) == (fx.correct(), b"", 0)
    else:
        assert (result.stdout, result.stderr, result.status) == (illegal(line), b"", 1)
