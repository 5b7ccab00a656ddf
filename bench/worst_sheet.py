#!/usr/bin/python3
"""The costliest team sheet that marlisk still checks, and sheets it refuses.

marlisk refuses a sheet larger than 64 KiB. Below that bound the order
section costs most: each conditional SUB is replayed from the kick-off line-up
together with every earlier order that its condition implies, so N SUB orders
under one condition make N(N+1)/2 replays, each followed by a formation check.
The outgoing player is named by a position that nobody on the pitch holds
(SK), so each replay also searches the whole line-up, and changes nothing, so
the sheet stays correct to its last line. The sheet uses the example league's
settings and Arsenal's roster and players.

    worst_sheet.py FOLDER [--bytes N]
"""
import argparse
import shutil
from pathlib import Path

HERE = Path(__file__).resolve().parent
EXAMPLE = HERE.parent / "examples" / "league"

SHEET_BOUND = 64 * 1024  # marlisk's bound on a sheet's size, in bytes
COSTLIEST_ORDER = "SUB SK 9 GK IF MIN = 1"
ROSTER = "ars.txt"
HEAD_LINES = 19  # roster name, tactic, 16 players, penalty taker


def write_league(folder):
    """league.dat and the roster that the sheets name."""
    folder.mkdir(parents=True, exist_ok=True)
    for name in ("league.dat", ROSTER):
        shutil.copy2(EXAMPLE / name, folder / name)


def worst_sheet_text(size=SHEET_BOUND):
    """Exactly size bytes: Arsenal's example sheet up to its penalty taker,
    then as many copies of the costliest order as fit, then blank lines.
    Gives (text, number of orders)."""
    head = "".join((EXAMPLE / "arssht.txt").read_text().splitlines(True)[:HEAD_LINES])
    order = COSTLIEST_ORDER + "\n"
    count = (size - len(head)) // len(order)
    if count < 1:
        raise ValueError("a sheet of %d bytes holds no order" % size)
    text = head + order * count
    return text + "\n" * (size - len(text)), count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--bytes", type=int, default=SHEET_BOUND)
    args = parser.parse_args()
    write_league(args.folder)
    text, count = worst_sheet_text(args.bytes)
    (args.folder / "worstsht.txt").write_text(text)
    print("%s: %d bytes, %d orders" % (args.folder / "worstsht.txt", len(text), count))


if __name__ == "__main__":
    main()
