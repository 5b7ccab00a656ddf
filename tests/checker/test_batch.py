"""marlisk without arguments: every team sheet of the folder, summary in 1errors.txt."""
import os
import shutil
import subprocess
import sys
import tempfile

import pytest

import checker_fixtures as fx
import harness

DONE = harness.console("Batch check complete. Output written to 1errors.txt\n")
CANT_WRITE = harness.console("Error: can't write summary file - 1errors.txt\n")
HEAD = ["NUMBER OF SHEETS"]
RESULTS = "--- CHECK RESULTS ---"
PRLIMIT = pytest.mark.skipif(harness.WINDOWS, reason="prlimit caps the descriptors of a "
                             "POSIX process only; a Windows program's handles have no such cap")
LINKS = pytest.mark.skipif(harness.WINDOWS, reason="symbolic links are made with POSIX means")


def summary(lines):
    """Bytes of 1errors.txt: the text line end between lines, none at the end.
    A line is text (written as UTF-8) or the exact bytes."""
    eol = b"\r\n" if harness.WINDOWS else b"\n"
    return eol.join(line if isinstance(line, bytes) else line.encode("utf-8") for line in lines)


def run_batch(folder, files, stdin=None, wrapper=(), env=None):
    folder.mkdir(parents=True, exist_ok=True)
    harness.write_files(folder, files)
    exe = harness.program("marlisk")
    if wrapper:
        return harness.run(wrapper[0], list(wrapper[1:]) + [exe], cwd=folder, stdin=stdin,
                           env=env)
    return harness.run(exe, cwd=folder, stdin=stdin, env=env)


def replaced(lineup, old, new):
    return [new if name == old else (pos, name) for pos, name in lineup]


def league(**rosters):
    """league.dat and the default roster under each given code, e.g. league(abc=...)."""
    files = {"league.dat": fx.LEAGUE_DAT}
    for code, text in rosters.items():
        files[code + ".txt"] = fx.ROSTER if text is None else text
    return files


CORRECT = fx.sheet("abc")
INJURED_SHEET = fx.sheet("abc", players=replaced(fx.players(), "Owens", ("MF", fx.INJURED)))
PK_NOT_LISTED = fx.sheet("abc", pk="PK: " + fx.RESERVES[0][1])
BAD_FORMATION = fx.sheet("abc", players=replaced(
    replaced(fx.players(), "Ellis", ("DF", "Ellis")), "Foster", ("DF", "Foster")))
ROSTER_WITH_CORRECT = fx.roster_text(fx.ROSTER_ROWS + [{"Name": "McCorrect", "Inj": 2}])


def case(name, files, lines):
    return pytest.param(files, lines, id=name)


