"""marlisk on one team sheet: every message and exit status up to the
penalty-taker line, as a table of cases (files, arguments, environment,
expected standard output and status)."""
from dataclasses import dataclass, field

import pytest

import checker_fixtures as fx
import harness

FILES = fx.files()
POOL = [name for _, name in fx.STARTERS[1:] + fx.BENCH + fx.RESERVES]


@dataclass
class Case:
    id: str
    files: dict
    out: str
    status: int = 1
    args: tuple = ("sheet.txt",)
    env: dict = field(default_factory=dict)
    skip_windows: bool = False


def with_sheet(text, **more):
    return fx.files(text, **more)


def sheet_of(**parts):
    return with_sheet(fx.sheet(**parts))


def replace_player(number, position=None, name=None, lineup=None):
    """The default lineup with sheet number `number` changed."""
    lineup = list(lineup or fx.players())
    old_position, old_name = lineup[number - 1]
    lineup[number - 1] = (position or old_position, name or old_name)
    return lineup


def formation(df, mf, fw, dm=0, am=0, bench=5):
    """GK Ward, then the outfield positions in that order, then a bench."""
    positions = ["DF"] * df + ["MF"] * mf + ["DM"] * dm + ["AM"] * am + ["FW"] * fw
    starters = [("GK", "Ward")] + list(zip(positions, POOL))
    bench_players = [("MF", name) for name in POOL[len(positions):len(positions) + bench]]
    return starters + bench_players


ILLEGAL_FORMATION = "\nError in formation!!\nReason:  Illegal formation specified\n"
CORRECT = "The teamsheet sheet.txt is correct\n"


def formation_case(id, lineup, ok, **league):
    return Case(id, with_sheet(fx.sheet(players=lineup), **{"league.dat": fx.league_dat(**league)}),
                CORRECT if ok else ILLEGAL_FORMATION, 0 if ok else 1)


def roster_rows(*changes):
    """Default roster rows with (name, column, value) changes."""
    rows = [dict(row) for row in fx.ROSTER_ROWS]
    for name, column, value in changes:
        next(row for row in rows if row["Name"] == name)[column] = value
    return rows


def league_with(*lines):
    return fx.LEAGUE_DAT + "".join(line + "\n" for line in lines)


LONG_NAME = "Abcdefghijklmnopqrstuvwxyz"[:27] + "X"  # 27 characters
SIXTY_PLAYERS = [dict(fx.ROSTER_ROWS[0], Name=f"Player{i:02d}") for i in range(1, 61)]
SHUFFLED_COLUMNS = list(reversed(fx.COLUMNS))
NINETEEN = fx.COLUMNS[:17] + ["Inj", "Sus"]

