#!/usr/bin/python3
"""Writes a realistic league folder of N clubs for the benchmarks.

Each club gets a roster file `<code>.txt` of 25 to 35 players (some injured
or suspended) and a team sheet `<code>sht.txt` with ten to forty orders,
conditional ones among them. Most sheets are correct; a few hold one fault
each (an injured or unknown player, an illegal formation, a bad condition,
two clashing CHANGEPOS orders, a penalty taker who is not listed), and a few
clubs hand in no sheet. The same seed always gives the same folder.

    gen_league.py FOLDER N [--seed S]
"""
import argparse
import itertools
import random
import string
from pathlib import Path

LEAGUE_DAT = """\
# League settings of the benchmark league.
Prompt_To_Finish = 0

Min_DF = 3
Max_DF = 5
Min_MF = 2
Max_MF = 6
Min_FW = 1
Max_FW = 3
Max_DM = 2
Max_AM = 2

Tactic_7 = 1
Aggression = 1
Positions = 1
Bench_Size = 5

Fitness = 1
Conceded_Sub_Apps = 0
Minutes = 1

Abbrevations:
GK = Goalkeeper
DF = Defender
DM = Defensive_midfielder
MF = Midfielder
AM = Attacking_midfielder
FW = Forward
"""

HEADER = ("Name        Age Nat Prs St Tk Ps Sh Sm Ag KAb TAb PAb SAb Gam Sav Ktk Kps "
          "Sht Gls Ass  DP Inj Sus Fit")
RULE = "-" * 102

# Roster letters of each sheet position.
ROSTER_LETTER = {"GK": "G", "DF": "D", "MF": "M", "FW": "F"}
SYLLABLES = ["ash", "bar", "cal", "dun", "el", "far", "gor", "hal", "ing", "jer", "kel",
             "lam", "mor", "nor", "ob", "pen", "quin", "ros", "sel", "tar", "ul", "ven",
             "wil", "yar", "zel", "by", "den", "ford", "ley", "ton", "well", "wick"]

# How often each fault appears among the sheets (the rest are correct), and
# how many clubs hand in no sheet.
FAULTS = ["injured", "unknown", "formation", "condition", "clash", "pk"]
FAULT_SHARE = 0.04
MISSING_SHARE = 0.01

# Starting eleven and bench, by position: 4-4-2 with one DM, as most clubs play.
START = ["GK", "DF", "DF", "DF", "DF", "DM", "MF", "MF", "MF", "FW", "FW"]
BENCH = ["GK", "DF", "MF", "MF", "FW"]
TACTICS = "ADCNLPE"
# Fit players a sheet needs of each roster letter.
NEEDED = {"G": 2, "D": 5, "M": 6, "F": 3}


def club_codes(count):
    """Distinct three-letter club codes, in lower case."""
    letters = string.ascii_lowercase
    codes = ["".join(c) for c in itertools.product(letters, repeat=3)]
    if count > len(codes):
        raise SystemExit("at most %d clubs" % len(codes))
    return codes[:count]


def player_name(rng, taken):
    while True:
        name = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3))).capitalize()
        if name not in taken and len(name) <= 20:
            taken.add(name)
            return name


def make_roster(rng):
    """Players as (name, letter, injured, suspended); enough of each position
    that a full sheet of fit players can always be picked."""
    size = rng.randint(25, 35)
    letters = ["G"] * 3 + ["D"] * 8 + ["M"] * 8 + ["F"] * 5
    letters += [rng.choice("DMF") for _ in range(size - len(letters))]
    rng.shuffle(letters)
    taken = set()
    players = []
    seen = {}
    for letter in letters:
        # The first players of each position stay fit, so a sheet can be filled.
        seen[letter] = seen.get(letter, 0) + 1
        spare = seen[letter] > NEEDED[letter]
        injured = rng.randint(1, 4) if spare and rng.random() < 0.08 else 0
        suspended = rng.randint(1, 2) if spare and not injured and rng.random() < 0.05 else 0
        players.append((player_name(rng, taken), letter, injured, suspended))
    return players


def roster_text(rng, players):
    lines = [HEADER, RULE]
    for name, letter, injured, suspended in players:
        skills = [rng.randint(1, 18) for _ in range(4)]
        if letter == "G":
            skills[0] = rng.randint(14, 19)
        values = ([rng.randint(17, 35), "eng", letter] + skills +
                  [rng.randint(10, 30), rng.randint(10, 40)] +
                  [rng.randint(100, 900) for _ in range(4)] +
                  [rng.randint(0, 12), rng.randint(0, 30)] +
                  [rng.randint(0, 30) for _ in range(4)] +
                  [rng.randint(0, 4), rng.randint(0, 8)] +
                  [injured, suspended, rng.randint(80, 100)])
        lines.append("%-12s %3s %3s %3s" % (name, values[0], values[1], values[2]) +
                     "".join(" %2s" % v if i < 6 else " %3s" % v
                             for i, v in enumerate(values[3:])))
    return "\n".join(lines) + "\n"