# Every row runs in a folder named Cup: files -> lines of 1errors.txt.
SUMMARY_CASES = [
    case("empty folder", {}, HEAD + ["0", RESULTS]),
    case("rosters without sheets need no league.dat",
         {"abc.txt": fx.ROSTER}, HEAD + ["0", "Cup MISSING SHEETS:", "ABC", RESULTS]),
    case("roster files without sheet are listed",
         {**league(abc=None), "XYZ.TXT": fx.ROSTER, "abcsht.txt": CORRECT},
         HEAD + ["1", "Cup MISSING SHEETS:", "XYZ", RESULTS, "ABC"]),
    case("missing codes ascending",
         {**league(abc=None, new=None, qrs=None), "XYZ.TXT": fx.ROSTER, "abcsht.txt": CORRECT},
         HEAD + ["1", "Cup MISSING SHEETS:", "NEW", "QRS", "XYZ", RESULTS, "ABC"]),
    case("error lines follow their code",
         {**league(abc=None), "abcsht.txt": INJURED_SHEET},
         HEAD + ["1", RESULTS, "ABC", f"Error: Player {fx.INJURED} is injured"]),
    # Only the check's own success line is dropped, never an error line that
    # happens to hold "correct".
    case("empty sheet named incorrect beside correct ones named correct",
         {**league(abc=None), "incorrectsht.txt": "", "pksht.txt": PK_NOT_LISTED,
          "correctsht.txt": CORRECT, "CORRECT2sht.txt": CORRECT},
         HEAD + ["4", "Cup MISSING SHEETS:", "ABC", RESULTS, "COR", "COR",
                 "INC", "Error: teamsheet is empty or invalid - incorrectsht.txt", "PKS",
                 f"Error: The PK taker, {fx.RESERVES[0][1]} wasn't listed in the teamsheet"]),
    case("roster named CORRECTED",
         {**league(abc=None), "corsht.txt": fx.sheet("CORRECTED")},
         HEAD + ["1", "Cup MISSING SHEETS:", "ABC", RESULTS,
                 "COR", "Error: can't open roster file - CORRECTED.txt"]),
    case("unknown player Correctly",
         {**league(abc=None),
          "abcsht.txt": fx.sheet("abc", players=replaced(fx.players(), "Owens", ("MF", "Correctly")))},
         HEAD + ["1", RESULTS, "ABC", "Error: Player Correctly wasn't found in the roster"]),
    case("injured player McCorrect",
         {**league(abc=ROSTER_WITH_CORRECT),
          "mccsht.txt": fx.sheet("abc", players=replaced(fx.players(), "Owens", ("MF", "McCorrect")))},
         HEAD + ["1", "Cup MISSING SHEETS:", "ABC", RESULTS,
                 "MCC", "Error: Player McCorrect is injured"]),
    case("formation error as two lines",
         {**league(abc=None), "abcsht.txt": BAD_FORMATION},
         HEAD + ["1", RESULTS, "ABC", "Error in formation!!", "Reason:  Illegal formation specified"]),
    case("sorted by lower-cased name",
         {**league(abc=None), "Zedsht.txt": INJURED_SHEET, "abcsht.txt": CORRECT,
          "abc_2sht.txt": PK_NOT_LISTED},
         HEAD + ["3", RESULTS, "ABC",
                 f"Error: The PK taker, {fx.RESERVES[0][1]} wasn't listed in the teamsheet",
                 "ABC", "ZED", f"Error: Player {fx.INJURED} is injured"]),
    case("classification",
         {"league.dat": fx.LEAGUE_DAT, "rosters.txt": fx.ROSTER, "sht.txt": fx.sheet("rosters"),
          "Abc.Txt": fx.ROSTER, "ab.txt": "", "abcd.txt": "", "ab1.txt": "", "a-b.txt": "",
          "1errors.txt": "earlier summary\n", "xyzsht.doc": "", "dirsht.txt/inner.txt": "x",
          "qrs.txt/inner.txt": "x"},
         HEAD + ["1", "Cup MISSING SHEETS:", "ABC", RESULTS, "SHT"]),
    case("upper-case sheet name",
         {**league(abc=None), "SHT.TXT": CORRECT},
         HEAD + ["1", "Cup MISSING SHEETS:", "ABC", RESULTS, "SHT"]),
    case("code lines are written as built",
         {**league(abc=None), "12asht.txt": CORRECT, "ab sht.txt": INJURED_SHEET},
         HEAD + ["2", "Cup MISSING SHEETS:", "ABC", RESULTS, "12A", "AB ",
                 f"Error: Player {fx.INJURED} is injured"]),
    case("a blank code line is left out",
         {**league(abc=None), "   sht.txt": INJURED_SHEET},
         HEAD + ["1", "Cup MISSING SHEETS:", "ABC", RESULTS, f"Error: Player {fx.INJURED} is injured"]),
]


@pytest.mark.parametrize("files, lines", SUMMARY_CASES)
def test_summary(tmp_path, files, lines):
    folder = tmp_path / "Cup"
    result = run_batch(folder, files)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (folder / "1errors.txt").read_bytes() == summary(lines)


def narrow(name):
    """A sheet's name as the check quotes it: the check takes the name in the
    form that fopen takes, the ANSI code page (here 1252) on Windows."""
    return name.encode("cp1252", errors="replace") if harness.WINDOWS else name.encode("utf-8")


