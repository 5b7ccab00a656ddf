"""marlisk on text as Windows editors save it: CR-only, CR LF and mixed line
ends, a UTF-8 byte-order mark, and UTF-16 (refused with an error naming the
file), in the sheet, the roster file and league.dat."""
import pytest

import checker_fixtures as fx
import harness

CORRECT = "The teamsheet sheet.txt is correct\n"
ILLEGAL_FORMATION = "\nError in formation!!\nReason:  Illegal formation specified\n"
BOM = "\ufeff"
BOGUS = "TOTALLY BOGUS ORDER"
# The default sheet's order section starts on line 20.
ORDERS = ["SUB 5 12 MF IF MIN >= 60", "", BOGUS]


def bogus_at(line):
    return f"\nError in conditionals (line {line})!!\nReason: TOTALLY - Unknown order"


def utf16(text, order):
    """Text as Notepad saves it in UTF-16: a byte-order mark, then the text."""
    if order == "le":
        return b"\xff\xfe" + text.encode("utf-16-le")
    return b"\xfe\xff" + text.encode("utf-16-be")


def mixed_line_ends(text):
    """LF, CR LF and CR line ends by turns."""
    lines = text.split("\n")[:-1]
    ends = ["\n", "\r\n", "\r"]
    return "".join(line + ends[i % 3] for i, line in enumerate(lines))


def wide_roster(rows):
    """The default roster with its header padded to columns 12 characters apart
    (about 300 characters); the player lines stay as narrow as usual."""
    narrow = fx.roster_text(rows)
    header, rest = narrow.split("\n", 1)
    return "".join(f"{name:<12}" for name in fx.COLUMNS).rstrip() + "\n" + rest


def with_player(name):
    """The default sheet with its last bench player replaced by `name`."""
    lineup = fx.players()
    lineup[-1] = (lineup[-1][0], name)
    return fx.sheet(players=lineup)


# First league.dat line a setting: the byte-order mark stands right before it.
MAX_DF_2_FIRST = "Max_DF = 2\n" + fx.league_dat(Max_DF=None)

