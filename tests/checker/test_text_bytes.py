"""marlisk on bytes that text files of the league never hold where text is
read: a NUL byte (a file saved as UTF-16 without its byte-order mark, or one
that is no text at all) refuses the sheet, the roster file or league.dat
with an error naming it; a Ctrl-Z (0x1A) ends the file there, as the Windows
runtime's text mode reads it, so that one file gets one verdict on Linux and
on Windows."""
import pytest

import checker_fixtures as fx
import harness

CORRECT = "The teamsheet sheet.txt is correct\n"
ILLEGAL_FORMATION = "\nError in formation!!\nReason:  Illegal formation specified\n"
NUL = "\0"
CTRL_Z = "\x1a"
SHEET_NOT_TEXT = ("Error: teamsheet is not a text file (it holds a NUL byte); "
                  "save it as ANSI or UTF-8 - sheet.txt\n")
ROSTER_NOT_TEXT = ("Error: roster file is not a text file (it holds a NUL byte); "
                   "save it as ANSI or UTF-8 - ars.txt\n")
LEAGUE_NOT_TEXT = ("\nError. league.dat is not a text file (it holds a NUL byte); "
                   "save it as ANSI or UTF-8\n\nPress Enter.")
# The default sheet's order section starts on line 20.
BOGUS = "TOTALLY BOGUS ORDER"
UNKNOWN_AT_22 = "\nError in conditionals (line 22)!!\nReason: TOTALLY - Unknown order"
ORDERS = ["SUB 5 12 MF IF MIN >= 60", ""]
# First league.dat line a setting that the default sheet breaks (four DF).
MAX_DF_2 = "Max_DF = 2\n" + fx.league_dat(Max_DF=None)


def utf16_without_mark(text, order):
    """Text as saved in UTF-16 by a tool that writes no byte-order mark."""
    return text.encode("utf-16-le" if order == "le" else "utf-16-be")


def with_player(name):
    """The default sheet with its last bench player replaced by `name`."""
    lineup = fx.players()
    lineup[-1] = (lineup[-1][0], name)
    return fx.sheet(players=lineup)


def roster_with(row_index, change):
    """The default roster with change(line) applied to one player row."""
    lines = fx.ROSTER.split("\n")
    lines[2 + row_index] = change(lines[2 + row_index])
    return "\n".join(lines)


OWENS_ROW = [name for _, name in fx.players()].index("Owens")
# A roster of 60 players: the reader keeps the first 50; the NUL is in the 55th.
LONG_ROSTER = fx.roster_text(fx.ROSTER_ROWS + [
    {"Name": "Extra%02d" % i, "Nat": "eng"} for i in range(60 - len(fx.ROSTER_ROWS))])


def long_roster_with_nul():
    lines = LONG_ROSTER.split("\n")
    lines[2 + 54] = lines[2 + 54].replace("Extra", "Ex" + NUL + "tra")
    return "\n".join(lines)