# Under this locale Wine reads host file names as UTF-8 and has 1252 as its
# ANSI code page; natively it changes nothing.
UTF8_LOCALE = {"LC_ALL": "C.UTF-8"}
INJURED_LINE = f"Error: Player {fx.INJURED} is injured"


def code_of(name):
    """Club code line of a sheet: the first three bytes of its UTF-8 name, ASCII
    letters upper-cased."""
    return name.encode("utf-8")[:3].upper()


# Sheets named beyond ASCII beside a correct abcsht.txt: files -> result lines.
NAME_CASES = [
    pytest.param({"\u00e9misht.txt": INJURED_SHEET},
                 [code_of("\u00e9misht.txt"), INJURED_LINE], id="latin letter"),
    pytest.param({"\u00e9misht.txt": fx.sheet("abc", pk="PK:")},
                 [code_of("\u00e9misht.txt"),
                  b"Error: PK line missing from teamsheet - " + narrow("\u00e9misht.txt")],
                 id="quoted in the narrow form"),
    # A letter that the code page lacks becomes "?": the sheet cannot be opened.
    pytest.param({"\u03c9sht.txt": INJURED_SHEET},
                 [code_of("\u03c9sht.txt"),
                  "Error: can't open teamsheet file - ?sht.txt" if harness.WINDOWS
                  else INJURED_LINE],
                 id="letter outside the code page"),
    # ... and never as a look-alike: a-macron does not open abcsht.txt.
    pytest.param({"\u0101bcsht.txt": INJURED_SHEET},
                 [code_of("\u0101bcsht.txt"),
                  "Error: can't open teamsheet file - ?bcsht.txt" if harness.WINDOWS
                  else INJURED_LINE],
                 id="no best fit"),
]


@pytest.mark.parametrize("files, results", NAME_CASES)
def test_sheet_names_beyond_ascii(tmp_path, files, results):
    folder = tmp_path / "Cup"
    result = run_batch(folder, {**league(abc=None), "abcsht.txt": CORRECT, **files},
                       env=UTF8_LOCALE)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (folder / "1errors.txt").read_bytes() == summary(HEAD + ["2", RESULTS, "ABC"] + results)


def test_each_sheet_reads_its_own_roster(tmp_path):
    """Rosters, tables and open files of one check never reach the next."""
    without_ward = fx.roster_text([r for r in fx.ROSTER_ROWS if r["Name"] != "Ward"])
    abbott_injured = fx.roster_text(
        [dict(r, Inj=4) if r["Name"] == "Abbott" else r for r in fx.ROSTER_ROWS])
    files = {**league(aaa=None, bbb=without_ward, ccc=abbott_injured),
             "aaasht.txt": fx.sheet("aaa"), "bbbsht.txt": fx.sheet("bbb"),
             "cccsht.txt": fx.sheet("ccc"), "dddsht.txt": fx.sheet("aaa"),
             "eeesht.txt": fx.sheet("aaa", pk="PK:")}
    result = run_batch(tmp_path / "Cup", files)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (tmp_path / "Cup" / "1errors.txt").read_bytes() == summary(HEAD + [
        "5", RESULTS,
        "AAA",
        "BBB", "Error: Player Ward wasn't found in the roster",
        "CCC", "Error: Player Abbott is injured",
        "DDD",
        "EEE", "Error: PK line missing from teamsheet - eeesht.txt"])


def _many_sheets(count):
    files = league(abc=None)
    lines = HEAD + [str(count), "Cup MISSING SHEETS:", "ABC", RESULTS]
    for i in range(count):
        name = f"s{i:04d}sht.txt"
        files[name] = INJURED_SHEET if i % 2 else CORRECT
        lines.append(name[:3].upper())
        if i % 2:
            lines.append(f"Error: Player {fx.INJURED} is injured")
    return files, lines


def test_many_sheets_in_one_process(tmp_path):
    # More sheets than the C runtime's open streams allow, were any left open.
    files, lines = _many_sheets(600)
    result = run_batch(tmp_path / "Cup", files)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (tmp_path / "Cup" / "1errors.txt").read_bytes() == summary(lines)


