"""Fixture files for marlisk's end-to-end tables, and one call that runs it.

API (import checker_fixtures as fx):

  fx.LEAGUE_DAT            default league.dat text: Prompt_To_Finish 0,
                           Min_DF 3 Max_DF 5, Min_MF 3 Max_MF 5, Min_FW 1
                           Max_FW 3, Max_DM 2, Max_AM 2, Tactic_7 1,
                           Aggression 1, Positions 1, Bench_Size 5.
  fx.league_dat(**keys)    that text with keys replaced or added; a value
                           None drops the key's line. E.g. league_dat(Max_DF=4).
  fx.ROSTER_FILE           "ars.txt", the default roster file name;
                           fx.ROSTER_NAME "ars" is the sheet's first word.
  fx.ROSTER                default roster text: header (Name Age Nat Prs St Tk
                           Ps Sh Sm Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Gls
                           Ass DP Inj Sus Fit; Prs and Sm are columns the
                           reader ignores), a dash line, 26 players.
  fx.roster_text(rows=None, columns=None)
                           builds a roster text from rows (dicts column ->
                           value; missing columns are 0, Nat "eng").
  fx.ROSTER_ROWS           the rows of fx.ROSTER.
  fx.STARTERS, fx.BENCH    the default sheet's players as (position, name):
                           numbers 1-11 and 12-16.
                             1 GK Ward    2 DF Abbott  3 DF Baines  4 DF Carver
                             5 DF Dunne   6 MF Ellis   7 MF Foster  8 MF Grant
                             9 MF Hughes 10 FW Irwin  11 FW Jarvis
                            12 GK Kemp   13 DF Lowe   14 MF Moss   15 FW Nolan
                            16 MF Owens
  fx.RESERVES              fit roster players not on the default sheet,
                           (position, name), enough for a bench of 11.
  fx.INJURED = "Quinn", fx.SUSPENDED = "Reid", fx.INJURED_AND_SUSPENDED =
                           "Stone" (all in the roster, none on the sheet).
  fx.players(bench=5)      STARTERS + a bench of that size (BENCH, then RESERVES).
  fx.sheet(roster=ROSTER_NAME, tactic="N", players=None, pk="PK: Jarvis",
           orders=(), eol="\n")
                           a correct sheet text: roster name, tactic, one
                           "POS Name" line a player (default fx.players()),
                           the pk line, then each order line. Any part may
                           be swapped; pk=None leaves the line out.
  fx.files(sheet_text=None, **more)
                           {"league.dat", "ars.txt", "sheet.txt"} with the
                           defaults, sheet.txt = sheet_text or fx.sheet();
                           more entries (name=text) are added or replace.
  fx.check_sheet(tmp_path, files, args=("sheet.txt",), env=None, stdin=None)
                           writes files into tmp_path, runs the built marlisk
                           there with args (standard input /dev/null unless
                           given) and returns harness.Result.
  fx.correct(path="sheet.txt")
                           expected stdout bytes of a correct sheet.
  fx.BATCH_DONE            marlisk's console output of a finished batch run.
  fx.run_batch(folder, files)
                           makes folder, writes files into it and runs the
                           built marlisk there with no argument (batch mode).
  fx.check_one_sheet_batch(tmp_path, files, results)
                           runs batch mode in tmp_path/Cup over files beside
                           league.dat and abc.txt (fx.ROSTER) and asserts
                           the run ended well and that 1errors.txt holds one
                           sheet whose result lines are `results`.
  fx.check_batch_refuses_league_dat(tmp_path, league_dat, console)
                           batch mode with that league.dat ends as with a
                           missing one: `console` on standard output, status
                           1, an earlier 1errors.txt left as it was.
"""
import harness

LEAGUE_KEYS = [
    ("Prompt_To_Finish", "0"),
    ("Min_DF", "3"),
    ("Max_DF", "5"),
    ("Min_MF", "3"),
    ("Max_MF", "5"),
    ("Min_FW", "1"),
    ("Max_FW", "3"),
    ("Max_DM", "2"),
    ("Max_AM", "2"),
    ("Tactic_7", "1"),
    ("Aggression", "1"),
    ("Positions", "1"),
    ("Bench_Size", "5"),
]


def league_dat(**keys):
    """Default league.dat with keys replaced/added (value None drops the line)."""
    pairs = dict(LEAGUE_KEYS)
    pairs.update(keys)
    lines = ["# League settings"]
    lines += [f"{k} = {v}" for k, v in pairs.items() if v is not None]
    return "\n".join(lines) + "\n"


LEAGUE_DAT = league_dat()

ROSTER_NAME = "ars"
ROSTER_FILE = ROSTER_NAME + ".txt"
COLUMNS = ["Name", "Age", "Nat", "Prs", "St", "Tk", "Ps", "Sh", "Sm", "Ag",
           "KAb", "TAb", "PAb", "SAb", "Gam", "Sav", "Ktk", "Kps", "Sht",
           "Gls", "Ass", "DP", "Inj", "Sus", "Fit"]