CASES = [
    # Command line and files.
    Case("two arguments", {}, "Error: wrong number of arguments\n", args=("a", "b")),
    Case("three arguments", FILES, "Error: wrong number of arguments\n", args=("a", "b", "c")),
    Case("missing league.dat prompts", {"ars.txt": fx.ROSTER, "sheet.txt": fx.sheet()},
         "\nError. Failed to open league.dat\n\nPress Enter."),
    Case("missing league.dat prompts whatever the environment says",
         {"ars.txt": fx.ROSTER, "sheet.txt": fx.sheet()},
         "\nError. Failed to open league.dat\n\nPress Enter.", env={"Prompt_To_Finish": "0"}),
    Case("sheet cannot be opened", FILES, "Error: can't open teamsheet file - nosuch.txt\n",
         args=("nosuch.txt",)),
    Case("sheet is a folder", dict(FILES, **{"dir.txt/x": ""}),
         "Error: can't open teamsheet file - dir.txt\n", args=("dir.txt",)),
    Case("empty sheet", with_sheet(""), "Error: teamsheet is empty or invalid - sheet.txt\n"),
    Case("white-space sheet", with_sheet(" \n\t\r\n\n"),
         "Error: teamsheet is empty or invalid - sheet.txt\n"),
    Case("roster file missing", sheet_of(roster="che"), "Error: can't open roster file - che.txt\n"),
    Case("one word and no roster: roster first", with_sheet("che\n"),
         "Error: can't open roster file - che.txt\n"),
    Case("roster name case differs", sheet_of(roster="ARS"), CORRECT, 0),
    Case("roster case variants: lowest in byte order",
         with_sheet(fx.sheet(roster="ARS"), **{
             "aRS.txt": fx.ROSTER,
             "Ars.txt": fx.roster_text(roster_rows(("Ward", "Inj", 1)))}),
         "Error: Player Ward is injured\n", skip_windows=True),
    Case("sheet with a byte-order mark reads as without it", with_sheet("\ufeff" + fx.sheet()),
         CORRECT, 0),
    Case("sheet in another folder", {"league.dat": fx.LEAGUE_DAT, "ars.txt": fx.ROSTER,
                                     "sub/arssht.txt": fx.sheet()},
         "The teamsheet sub/arssht.txt is correct\n", 0, args=("sub/arssht.txt",)),
    Case("sheet folder's own league.dat and roster are not used",
         {"league.dat": fx.LEAGUE_DAT, "ars.txt": fx.ROSTER,
          "sub/league.dat": fx.league_dat(Bench_Size=0),
          "sub/ars.txt": fx.roster_text(roster_rows(("Ward", "Inj", 1))),
          "sub/arssht.txt": fx.sheet()},
         "The teamsheet sub/arssht.txt is correct\n", 0, args=("sub/arssht.txt",)),
    # Tactic.
    Case("tactic missing", with_sheet("ars\n"), "Error: tactic missing from teamsheet - sheet.txt\n"),
    Case("illegal tactic", sheet_of(tactic="X"), "Error: Illegal tactic specified - X\n"),
    Case("tactic in lower case", sheet_of(tactic="n"), "Error: Illegal tactic specified - n\n"),
    Case("tactic of two letters", sheet_of(tactic="AD"), "Error: Illegal tactic specified - AD\n"),
    Case("tactic T", sheet_of(tactic="T"), CORRECT, 0),
    Case("tactic E with Tactic_7", sheet_of(tactic="E"), CORRECT, 0),
    Case("tactic E without Tactic_7",
         with_sheet(fx.sheet(tactic="E"), **{"league.dat": fx.league_dat(Tactic_7=0)}),
         "Error: Illegal tactic specified - E\n"),
    # Players.
    Case("sheet ends in the player list", sheet_of(players=fx.players()[:10], pk=None),
         "Error: teamsheet ended early while reading players - sheet.txt\n"),
    Case("last player without a name", with_sheet(fx.sheet(pk=None, players=fx.players()[:15]) + "MF\n"),
         "Error: teamsheet ended early while reading players - sheet.txt\n"),
    Case("illegal position", sheet_of(players=replace_player(3, "XX")),
         "Error: Player Baines has an illegal position - XX\n"),
    Case("WB is no sheet position", sheet_of(players=replace_player(3, "WB")),
         "Error: Player Baines has an illegal position - WB\n"),
    Case("position in lower case", sheet_of(players=replace_player(14, "mf")),
         "Error: Player Moss has an illegal position - mf\n"),
    Case("DM without Positions",
         with_sheet(fx.sheet(players=replace_player(6, "DM")), **{"league.dat": fx.league_dat(Positions=0)}),
         "Error: Player Ellis has an illegal position - DM\n"),
    Case("AM with Positions", sheet_of(players=replace_player(6, "AM")), CORRECT, 0),
    Case("first player not a GK", sheet_of(players=replace_player(1, "DF")),
         "Error: The first player in a teamsheet must be a GK\n"),
    Case("first player's position illegal", sheet_of(players=replace_player(1, "ZZ")),
         "Error: Player Ward has an illegal position - ZZ\n"),
    Case("second goalkeeper in the eleven", sheet_of(players=replace_player(2, "GK")), CORRECT, 0),
    Case("injured bench player", sheet_of(players=replace_player(16, name=fx.INJURED)),
         "Error: Player Quinn is injured\n"),
    Case("suspended starter", sheet_of(players=replace_player(10, name=fx.SUSPENDED)),
         "Error: Player Reid is suspended\n"),
    Case("injured and suspended", sheet_of(players=replace_player(5, name=fx.INJURED_AND_SUSPENDED)),
         "Error: Player Stone is injured\n"),
    Case("player not in the roster", sheet_of(players=replace_player(7, name="Nobody")),
         "Error: Player Nobody wasn't found in the roster\n"),
    Case("name in other letter case", sheet_of(players=replace_player(7, name="foster")),
         "Error: Player foster wasn't found in the roster\n"),
    Case("name written as two words", sheet_of(players=replace_player(7, name="Van Persie")),
         "Error: Player Van wasn't found in the roster\n"),
    Case("name of two words found by its first: pairs shift",
         sheet_of(players=replace_player(7, name="Foster Jr")),
         "Error: Player MF has an illegal position - Jr\n"),
    Case("extra word on the tactic line", sheet_of(tactic="N extra"),
         "Error: Player GK has an illegal position - extra\n"),
    Case("roster name and tactic on one line", with_sheet(fx.sheet().replace("ars\nN\n", "ars N\n")),
         CORRECT, 0),
    Case("roster lists a name twice: first decides",
         with_sheet(fx.sheet(), **{"ars.txt": fx.roster_text(
             [dict(fx.ROSTER_ROWS[0], Inj=2)] + list(fx.ROSTER_ROWS))}),
         "Error: Player Ward is injured\n"),
    Case("Inj and Sus of zero or below", with_sheet(fx.sheet(), **{"ars.txt": fx.roster_text(
        roster_rows(("Ward", "Inj", -1), ("Abbott", "Sus", -3)))}), CORRECT, 0),
    Case("roster without Inj and Sus columns",
         with_sheet(fx.sheet(players=replace_player(2, name=fx.INJURED)), **{
             "ars.txt": fx.roster_text(columns=[c for c in fx.COLUMNS if c not in ("Inj", "Sus")])}),
         CORRECT, 0),
    Case("roster columns in another order",
         with_sheet(fx.sheet(players=replace_player(9, name=fx.SUSPENDED)),
                    **{"ars.txt": fx.roster_text(columns=SHUFFLED_COLUMNS)}),
         "Error: Player Reid is suspended\n"),
    Case("roster of header lines only", with_sheet(fx.sheet(), **{"ars.txt": fx.roster_text(rows=[])}),
         "Error: Player Ward wasn't found in the roster\n"),
    Case("roster line of 19 words is a player",
         with_sheet(fx.sheet(), **{"ars.txt": fx.roster_text(columns=NINETEEN)}), CORRECT, 0),
    Case("roster line of 18 words is skipped",
         with_sheet(fx.sheet(), **{"ars.txt": fx.roster_text(columns=NINETEEN[:18])}),
         "Error: Player Ward wasn't found in the roster\n"),
    Case("roster player 50 is read",
         with_sheet(fx.sheet(players=replace_player(16, name="Player50")),
                    **{"ars.txt": fx.roster_text(list(fx.ROSTER_ROWS) + SIXTY_PLAYERS[26:])}),
         CORRECT, 0),
    Case("roster player 51 is not read",
         with_sheet(fx.sheet(players=replace_player(16, name="Player51")),
                    **{"ars.txt": fx.roster_text(list(fx.ROSTER_ROWS) + SIXTY_PLAYERS[26:])}),
         "Error: Player Player51 wasn't found in the roster\n"),
    Case("roster name of 27 characters written in full",
         with_sheet(fx.sheet(players=replace_player(16, name=LONG_NAME)),
                    **{"ars.txt": fx.roster_text(list(fx.ROSTER_ROWS) + [dict(fx.ROSTER_ROWS[0], Name=LONG_NAME)])}),
         f"Error: Player {LONG_NAME} wasn't found in the roster\n"),
    Case("roster name of 27 characters cut to 24",
         with_sheet(fx.sheet(players=replace_player(16, name=LONG_NAME[:24])),
                    **{"ars.txt": fx.roster_text(list(fx.ROSTER_ROWS) + [dict(fx.ROSTER_ROWS[0], Name=LONG_NAME)])}),
         CORRECT, 0),
    Case("word of 60 characters is read as 49 and 11",
         {"league.dat": fx.LEAGUE_DAT, "a" * 49 + ".txt": fx.ROSTER,
          "sheet.txt": fx.sheet().replace("ars\nN\n", "a" * 49 + "bbbbbbbbbbN\n")},
         "Error: Illegal tactic specified - bbbbbbbbbbN\n"),
    # Starting formation, at and one past each limit (DF 3-5, MF 3-5, FW 1-3, DM 2, AM 2).
    formation_case("DF at minimum", formation(3, 5, 2), True),
    formation_case("DF below minimum", formation(2, 5, 3), False),
    formation_case("DF at maximum", formation(5, 3, 2), True),
    formation_case("DF above maximum", formation(6, 3, 1), False),
    formation_case("MF below minimum", formation(5, 2, 3), False),
    formation_case("MF at maximum", formation(3, 5, 2), True),
    formation_case("MF above maximum", formation(3, 6, 1), False),
    formation_case("FW at minimum", formation(4, 5, 1), True),
    formation_case("FW below minimum", formation(5, 5, 0), False),
    formation_case("FW at maximum", formation(4, 3, 3), True),
    formation_case("FW above maximum", formation(3, 3, 4), False),
    formation_case("DM at maximum", formation(4, 2, 2, dm=2), True),
    formation_case("DM above maximum", formation(4, 1, 2, dm=3), False),
    formation_case("two DM over Max_DM 1 in a legal midfield", formation(4, 2, 2, dm=2), False, Max_DM=1),
    formation_case("AM at maximum", formation(4, 2, 2, am=2), True),
    formation_case("AM above maximum", formation(4, 1, 2, am=3), False),
    formation_case("midfield counts DM and AM", formation(3, 4, 1, dm=1, am=1), False),
    formation_case("bench positions never count", formation(3, 5, 2) [:11] + [("FW", n) for n in POOL[10:15]], True),
    formation_case("limits absent: anything from 0 to 10", formation(10, 0, 0), True,
                   **{k: None for k in ("Min_DF", "Max_DF", "Min_MF", "Max_MF", "Min_FW", "Max_FW")}),
    # Duplicate names.
    Case("names A B B A name A",
         sheet_of(players=replace_player(5, name="Abbott", lineup=replace_player(4, name="Baines"))),
         "Error: Player Abbott is listed twice in the teamsheet"),
    Case("name listed on the bench again", sheet_of(players=replace_player(16, name="Ward")),
         "Error: Player Ward is listed twice in the teamsheet"),
    Case("formation error comes before the duplicate",
         sheet_of(players=replace_player(11, "MF", "Abbott", lineup=replace_player(10, "DF"))),
         ILLEGAL_FORMATION),
    # Penalty-taker line.
    Case("PK line missing", sheet_of(pk=None), "Error: PK line missing from teamsheet - sheet.txt\n"),
    Case("PK: as the last word", sheet_of(pk="PK:"), "Error: PK line missing from teamsheet - sheet.txt\n"),
    Case("pk: in lower case", sheet_of(pk="pk: Jarvis"), "Error: \"PK:\" wasn't found\n"),
    Case("PK taker not listed", sheet_of(pk="PK: Pike"),
         "Error: The PK taker, Pike wasn't listed in the teamsheet"),
    Case("PK taker from the bench", sheet_of(pk="PK: Owens"), CORRECT, 0),
    Case("PK taker on the next line: its line is an order line", sheet_of(pk="PK:\nJarvis"),
         "\nError in conditionals (line 20)!!\nReason: Jarvis - Unknown order"),
    Case("one player short: PK line read as a player", sheet_of(players=fx.players()[:15]),
         "Error: Player Jarvis has an illegal position - PK:\n"),
    Case("one player too many", sheet_of(players=fx.players(6)), "Error: \"PK:\" wasn't found\n"),
    # Bench size.
    Case("Bench_Size absent: 16 players", with_sheet(fx.sheet(), **{"league.dat": fx.league_dat(Bench_Size=None)}),
         CORRECT, 0),
    Case("Bench_Size with no value: 16 players",
         with_sheet(fx.sheet(), **{"league.dat": fx.league_dat(Bench_Size=None) + "Bench_Size =\n"}),
         CORRECT, 0, env={"Bench_Size": "3"}),
    *[Case(f"Bench_Size {value}: 12 players",
           with_sheet(fx.sheet(players=fx.players(1)), **{"league.dat": fx.league_dat(Bench_Size=value)}),
           CORRECT, 0) for value in ("0", "-4", "many")],
    Case("Bench_Size 0 refuses 13 players",
         with_sheet(fx.sheet(players=fx.players(2)), **{"league.dat": fx.league_dat(Bench_Size=0)}),
         "Error: \"PK:\" wasn't found\n"),
    *[Case(f"Bench_Size {value}: 22 players",
           with_sheet(fx.sheet(players=fx.players(11)), **{"league.dat": fx.league_dat(Bench_Size=value)}),
           CORRECT, 0) for value in ("11", "12", "99999999999")],
    Case("Bench_Size 11 refuses 21 players",
         with_sheet(fx.sheet(players=fx.players(10)), **{"league.dat": fx.league_dat(Bench_Size=11)}),
         "Error: Player Jarvis has an illegal position - PK:\n"),
    # Settings from the environment and the abbreviation block.
    Case("environment sets a key league.dat lacks",
         with_sheet(fx.sheet(players=fx.players(1)), **{"league.dat": fx.league_dat(Bench_Size=None)}),
         CORRECT, 0, env={"Bench_Size": "1"}),
    Case("league.dat overrides the environment", FILES, CORRECT, 0, env={"Bench_Size": "1"}),
    Case("pairs after Abbrevations: are not settings",
         with_sheet(fx.sheet(), **{"league.dat": league_with("Abbrevations:", "Max_DF = 2", "Bench_Size = 1")}),
         CORRECT, 0),
    Case("pairs before Abbrevations: are settings",
         with_sheet(fx.sheet(), **{"league.dat": league_with("Max_DF = 2", "Abbrevations:", "DF = Defender")}),
         ILLEGAL_FORMATION),
    Case("abbrevations: in lower case is no block",
         with_sheet(fx.sheet(), **{"league.dat": league_with("abbrevations:", "Max_DF = 2")}),
         ILLEGAL_FORMATION),
    Case("later line wins", with_sheet(fx.sheet(), **{"league.dat": league_with("Max_DF = 2", "Max_DF = 4")}),
         CORRECT, 0),
    Case("key=value without blanks sets nothing",
         with_sheet(fx.sheet(), **{"league.dat": league_with("Max_DF=2")}), CORRECT, 0),
    # Line layout.
    Case("CR LF sheet", with_sheet(fx.sheet(eol="\r\n")), CORRECT, 0),
    Case("blank lines and indentation", with_sheet(
        "\n\n  ars\n\n N\n" + "\n".join(f"\t{p}   {n}\n" for p, n in fx.players()) + "\nPK: Jarvis\n\n\n"),
        CORRECT, 0),
    Case("order line numbers count every line", with_sheet(
        "\n\nars\nN\n" + "".join(f"{p} {n}\n" for p, n in fx.players()) + "PK: Jarvis\n\n \nXYZ 1\n"),
        "\nError in conditionals (line 24)!!\nReason: XYZ - Unknown order"),
    Case("order lines of a CR LF sheet", with_sheet(fx.sheet(orders=["", "XYZ"], eol="\r\n")),
         "\nError in conditionals (line 21)!!\nReason: XYZ - Unknown order"),
    Case("last line without a line feed", with_sheet(fx.sheet().rstrip("\n")), CORRECT, 0),
]


@pytest.mark.parametrize("case", CASES, ids=[c.id for c in CASES])
def test_single_sheet(tmp_path, case):
    if case.skip_windows and harness.WINDOWS:
        pytest.skip("Windows file names cannot differ only in letter case")
    result = fx.check_sheet(tmp_path, case.files, args=case.args, env=case.env)
    assert result.stdout == harness.console(case.out)
    assert result.stderr == b""
    assert result.status == case.status


def test_missing_league_dat_ends_on_a_character(tmp_path):
    """The prompt waits for one character; what follows stays unread."""
    files = {"ars.txt": fx.ROSTER, "sheet.txt": fx.sheet()}
    harness.write_files(tmp_path, files)
    result = harness.run(harness.program("marlisk"), ["sheet.txt"], cwd=tmp_path, stdin=b"x\ny\n")
    assert result.stdout == harness.console("\nError. Failed to open league.dat\n\nPress Enter.")
    assert result.status == 1
