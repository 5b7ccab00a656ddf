"""The league's whole pre-match road on one machine, against a real FTP server.

fenwarp and our POSIX client sit in a folder named FACUP with prematch.ini
and a club list; fenwarp downloads the rosters and the cup's team sheets and
archives the sheets on the server; then marlisk checks the folder in batch
mode and writes 1errors.txt. Every test runs against pyftpdlib and against
vsftpd, and the road must behave the same on both.
"""
import shutil
from pathlib import Path

import pytest

import harness
import local_ftp
from client_script import CLIENT, needs_fenwarp, when_present
from conftest import PASSWORD, on_both_servers

LEAGUE_DAT = harness.SOURCE_DIR / "examples" / "league" / "league.dat"

SHEETS_DIR = "public_html/submitter/FACUP"
ROSTER_DIR = "public_html/text_files/prem/roster"
# Small stand-ins for the failure cases; the whole road uses the example league.
ROSTERS = {"ars.txt": b"ARS roster\r\n", "che.txt": b"CHE roster\n", "liv.txt": b""}
SHEETS = {"ars_sht.txt": b"ars\r\nN\r\n", "che_sht.txt": b"che\nA\n"}

# The league's account, with what a user name may hold: fenwarp writes it
# into the session address as it is, only with its double quotes doubled.
ROAD_USER = 'fa@cup:"league"/1%'

# Upper case and blanks around "/" as a league admin may write them.
CLUB_LIST = "; FA Cup clubs\r\nPREM / ARS\r\nprem/che\r\n\r\nprem/liv\r\n"


def prematch_ini(port, password=PASSWORD, user=ROAD_USER):
    return ("[ftp]\r\nhost = 127.0.0.1:%d\r\nusername = %s\r\npassword = %s\r\n"
            "[options]\r\ndownload_rosters = yes\r\n" % (port, user, password))


pytestmark = [needs_fenwarp, on_both_servers]


@pytest.fixture
def league_ftp(ftp_root, start_server):
    files = {SHEETS_DIR + "/" + name: data for name, data in SHEETS.items()}
    files.update({ROSTER_DIR + "/" + name: data for name, data in ROSTERS.items()})
    files[SHEETS_DIR + "/arch/earlier_sht.txt"] = b"last round"
    harness.write_files(ftp_root, files)
    return start_server(user=ROAD_USER)


def make_facup(tmp_path, port, password=PASSWORD, user=ROAD_USER, club_list=None):
    """The admin's folder: fenwarp, WinSCP/WinSCP.com, prematch.ini, rosters.txt."""
    facup = tmp_path / "league" / "FACUP"
    harness.copy_program("fenwarp", facup)
    (facup / "WinSCP").mkdir()
    shutil.copy2(CLIENT, facup / "WinSCP" / "WinSCP.com")
    harness.write_files(facup, {"prematch.ini": prematch_ini(port, password, user),
                                "rosters.txt": club_list or CLUB_LIST})
    return facup


def run_fenwarp(facup):
    # Started from another folder: fenwarp works from its own folder. The
    # client's time-outs are shortened so that a stalled road fails in time.
    return harness.run(facup / "fenwarp", [], cwd=facup.parent, timeout=120,
                       env={"LEAGUE_FTP_TIMEOUT": "20"})


def assert_secret_kept(facup, result):
    streams = [result.stdout, result.stderr]
    streams += [p.read_bytes() for p in (facup / "_runtime" / "logs").glob("*")]
    for data in streams:
        assert PASSWORD.encode() not in data
        assert b"S3cr" not in data


def example_league():
    """The example league's roster files and team sheets, by file name."""
    folder = LEAGUE_DAT.parent
    if not LEAGUE_DAT.is_file():
        pytest.skip("the example league is not there yet: %s" % LEAGUE_DAT)
    sheets = {p.name: p.read_bytes() for p in folder.iterdir()
              if p.name.lower().endswith("sht.txt")}
    rosters = {p.name: p.read_bytes() for p in folder.iterdir()
               if p.suffix == ".txt" and len(p.stem) == 3 and p.stem.isalpha()
               and p.stem == p.stem.lower()}
    assert sheets and rosters
    return sheets, rosters