NUL_CASES = [
    # The sheet: wherever the NUL stands, before the orders or among them.
    pytest.param(fx.files(fx.sheet(orders=["TACTIC A IF MIN >= 70" + NUL + " GARBAGE"])),
                 SHEET_NOT_TEXT, id="sheet: order line cut by a NUL"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS + [NUL])), SHEET_NOT_TEXT,
                 id="sheet: a NUL alone on the last line"),
    pytest.param(fx.files(fx.sheet() + NUL), SHEET_NOT_TEXT, id="sheet: a NUL at the very end"),
    pytest.param(fx.files(fx.sheet(roster="ars" + NUL)), SHEET_NOT_TEXT,
                 id="sheet: the roster name cut by a NUL"),
    pytest.param(fx.files(NUL + fx.sheet()), SHEET_NOT_TEXT, id="sheet: a NUL first"),
    pytest.param(fx.files(with_player("Ow" + NUL + "ens")), SHEET_NOT_TEXT,
                 id="sheet: a player's name cut by a NUL"),
    pytest.param(fx.files(fx.sheet(pk="PK: Jarvis" + NUL)), SHEET_NOT_TEXT,
                 id="sheet: the PK taker cut by a NUL"),
    pytest.param(fx.files(fx.sheet().replace("\nGK Kemp", "\n" + NUL + "\nGK Kemp")),
                 SHEET_NOT_TEXT, id="sheet: a NUL on a line among the players"),
    *[pytest.param(fx.files(utf16_without_mark(fx.sheet(), order)), SHEET_NOT_TEXT,
                   id=f"sheet in UTF-16 {order.upper()} without a mark") for order in ("le", "be")],
    # The roster file: the NUL is found wherever it stands, after the players
    # that the reader keeps too.
    pytest.param(fx.files(**{"ars.txt": roster_with(OWENS_ROW, lambda line: line + NUL)}),
                 ROSTER_NOT_TEXT, id="roster: a NUL at the end of a row"),
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER.replace("Inj", "In" + NUL + "j")}),
                 ROSTER_NOT_TEXT, id="roster: a NUL in the header"),
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER + NUL}), ROSTER_NOT_TEXT,
                 id="roster: a NUL at the very end"),
    pytest.param(fx.files(**{"ars.txt": long_roster_with_nul()}), ROSTER_NOT_TEXT,
                 id="roster: a NUL after the 50 players read"),
    *[pytest.param(fx.files(**{"ars.txt": utf16_without_mark(fx.ROSTER, order)}),
                   ROSTER_NOT_TEXT, id=f"roster in UTF-16 {order.upper()} without a mark")
      for order in ("le", "be")],
    # league.dat ends the run, as an unreadable one does.
    *[pytest.param(fx.files(**{"league.dat": utf16_without_mark(MAX_DF_2, order)}),
                   LEAGUE_NOT_TEXT, id=f"league.dat in UTF-16 {order.upper()} without a mark")
      for order in ("le", "be")],
    pytest.param(fx.files(**{"league.dat": fx.LEAGUE_DAT + "Max_DF = 2" + NUL + "\n"}),
                 LEAGUE_NOT_TEXT, id="league.dat: a NUL on its last line"),
    pytest.param(fx.files(**{"league.dat": NUL + MAX_DF_2}), LEAGUE_NOT_TEXT,
                 id="league.dat: a NUL first"),
    # The byte-order mark is passed over; the NUL after it is not.
    pytest.param(fx.files("\ufeff" + NUL + fx.sheet()), SHEET_NOT_TEXT,
                 id="sheet: a NUL after a UTF-8 byte-order mark"),
]

