"""What the client asks the server for each file, as the server logged it.

A file is fetched with three commands (a data connection, SIZE, RETR). The
server's time of it (MDTM) is asked only for a file that a later `mv` of the
same script will move: the check before the move compares it, and nothing
else ever does. So the rosters, and a sheets job with archiving off, make
no more round trips than a plain download. On pyftpdlib and on vsftpd.
"""
import pytest

import harness
from client_script import open_line, quote, run_client
from conftest import on_both_servers

ROSTERS = "/pub/roster"
SHEETS = "/pub/FACUP"
ARCHIVE = SHEETS + "/arch"
FILES = {"pub/roster/ars.txt": b"Name Age\r\n", "pub/roster/che.txt": b"Name Age Nat\r\n",
         "pub/FACUP/a_sht.txt": b"ARS\r\nN\r\n", "pub/FACUP/b_sht.txt": b"CHE\r\nA\r\n",
         "pub/FACUP/arch/keep": b""}

FETCHED = ["SIZE", "RETR"]
# Fetched with its time, then checked and moved.
ARCHIVED = ["MDTM", "SIZE", "RETR", "MDTM", "SIZE", "RNFR", "RNTO"]

CASES = [
    # The sheets job with archiving off: no mv at all.
    ("mask, no mv", ['get "%s/*.txt"' % SHEETS],
     {"a_sht.txt": FETCHED, "b_sht.txt": FETCHED}),
    # The rosters job: files by name, never moved.
    ("files by name, no mv", ['get "%s/ars.txt"' % ROSTERS, 'get "%s/che.txt"' % ROSTERS],
     {"ars.txt": FETCHED, "che.txt": FETCHED}),
    # The sheets job with archiving on, beside gets that no mv covers: one
    # before it, and one after the mv, which cannot move what comes later.
    ("mask moved, rosters not", ['get "%s/ars.txt"' % ROSTERS, 'get "%s/*.txt"' % SHEETS,
                                 'mv "%s/*.txt" "%s/"' % (SHEETS, ARCHIVE),
                                 'get "%s/che.txt"' % ROSTERS],
     {"ars.txt": FETCHED, "che.txt": FETCHED, "a_sht.txt": ARCHIVED, "b_sht.txt": ARCHIVED}),
    # Only the file that the mv names is asked for its time.
    ("one file of the mask moved", ['get "%s/*.txt"' % SHEETS,
                                    'mv "%s/a_sht.txt" "%s"' % (SHEETS, ARCHIVE)],
     {"a_sht.txt": ARCHIVED, "b_sht.txt": FETCHED}),
]

DATA_CONNECTION = {"EPSV", "PASV", "EPRT", "PORT"}
TRANSFERS = {"RETR", "MLSD", "NLST", "LIST"}


def verb(command):
    return command.split(" ", 1)[0].upper()


def about(commands, name):
    """The verbs of the commands that name the file (RNTO names it too)."""
    return [verb(c) for c in commands if c.endswith("/" + name)]


@on_both_servers
@pytest.mark.parametrize("name, script, wanted", CASES, ids=[c[0] for c in CASES])
def test_time_asked_only_for_files_a_later_mv_moves(tmp_path, ftp_root, start_server, target,
                                                    name, script, wanted):
    harness.write_files(ftp_root, FILES)
    server = start_server(log_commands=True)
    lines = ["option batch abort", "option confirm off", "option failonnomatch off",
             open_line(server.port, user=server.user), "lcd " + quote(str(target))]
    result, log = run_client(tmp_path, lines + script + ["exit"])
    assert result.status == 0, result.stderr

    commands = server.commands()
    assert {file: about(commands, file) for file in wanted} == wanted
    moved = [file for file, verbs in wanted.items() if "MDTM" in verbs]
    assert sum(verb(c) == "MDTM" for c in commands) == 2 * len(moved)
    # One data connection per transfer: nothing else opens one.
    assert (sum(verb(c) in DATA_CONNECTION for c in commands) ==
            sum(verb(c) in TRANSFERS for c in commands))
    for file in wanted:
        assert (target / file).read_bytes() == FILES[
            next(path for path in FILES if path.endswith("/" + file))]
    assert sorted(p.name for p in (ftp_root / ARCHIVE[1:]).iterdir()) == sorted(moved + ["keep"])