def test_whole_road_download_archive_check(tmp_path, ftp_root, start_server):
    if not harness.program("marlisk").is_file():
        pytest.skip("marlisk is not built yet")
    sheets, rosters = example_league()
    files = {SHEETS_DIR + "/" + name: data for name, data in sheets.items()}
    files.update({ROSTER_DIR + "/" + name: data for name, data in rosters.items()})
    files[SHEETS_DIR + "/arch/earlier_sht.txt"] = b"last round"
    harness.write_files(ftp_root, files)
    server = start_server(user=ROAD_USER)
    facup = make_facup(tmp_path, server.port, user=server.user,
                       club_list="".join("prem / %s\r\n" % Path(name).stem.upper()
                                         for name in sorted(rosters)))

    result = run_fenwarp(facup)
    assert result.status == 0, result.stderr.decode()
    assert result.stderr == b""
    out = result.stdout.decode()
    for line in ("Job succeeded: rosters\n", "Job succeeded: sheets\n",
                 "Source count: %d\n" % len(rosters), "All jobs completed successfully.\n"):
        assert line in out

    # Every roster and sheet, byte for byte, under its remote name.
    for name, data in {**rosters, **sheets}.items():
        assert (facup / name).read_bytes() == data, name
    # The sheets are archived on the server beside the earlier ones.
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR).iterdir()) == ["arch"]
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR / "arch").iterdir()) == \
        sorted(list(sheets) + ["earlier_sht.txt"])
    # One log per job, no script left, no half file anywhere.
    logs = sorted(p.name for p in (facup / "_runtime" / "logs").iterdir())
    assert len(logs) == 2 and logs[0].endswith("_rosters.log") and logs[1].endswith("_sheets.log")
    assert list((facup / "_runtime" / "scripts").iterdir()) == []
    assert not list(facup.glob(".download-*"))
    assert_secret_kept(facup, result)
    # Neither fenwarp nor the client shows the account on the console.
    for secret in (server.user, "127.0.0.1"):
        assert secret.encode() not in result.stdout + result.stderr
    assert server.logins() == 2  # one reused connection per job

    # marlisk in batch mode over what was downloaded.
    shutil.copy2(LEAGUE_DAT, facup / "league.dat")
    result = harness.run(harness.program("marlisk"), [], cwd=facup)
    assert result.status == 0
    assert result.stdout == harness.console("Batch check complete. Output written to 1errors.txt\n")
    errors = (facup / "1errors.txt").read_bytes()
    lines = errors.decode().split(harness.console("\n").decode())
    assert lines[:2] == ["NUMBER OF SHEETS", str(len(sheets))]
    assert "--- CHECK RESULTS ---" in lines
    for name in sheets:
        assert name[:3].upper() in lines

    # The example league checked where no download took place, in a folder
    # of the same name, gives the same summary byte for byte.
    reference = tmp_path / "reference" / "FACUP"
    harness.write_files(reference, {**rosters, **sheets})
    shutil.copy2(LEAGUE_DAT, reference / "league.dat")
    assert harness.run(harness.program("marlisk"), [], cwd=reference).status == 0
    assert errors == (reference / "1errors.txt").read_bytes()


FAILED_ROADS = [
    # name, how to break the road, failed jobs
    ("wrong password", "password", 2),
    ("missing remote folder", "folder", 1),
    # The server has the folder, the sheets template another letter case.
    ("sheets folder in other letter case", "case", 1),
    ("server not running", "server", 2),
]


