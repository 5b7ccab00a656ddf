"""The archive step moves only what arrived: a sheet that changed on the
server between its download and its move (a club sending it again, or still
uploading it) is left in place, named, and the run fails so that the admin
runs it again. On pyftpdlib and on vsftpd.
"""
import os

import pytest

import harness
from client_script import (assert_failed, assert_no_secret, local_files, open_line, quote,
                           run_client, when_present)
from conftest import on_both_servers

FOLDER = "/pub/FACUP"
SHEET = b"ARS\r\nN\r\n"
BIG = b"x" * 48000
RATE = 16000  # bytes per second: the big sheet takes two seconds or more


def grow(path):
    path.write_bytes(path.read_bytes() + b"433\r\n")


def rewrite_same_size(path):
    # Same length, other bytes, a later time: only the time tells.
    stat = path.stat()
    path.write_bytes(SHEET.swapcase())
    os.utime(path, (stat.st_atime, stat.st_mtime + 120))


SCRIPTS = {
    # fenwarp's sheets job: get the mask, archive the mask.
    "mask": ['get "%s/*.txt"' % FOLDER, 'mv "%s/*.txt" "%s/arch/"' % (FOLDER, FOLDER)],
    # One file by name, moved by name (the failing move last: it ends the script).
    "file": ['get "%s/a_sht.txt"' % FOLDER, 'get "%s/b_sht.txt"' % FOLDER,
             'mv "%s/b_sht.txt" "%s/arch/"' % (FOLDER, FOLDER),
             'mv "%s/a_sht.txt" "%s/arch/"' % (FOLDER, FOLDER)],
}

CHANGES = [("grown", grow, "mask"), ("rewritten with the same size", rewrite_same_size, "mask"),
           ("grown, moved by name", grow, "file")]


@on_both_servers
@pytest.mark.parametrize("name, change, script", CHANGES, ids=[c[0] for c in CHANGES])
def test_sheet_changed_after_download_stays_in_place(tmp_path, ftp_root, start_server, target,
                                                     name, change, script):
    harness.write_files(ftp_root, {FOLDER[1:] + "/a_sht.txt": SHEET,
                                   FOLDER[1:] + "/b_sht.txt": BIG,
                                   FOLDER[1:] + "/arch/keep": b""})
    server = start_server(rate=RATE, log_commands=True)
    sheet = ftp_root / FOLDER[1:] / "a_sht.txt"
    lines = ["option batch abort", "option confirm off", "option failonnomatch off",
             open_line(server.port, user=server.user), "lcd " + quote(str(target))]
    lines += SCRIPTS[script] + ["exit"]
    # The first sheet changes on the server while the second one arrives.
    with when_present(target, "a_sht.txt", lambda: change(sheet)) as done:
        result, log = run_client(tmp_path, lines)
    assert done

    assert_failed(result, "mv", "%s/a_sht.txt" % FOLDER)
    assert ("Left %s/a_sht.txt in place (changed on the server since it was downloaded)"
            % FOLDER) in log
    # The admin has the sheet as it was sent; the server keeps the new one
    # where the next run finds it. The sheet that did not change is archived.
    assert (target / "a_sht.txt").read_bytes() == SHEET
    assert (target / "b_sht.txt").read_bytes() == BIG
    assert local_files(ftp_root / FOLDER[1:]) == ["a_sht.txt", "arch"]
    assert local_files(ftp_root / FOLDER[1:] / "arch") == ["b_sht.txt", "keep"]
    assert_no_secret(result, log)
    # The mv follows the gets, so each sheet's time was taken with its
    # download: the check compares with that.
    commands = server.commands()
    for sheet in ("a_sht.txt", "b_sht.txt"):
        path = "%s/%s" % (FOLDER, sheet)
        assert commands.index("MDTM " + path) < commands.index("RETR " + path)