@PRLIMIT
def test_no_descriptor_is_left_open(tmp_path):
    files, lines = _many_sheets(100)
    result = run_batch(tmp_path / "Cup", files, wrapper=("prlimit", "--nofile=24"))
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (tmp_path / "Cup" / "1errors.txt").read_bytes() == summary(lines)


@PRLIMIT
def test_failed_capture_stands_under_its_code(tmp_path):
    # Four descriptors: the capture file takes the last, so saving stdout fails
    # and the check does not run; the summary is written all the same.
    files = {**league(abc=None), "abcsht.txt": CORRECT, "xyzsht.txt": INJURED_SHEET}
    result = run_batch(tmp_path / "Cup", files, wrapper=("prlimit", "--nofile=4"))
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (tmp_path / "Cup" / "1errors.txt").read_bytes() == summary(HEAD + [
        "2", RESULTS, "ABC", "Error: unable to duplicate stdout",
        "XYZ", "Error: unable to duplicate stdout"])


def _can_mount_over_tmp():
    """True where a private mount namespace may put a file system over /tmp,
    the folder of the C runtime's tmpfile on Linux."""
    if harness.WINDOWS or not sys.platform.startswith("linux") or os.geteuid() != 0:
        return False
    if shutil.which("unshare") is None or not os.path.isdir("/dev/shm"):
        return False
    probe = subprocess.run(["unshare", "-m", "mount", "-t", "tmpfs", "tmpfs", "/tmp"],
                           capture_output=True)
    return probe.returncode == 0


FULL_TMP = pytest.mark.skipif(not _can_mount_over_tmp(), reason="a full temp folder is made "
                              "as root with unshare and tmpfs mounts on Linux")
EXAMPLE = harness.SOURCE_DIR / "examples" / "league"
EXAMPLE_CODES = ["ARS", "CHE", "EVE", "FUL", "LIV", "MUN", "NEW"]
WRITE_FAILED = "Error: unable to write temporary capture file - the sheet's result is unknown"

# Runs the program given as $1 in the current folder with a full 16 KB file
# system over /tmp, seen by that program alone.
TMP_FULL = """set -e
mount -t tmpfs -o size=16k tmpfs /tmp
cat /dev/zero >/tmp/fill 2>/dev/null || true
exec "$1"
"""

# The same with the league folder on that full file system: the folder is
# copied there, the program $3 runs in the copy, then the copy's listing goes
# to the file $1 and its 1errors.txt to the file $2.
LEAGUE_ON_FULL_TMP = """set -e
exec 3>"$1" 4>"$2"
mount -t tmpfs -o size=256k tmpfs /tmp
mkdir /tmp/Cup
cp -R . /tmp/Cup
cd /tmp/Cup
cat /dev/zero >/tmp/fill 2>/dev/null || true
set +e
"$3"
status=$?
ls -A >&3
cat 1errors.txt >&4
exit $status
"""


@pytest.fixture
def league_off_tmp():
    """A copy of the example league in a folder named Cup outside /tmp."""
    base = tempfile.mkdtemp(dir="/dev/shm")
    folder = os.path.join(base, "Cup")
    shutil.copytree(EXAMPLE, folder)
    yield folder
    shutil.rmtree(base)


@pytest.fixture
def marlisk_off_tmp():
    """A copy of the program outside /tmp, which the mount would hide when
    the build lives there."""
    base = tempfile.mkdtemp(dir="/dev/shm")
    program = os.path.join(base, "marlisk")
    shutil.copy2(harness.program("marlisk"), program)
    yield program
    shutil.rmtree(base)


@FULL_TMP
def test_a_full_temp_folder_never_reads_as_correct(league_off_tmp, marlisk_off_tmp):
    result = harness.run("unshare", ["-m", "sh", "-c", TMP_FULL, "sh", marlisk_off_tmp],
                         cwd=league_off_tmp)
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    lines = HEAD + ["7", "Cup MISSING SHEETS:", "TOT", RESULTS]
    for code in EXAMPLE_CODES:
        lines += [code, WRITE_FAILED]
    with open(os.path.join(league_off_tmp, "1errors.txt"), "rb") as summary_file:
        assert summary_file.read() == summary(lines)