STARTERS = [("GK", "Ward"), ("DF", "Abbott"), ("DF", "Baines"), ("DF", "Carver"),
            ("DF", "Dunne"), ("MF", "Ellis"), ("MF", "Foster"), ("MF", "Grant"),
            ("MF", "Hughes"), ("FW", "Irwin"), ("FW", "Jarvis")]
BENCH = [("GK", "Kemp"), ("DF", "Lowe"), ("MF", "Moss"), ("FW", "Nolan"), ("MF", "Owens")]
RESERVES = [("DF", "Pike"), ("MF", "Todd"), ("GK", "Usher"), ("FW", "Vance"),
            ("MF", "Wood"), ("DF", "Young"), ("FW", "Zane")]
INJURED = "Quinn"
SUSPENDED = "Reid"
INJURED_AND_SUSPENDED = "Stone"

_SKILLS = {"GK": (16, 4, 5, 4), "DF": (1, 15, 8, 5), "MF": (1, 8, 15, 7), "FW": (1, 5, 8, 15)}


def _row(position, name, age, inj=0, sus=0):
    st, tk, ps, sh = _SKILLS[position]
    return {"Name": name, "Age": age, "Nat": "eng", "Prs": position[0], "St": st,
            "Tk": tk, "Ps": ps, "Sh": sh, "Sm": 20, "Ag": 20, "KAb": 300,
            "TAb": 300, "PAb": 300, "SAb": 300, "Gam": 5, "Inj": inj, "Sus": sus,
            "Fit": 100}


ROSTER_ROWS = (
    [_row(p, n, 20 + i % 12) for i, (p, n) in enumerate(STARTERS + BENCH + RESERVES)]
    + [_row("MF", INJURED, 27, inj=3), _row("FW", SUSPENDED, 24, sus=1),
       _row("DF", INJURED_AND_SUSPENDED, 30, inj=1, sus=2)]
)


def roster_text(rows=None, columns=None):
    """Roster file text: header, dash line, one row a player (missing values 0)."""
    rows = ROSTER_ROWS if rows is None else rows
    columns = COLUMNS if columns is None else columns
    lines = [" ".join(f"{c:<12}" if c == "Name" else f"{c:>3}" for c in columns).rstrip(),
             "-" * 100]
    for row in rows:
        lines.append(" ".join(
            f"{row.get(c, ''):<12}" if c == "Name" else f"{row.get(c, 'eng' if c == 'Nat' else 0):>3}"
            for c in columns).rstrip())
    return "\n".join(lines) + "\n"


ROSTER = roster_text()


def players(bench=5):
    """STARTERS plus a bench of `bench` players (BENCH first, then RESERVES)."""
    return STARTERS + (BENCH + RESERVES)[:bench]


def sheet(roster=ROSTER_NAME, tactic="N", players=None, pk="PK: Jarvis", orders=(), eol="\n"):
    """A sheet text; each part may be swapped, pk=None leaves the PK line out."""
    lineup = globals()["players"]() if players is None else players
    lines = [roster, tactic] + [f"{pos} {name}" for pos, name in lineup]
    if pk is not None:
        lines.append(pk)
    lines += list(orders)
    return eol.join(lines) + eol


def files(sheet_text=None, **more):
    """Default league folder with sheet.txt; more={name: text} adds or replaces."""
    result = {"league.dat": LEAGUE_DAT, ROSTER_FILE: ROSTER,
              "sheet.txt": sheet() if sheet_text is None else sheet_text}
    result.update(more)
    return result


def check_sheet(tmp_path, files, args=("sheet.txt",), env=None, stdin=None):
    """Write files into tmp_path and run marlisk there; returns harness.Result."""
    harness.write_files(tmp_path, files)
    return harness.run(harness.program("marlisk"), args, cwd=tmp_path, env=env, stdin=stdin)


def correct(path="sheet.txt"):
    """Expected stdout of a correct sheet."""
    return harness.console(f"The teamsheet {path} is correct\n")


BATCH_DONE = harness.console("Batch check complete. Output written to 1errors.txt\n")


def run_batch(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    harness.write_files(folder, files)
    return harness.run(harness.program("marlisk"), cwd=folder)


def check_one_sheet_batch(tmp_path, files, results):
    folder = tmp_path / "Cup"
    result = run_batch(folder, {"league.dat": LEAGUE_DAT, "abc.txt": ROSTER, **files})
    assert (result.stdout, result.stderr, result.status) == (BATCH_DONE, b"", 0)
    eol = "\r\n" if harness.WINDOWS else "\n"
    lines = ["NUMBER OF SHEETS", "1", "--- CHECK RESULTS ---"] + results
    assert (folder / "1errors.txt").read_bytes() == eol.join(lines).encode("utf-8")


def check_batch_refuses_league_dat(tmp_path, league_dat, console):
    earlier = b"earlier summary\n"
    folder = tmp_path / "Cup"
    result = run_batch(folder, {"league.dat": league_dat, "abc.txt": ROSTER,
                                "abcsht.txt": sheet("abc"), "1errors.txt": earlier})
    assert result.stdout == harness.console(console)
    assert (result.stderr, result.status) == (b"", 1)
    assert (folder / "1errors.txt").read_bytes() == earlier