@pytest.mark.parametrize("name, fault, failed", FAILED_ROADS, ids=[r[0] for r in FAILED_ROADS])
def test_failed_road_reports_jobs(tmp_path, ftp_root, league_ftp, name, fault, failed):
    port, password, user = league_ftp.port, PASSWORD, league_ftp.user
    with local_ftp.refused_port() as refused:
        if fault == "password":
            # vsftpd's anonymous account takes any password: there the
            # account itself is wrong.
            password = "not" + PASSWORD
            if league_ftp.kind == "vsftpd":
                user = "not" + user
        elif fault == "folder":
            shutil.rmtree(ftp_root / SHEETS_DIR)
        elif fault == "case":
            (ftp_root / SHEETS_DIR).rename(ftp_root / SHEETS_DIR.replace("FACUP", "FACup"))
        elif fault == "server":
            league_ftp.stop()
            port = refused
        facup = make_facup(tmp_path, port, password, user)
        result = run_fenwarp(facup)
    assert result.status == 1
    err = result.stderr.decode()
    assert "Job failed: sheets (exit code " in err
    assert ("Job failed: rosters (exit code " in err) == (failed == 2)
    assert err.endswith("Finished with %d failed job(s).\n" % failed)
    assert list((facup / "_runtime" / "scripts").iterdir()) == []
    assert_secret_kept(facup, result)
    if fault in ("folder", "case"):
        assert "No file matches" not in result.stdout.decode()
        for name in ROSTERS:
            assert (facup / name).read_bytes() == ROSTERS[name]


def test_unsafe_sheet_names_stay_out(tmp_path, ftp_root, league_ftp):
    harness.write_files(ftp_root, {SHEETS_DIR + "/..\\..\\evil_sht.txt": b"evil",
                                   SHEETS_DIR + "/x\\evil_sht.txt": b"evil"})
    facup = make_facup(tmp_path, league_ftp.port, user=league_ftp.user)
    result = run_fenwarp(facup)
    assert result.status == 1
    assert "Job failed: sheets (exit code " in result.stderr.decode()
    # The good sheets are fetched; nothing lands outside the folder and no
    # sheet is archived, since the sheets job stopped.
    assert sorted(p.name for p in tmp_path.iterdir()) == ["ftproot", "league", "servers"]
    assert sorted(p.name for p in (tmp_path / "league").iterdir()) == ["FACUP"]
    assert not [p for p in facup.iterdir() if "evil" in p.name]
    for name, data in SHEETS.items():
        assert (facup / name).read_bytes() == data
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR / "arch").iterdir()) == ["earlier_sht.txt"]


def test_sheet_sent_again_during_the_run_is_fetched_next_time(tmp_path, ftp_root, start_server):
    # A club sends its sheet again while a big sheet is still arriving: the
    # new version stays on the server, the sheets job fails, and the next run
    # fetches and archives it.
    big = b"x" * 48000
    files = {SHEETS_DIR + "/ars_sht.txt": SHEETS["ars_sht.txt"],
             SHEETS_DIR + "/che_sht.txt": big, SHEETS_DIR + "/arch/earlier_sht.txt": b"last round"}
    files.update({ROSTER_DIR + "/" + name: data for name, data in ROSTERS.items()})
    harness.write_files(ftp_root, files)
    server = start_server(user=ROAD_USER, rate=16000)
    facup = make_facup(tmp_path, server.port, user=server.user)
    sheet = ftp_root / SHEETS_DIR / "ars_sht.txt"
    again = b"ars\r\nN\r\nsent again\r\n"
    with when_present(facup, "ars_sht.txt", lambda: sheet.write_bytes(again)) as done:
        result = run_fenwarp(facup)
    assert done
    assert result.status == 1
    out, err = result.stdout.decode(), result.stderr.decode()
    assert "Job succeeded: rosters\n" in out
    assert ("Warning: /%s/ars_sht.txt changed on the server since it was downloaded; "
            "left in place\n" % SHEETS_DIR) in out
    assert "Job failed: sheets (exit code 1)\n" in err
    assert err.endswith("Finished with 1 failed job(s).\n")
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR).iterdir()) == ["arch", "ars_sht.txt"]
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR / "arch").iterdir()) == \
        ["che_sht.txt", "earlier_sht.txt"]
    assert_secret_kept(facup, result)

    result = run_fenwarp(facup)
    assert result.status == 0, result.stderr.decode()
    assert (facup / "ars_sht.txt").read_bytes() == again
    assert sorted(p.name for p in (ftp_root / SHEETS_DIR).iterdir()) == ["arch"]