CASES = [
    # Sheet line ends: the orders are read as lines, numbered as such.
    pytest.param(fx.files(fx.sheet(orders=ORDERS, eol="\r")), bogus_at(22), id="sheet CR only"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS, eol="\r\n")), bogus_at(22), id="sheet CR LF"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS)), bogus_at(22), id="sheet LF"),
    pytest.param(fx.files(mixed_line_ends(fx.sheet(orders=ORDERS))), bogus_at(22),
                 id="sheet mixed line ends"),
    pytest.param(fx.files("\r\r" + fx.sheet(orders=ORDERS, eol="\r")), bogus_at(24),
                 id="sheet CR only with blank lines first"),
    pytest.param(fx.files(fx.sheet(orders=ORDERS[:1], eol="\r")), CORRECT,
                 id="sheet CR only correct"),
    pytest.param(fx.files(fx.sheet(pk="PK:\rJarvis", eol="\r")),
                 "\nError in conditionals (line 20)!!\nReason: Jarvis - Unknown order",
                 id="sheet CR only: PK taker on the next line is an order line"),
    pytest.param(fx.files(fx.sheet(orders=["SUB 5 12 MF IF MIN >= 60", "SUB 6 13 DF"],
                                   eol="\r")),
                 "\nError in conditionals (line 21)!!\nReason: IF missing",
                 id="sheet CR only order without IF"),
    # Sheet encodings.
    pytest.param(fx.files(BOM + fx.sheet()), CORRECT, id="sheet with a byte-order mark"),
    pytest.param(fx.files(BOM + "\n" + fx.sheet(orders=ORDERS)), bogus_at(23),
                 id="sheet with a byte-order mark on a line of its own"),
    pytest.param(fx.files(BOM + fx.sheet(orders=ORDERS, eol="\r")), bogus_at(22),
                 id="sheet with a byte-order mark and CR only"),
    *[pytest.param(fx.files(utf16(fx.sheet(), order)),
                   "Error: teamsheet is in UTF-16; save it as ANSI or UTF-8 - sheet.txt\n",
                   id=f"sheet in UTF-16 {order.upper()}") for order in ("le", "be")],
    # league.dat: every setting read, the first one too.
    pytest.param(fx.files(**{"league.dat": BOM + MAX_DF_2_FIRST}), ILLEGAL_FORMATION,
                 id="league.dat with a byte-order mark"),
    pytest.param(fx.files(**{"league.dat": fx.league_dat(Max_DF=2).replace("\n", "\r")}),
                 ILLEGAL_FORMATION, id="league.dat CR only"),
    pytest.param(fx.files(**{"league.dat": mixed_line_ends(fx.league_dat(Max_DF=2))}),
                 ILLEGAL_FORMATION, id="league.dat mixed line ends"),
    pytest.param(fx.files(**{"league.dat": fx.league_dat(Max_DF=2).replace("\n", "\r\n")}),
                 ILLEGAL_FORMATION, id="league.dat CR LF"),
    *[pytest.param(fx.files(**{"league.dat": utf16(MAX_DF_2_FIRST, order)}),
                   "\nError. league.dat is in UTF-16; save it as ANSI or UTF-8\n\nPress Enter.",
                   id=f"league.dat in UTF-16 {order.upper()}") for order in ("le", "be")],
    # Roster files.
    pytest.param(fx.files(with_player(fx.INJURED), **{"ars.txt": BOM + fx.ROSTER}),
                 f"Error: Player {fx.INJURED} is injured\n", id="roster with a byte-order mark"),
    pytest.param(fx.files(with_player(fx.SUSPENDED),
                          **{"ars.txt": fx.ROSTER.replace("\n", "\r")}),
                 f"Error: Player {fx.SUSPENDED} is suspended\n", id="roster CR only"),
    pytest.param(fx.files(**{"ars.txt": fx.ROSTER.replace("\n", "\r")}), CORRECT,
                 id="roster CR only correct"),
    pytest.param(fx.files(with_player(fx.INJURED),
                          **{"ars.txt": mixed_line_ends(fx.ROSTER)}),
                 f"Error: Player {fx.INJURED} is injured\n", id="roster mixed line ends"),
    *[pytest.param(fx.files(**{"ars.txt": utf16(fx.ROSTER, order)}),
                   "Error: roster file is in UTF-16; save it as ANSI or UTF-8 - ars.txt\n",
                   id=f"roster in UTF-16 {order.upper()}") for order in ("le", "be")],
    # A header wider than the player lines keeps its later columns.
    pytest.param(fx.files(with_player(fx.INJURED), **{"ars.txt": wide_roster(fx.ROSTER_ROWS)}),
                 f"Error: Player {fx.INJURED} is injured\n", id="wide header, injured player"),
    pytest.param(fx.files(with_player(fx.SUSPENDED),
                          **{"ars.txt": wide_roster(fx.ROSTER_ROWS).replace("\n", "\r")}),
                 f"Error: Player {fx.SUSPENDED} is suspended\n",
                 id="wide header CR only, suspended player"),
    pytest.param(fx.files(**{"ars.txt": wide_roster(fx.ROSTER_ROWS)}), CORRECT,
                 id="wide header correct"),
]


@pytest.mark.parametrize("files, out", CASES)
def test_single_sheet(tmp_path, files, out):
    result = fx.check_sheet(tmp_path, files)
    assert result.stdout == harness.console(out)
    assert (result.stderr, result.status) == (b"", 0 if out == CORRECT else 1)







BATCH_CASES = [
    pytest.param({"abcsht.txt": fx.sheet("abc", orders=ORDERS, eol="\r")},
                 ["ABC", "Error in conditionals (line 22)!!", "Reason: TOTALLY - Unknown order"],
                 id="sheet CR only"),
    pytest.param({"abcsht.txt": BOM + fx.sheet("abc")}, ["ABC"], id="sheet with a byte-order mark"),
    pytest.param({"abcsht.txt": utf16(fx.sheet("abc"), "le")},
                 ["ABC", "Error: teamsheet is in UTF-16; save it as ANSI or UTF-8 - abcsht.txt"],
                 id="sheet in UTF-16"),
    pytest.param({"abcsht.txt": fx.sheet("abc"), "abc.txt": utf16(fx.ROSTER, "be")},
                 ["ABC", "Error: roster file is in UTF-16; save it as ANSI or UTF-8 - abc.txt"],
                 id="roster in UTF-16"),
]


@pytest.mark.parametrize("files, results", BATCH_CASES)
def test_batch(tmp_path, files, results):
    fx.check_one_sheet_batch(tmp_path, files, results)


@pytest.mark.parametrize("order", ["le", "be"])
def test_batch_league_dat_in_utf16_ends_the_run(tmp_path, order):
    """Refused as a missing league.dat is: on the console, status 1, the
    earlier summary left as it was."""
    fx.check_batch_refuses_league_dat(
        tmp_path, utf16(fx.LEAGUE_DAT, order),
        "\nError. league.dat is in UTF-16; save it as ANSI or UTF-8\n\nPress Enter.")