def pick_players(rng, players):
    """Sheet lines (position, name) of fit players for START then BENCH."""
    fit = [p for p in players if not p[2] and not p[3]]
    rng.shuffle(fit)
    chosen = []
    for position in START + BENCH:
        letter = "M" if position == "DM" else ROSTER_LETTER[position]
        for player in fit:
            if player[1] == letter and player[0] not in (n for _, n in chosen):
                chosen.append((position, player[0]))
                break
        else:
            raise RuntimeError("roster too short for a sheet")
    return chosen


def condition(rng):
    """A chain of one to three conditions that the checker accepts."""
    parts = []
    for kind in rng.sample(["MIN", "SCORE", "SHOTS", "RED", "YELLOW", "INJURED"],
                           rng.randint(1, 3)):
        if kind == "MIN":
            parts.append("MIN %s %d" % (rng.choice([">=", "<=", "=>"]), rng.randint(10, 85)))
        elif kind == "SCORE":
            parts.append("SCORE %s %d" % (rng.choice([">=", "<=", "="]), rng.randint(-2, 2)))
        elif kind == "SHOTS":
            parts.append("SHOTS %s %d" % (rng.choice([">=", "<="]), rng.randint(2, 15)))
        elif kind == "RED":
            parts.append("RED %s" % rng.choice(["OFW", "OMF", "ODF", str(rng.randint(2, 11))]))
        elif kind == "YELLOW":
            parts.append("YELLOW %d" % rng.randint(1, 11))
        else:
            parts.append("INJURED %d" % rng.randint(1, 11))
    return " ".join(parts)


def orders(rng, sheet):
    """Ten to forty orders: like-for-like substitutions (each player at
    most once), a few position changes that keep the formation legal, and
    tactic and aggression changes."""
    count = rng.randint(10, 40)
    result = []
    outs = rng.sample(range(2, 12), 3)
    ins = rng.sample(range(13, 17), 3)
    for out, into in zip(outs, ins):
        position = sheet[out - 1][0]
        if sheet[into - 1][0] == ("MF" if position == "DM" else position):
            result.append("SUB %d %d %s IF MIN >= %d" % (out, into, position,
                                                          rng.randint(46, 85)))
    midfield = [n for n in (7, 8, 9) if n not in outs]
    if midfield:
        result.append("CHANGEPOS %d AM IF %s" % (rng.choice(midfield), condition(rng)))
    result.append("AGG %d" % rng.randint(3, 12))
    while len(result) < count:
        if rng.random() < 0.6:
            result.append("TACTIC %s IF %s" % (rng.choice(TACTICS), condition(rng)))
        else:
            result.append("CHANGEAGG %d IF %s" % (rng.randint(1, 20), condition(rng)))
    rng.shuffle(result)
    return result[:count]


def sheet_text(rng, code, players, fault):
    sheet = pick_players(rng, players)
    order_lines = orders(rng, sheet)
    pk = sheet[rng.randint(6, 10)][1]
    if fault == "injured":
        hurt = [p for p in players if p[2] or p[3]]
        if hurt:
            slot = rng.randint(1, 15)
            sheet[slot] = (sheet[slot][0], hurt[0][0])
        else:
            fault = "unknown"
    if fault == "unknown":
        sheet[rng.randint(1, 15)] = ("MF", "Nobodyknown")
    elif fault == "formation":
        sheet[9] = ("DF", sheet[9][1])
        sheet[10] = ("DF", sheet[10][1])
    elif fault == "condition":
        order_lines[rng.randrange(len(order_lines))] = "TACTIC D IF MINUTE >= 70"
    elif fault == "clash":
        order_lines += ["CHANGEPOS 8 DF IF MIN >= 60", "CHANGEPOS 8 FW IF MIN >= 70"]
    elif fault == "pk":
        pk = "Someoneelse"
    lines = [code, rng.choice("ADCNLP")]
    lines += ["%s %s" % entry for entry in sheet]
    lines += ["PK: %s" % pk, ""]
    lines += order_lines
    return "\n".join(lines) + "\n"


def generate(folder, clubs, seed=1):
    """Writes the league into folder; returns (sheets, faulty, missing)."""
    rng = random.Random(seed)
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "league.dat").write_text(LEAGUE_DAT)
    sheets = faulty = missing = 0
    for code in club_codes(clubs):
        players = make_roster(rng)
        (folder / (code + ".txt")).write_text(roster_text(rng, players))
        if clubs > 1 and rng.random() < MISSING_SHARE:
            missing += 1
            continue
        fault = rng.choice(FAULTS) if rng.random() < FAULT_SHARE else None
        (folder / (code + "sht.txt")).write_text(sheet_text(rng, code, players, fault))
        sheets += 1
        faulty += fault is not None
    return sheets, faulty, missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("clubs", type=int)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    sheets, faulty, missing = generate(args.folder, args.clubs, args.seed)
    print("%d clubs: %d sheets (%d faulty), %d without a sheet"
          % (args.clubs, sheets, faulty, missing))


if __name__ == "__main__":
    main()