CTRL_Z_CASES = [
    # The sheet: its text ends at the Ctrl-Z, whatever follows.
    pytest.param(fx.files(fx.sheet(orders=ORDERS) + CTRL_Z), CORRECT,
                 id="sheet ending in a Ctrl-Z"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS, eol="\r\n") + CTRL_Z), CORRECT,
                 id="sheet with CR LF ending in a Ctrl-Z (copy /a)"),
    pytest.param(fx.files(fx.sheet(eol="\r") + CTRL_Z), CORRECT,
                 id="sheet with CR only ending in a Ctrl-Z"),
    pytest.param(fx.files(fx.sheet() + CTRL_Z + BOGUS + "\n" + NUL), CORRECT,
                 id="sheet: what follows a Ctrl-Z is no part of it, NUL included"),
    pytest.param(fx.files(fx.sheet(pk="PK: Jarvis" + CTRL_Z + BOGUS)), CORRECT,
                 id="sheet: a Ctrl-Z right after the last word"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS + [BOGUS, CTRL_Z + BOGUS])), UNKNOWN_AT_22,
                 id="sheet: an order before the Ctrl-Z is checked"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS + ["SUB 6 13 MF IF MIN >= 70" + CTRL_Z + " XX"])),
                 CORRECT, id="sheet: an order line cut by a Ctrl-Z"),
    pytest.param(fx.files(fx.sheet(pk=CTRL_Z + "PK: Jarvis")),
                 "Error: PK line missing from teamsheet - sheet.txt\n",
                 id="sheet: a Ctrl-Z before the PK line"),
    pytest.param(fx.files(CTRL_Z + fx.sheet()),
                 "Error: teamsheet is empty or invalid - sheet.txt\n", id="sheet: a Ctrl-Z first"),
    pytest.param(fx.files("\ufeff" + fx.sheet() + CTRL_Z), CORRECT,
                 id="sheet with a byte-order mark ending in a Ctrl-Z"),
    # The roster file: rows after the Ctrl-Z are not read.
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER + CTRL_Z}), CORRECT,
                 id="roster ending in a Ctrl-Z"),
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER.replace("\n", "\r\n") + CTRL_Z + "\r\n"}),
                 CORRECT, id="roster with CR LF ending in a Ctrl-Z"),
    pytest.param(fx.files(with_player(fx.INJURED), **{"ars.txt": fx.ROSTER + CTRL_Z}),
                 f"Error: Player {fx.INJURED} is injured\n",
                 id="roster ending in a Ctrl-Z: an injured player"),
    pytest.param(fx.files(**{"ars.txt": roster_with(OWENS_ROW, lambda line: CTRL_Z + "\n" + line)}),
                 "Error: Player Owens wasn't found in the roster\n",
                 id="roster: rows after a Ctrl-Z are not read"),
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER + CTRL_Z + NUL}), CORRECT,
                 id="roster: a NUL after a Ctrl-Z is no part of it"),
    # league.dat: settings after the Ctrl-Z are not read.
    pytest.param(fx.files(**{"league.dat": fx.LEAGUE_DAT + CTRL_Z}), CORRECT,
                 id="league.dat ending in a Ctrl-Z"),
    pytest.param(fx.files(**{"league.dat": MAX_DF_2.replace("\n", "\r\n") + CTRL_Z}),
                 ILLEGAL_FORMATION, id="league.dat with CR LF ending in a Ctrl-Z"),
    pytest.param(fx.files(**{"league.dat": fx.LEAGUE_DAT + CTRL_Z + "\nMax_DF = 2\n" + NUL}),
                 CORRECT, id="league.dat: lines after a Ctrl-Z are not read"),
    pytest.param(fx.files(**{"league.dat": fx.LEAGUE_DAT + "Max_DF = " + CTRL_Z + "2\n"}),
                 CORRECT, id="league.dat: a value after a Ctrl-Z is not read"),
]


@pytest.mark.parametrize("files, out", NUL_CASES + CTRL_Z_CASES)
def test_single_sheet(tmp_path, files, out):
    result = fx.check_sheet(tmp_path, files)
    assert result.stdout == harness.console(out)
    assert (result.stderr, result.status) == (b"", 0 if out == CORRECT else 1)






BATCH_CASES = [
    pytest.param({"abcsht.txt": fx.sheet("abc", orders=["TACTIC A IF MIN >= 70" + NUL + " X"])},
                 ["ABC", "Error: teamsheet is not a text file (it holds a NUL byte); "
                  "save it as ANSI or UTF-8 - abcsht.txt"], id="sheet with a NUL"),
    pytest.param({"abcsht.txt": fx.sheet("abc"), "abc.txt": utf16_without_mark(fx.ROSTER, "le")},
                 ["ABC", "Error: roster file is not a text file (it holds a NUL byte); "
                  "save it as ANSI or UTF-8 - abc.txt"], id="roster in UTF-16 without a mark"),
    pytest.param({"abcsht.txt": fx.sheet("abc", eol="\r\n") + CTRL_Z}, ["ABC"],
                 id="sheet ending in a Ctrl-Z"),
]


@pytest.mark.parametrize("files, results", BATCH_CASES)
def test_batch(tmp_path, files, results):
    fx.check_one_sheet_batch(tmp_path, files, results)


@pytest.mark.parametrize("league_dat", [
    pytest.param(utf16_without_mark(fx.LEAGUE_DAT, "le"), id="UTF-16 without a mark"),
    pytest.param(fx.LEAGUE_DAT + NUL, id="a NUL at the end"),
])
def test_batch_league_dat_not_text_ends_the_run(tmp_path, league_dat):
    """Refused as a missing league.dat is: on the console, status 1, the
    earlier summary left as it was."""
    fx.check_batch_refuses_league_dat(tmp_path, league_dat, LEAGUE_NOT_TEXT)