@FULL_TMP
def test_a_full_disk_keeps_the_earlier_summary(tmp_path, marlisk_off_tmp):
    folder = tmp_path / "Cup"
    shutil.copytree(EXAMPLE, folder)
    assert harness.run(harness.program("marlisk"), cwd=folder).status == 0
    earlier = (folder / "1errors.txt").read_bytes()
    listing, after = tmp_path / "listing", tmp_path / "after"
    result = harness.run("unshare", ["-m", "sh", "-c", LEAGUE_ON_FULL_TMP, "sh", listing, after,
                                     marlisk_off_tmp], cwd=folder)
    assert (result.stdout, result.stderr, result.status) == (CANT_WRITE, b"", 1)
    assert after.read_bytes() == earlier
    assert listing.read_text().split() == sorted(os.listdir(folder))


@LINKS
def test_links_count_as_what_they_point_to(tmp_path):
    folder = tmp_path / "Cup"
    folder.mkdir()
    (folder / "sub").mkdir()
    os.symlink("abcsht.txt", folder / "lnksht.txt")
    os.symlink("sub", folder / "dirsht.txt")
    os.symlink("gone.txt", folder / "gonsht.txt")
    os.symlink("abc.txt", folder / "xyz.txt")
    result = run_batch(folder, {**league(abc=None), "abcsht.txt": INJURED_SHEET})
    assert (result.stdout, result.stderr, result.status) == (DONE, b"", 0)
    assert (folder / "1errors.txt").read_bytes() == summary(HEAD + [
        "2", "Cup MISSING SHEETS:", "XYZ", RESULTS,
        "ABC", f"Error: Player {fx.INJURED} is injured",
        "LNK", f"Error: Player {fx.INJURED} is injured"])


@pytest.mark.parametrize("stdin", [None, b"\n"], ids=["end of input", "enter"])
def test_missing_league_dat_is_shown_on_the_console(tmp_path, stdin):
    earlier = b"earlier summary\r\nstays\n"
    files = {"abc.txt": fx.ROSTER, "abcsht.txt": CORRECT, "1errors.txt": earlier}
    result = run_batch(tmp_path / "Cup", files, stdin=stdin)
    assert result.stdout == harness.console("\nError. Failed to open league.dat\n\nPress Enter.")
    assert (result.stderr, result.status) == (b"", 1)
    assert (tmp_path / "Cup" / "1errors.txt").read_bytes() == earlier


def test_missing_league_dat_writes_no_summary(tmp_path):
    result = run_batch(tmp_path / "Cup", {"abc.txt": fx.ROSTER, "abcsht.txt": CORRECT})
    assert result.status == 1
    assert not (tmp_path / "Cup" / "1errors.txt").exists()



def test_summary_that_cannot_be_created_is_an_error(tmp_path):
    files = {**league(abc=None), "abcsht.txt": CORRECT, "1errors.txt/keep.txt": "kept"}
    result = run_batch(tmp_path / "Cup", files)
    assert (result.stdout, result.stderr, result.status) == (CANT_WRITE, b"", 1)
    assert (tmp_path / "Cup" / "1errors.txt" / "keep.txt").read_bytes() == b"kept"


@pytest.mark.skipif(harness.WINDOWS or not sys.platform.startswith("linux"),
                    reason="a full disk is made with Linux's /dev/full")
def test_summary_on_a_full_disk_is_an_error(tmp_path):
    folder = tmp_path / "Cup"
    folder.mkdir()
    os.symlink("/dev/full", folder / "1errors.txt")
    result = run_batch(folder, {**league(abc=None), "abcsht.txt": CORRECT})
    assert (result.stdout, result.stderr, result.status) == (CANT_WRITE, b"", 1)
