"""The POSIX console FTP client on hand-written scripts against a real server.

Each test starts its own FTP server on 127.0.0.1 and writes a script of the
shape fenwarp writes (CR LF lines, quoted arguments with doubled quotes).
"""
import time

import pytest

import harness
import local_ftp
from client_script import (CLIENT, assert_failed, assert_no_secret, local_files, open_line, quote,
                           run_client)
from conftest import on_both_servers

SHEETS = "/public_html/submitter/FACUP"

# Byte-exact contents: CR LF lines, a lone LF, non-ASCII and binary bytes.
ARS = b"ARS\r\n433\r\nGK Jones\r\n\xc3\xa9t\xc3\xa9\r\n"
CHE = b"CHE\nbin\x00\x01\xff\r\n"
ROSTER = b"Name Age Nat\r\n---- --- ---\r\nJones 23 eng\r\n"


@pytest.fixture
def league_server(ftp_root, start_server):
    harness.write_files(ftp_root, {
        SHEETS[1:] + "/ars_sht.txt": ARS,
        SHEETS[1:] + "/CHE_SHT.TXT": CHE,
        SHEETS[1:] + "/readme.doc": b"not a sheet",
        SHEETS[1:] + "/arch/old_sht.txt": b"old",
        SHEETS[1:] + "/folder.txt/inner.txt": b"inside a folder",
        "public_html/text_files/prem/roster/ars.txt": ROSTER,
    })
    return start_server()


@on_both_servers
@pytest.mark.parametrize("line_end", ["\r\n", "\n"])
def test_gets_file_and_mask_and_moves_sheets_into_arch(tmp_path, ftp_root, league_server,
                                                       target, line_end):
    result, log = run_client(tmp_path, [
        "option batch abort",
        "option confirm off",
        "option failonnomatch off",
        open_line(league_server.port, user=league_server.user),
        "lcd " + quote(str(target)),
        'get "/public_html/text_files/prem/roster/ars.txt"',
        'get "%s/*.txt"' % SHEETS,
        'mv "%s/*.txt" "%s/arch/"' % (SHEETS, SHEETS),
        "exit",
    ], line_end=line_end)
    assert result.status == 0, result.stderr
    assert result.stderr == b""
    assert local_files(target) == ["CHE_SHT.TXT", "ars.txt", "ars_sht.txt"]
    assert (target / "ars.txt").read_bytes() == ROSTER
    assert (target / "ars_sht.txt").read_bytes() == ARS
    assert (target / "CHE_SHT.TXT").read_bytes() == CHE
    sheets = ftp_root / SHEETS[1:]
    assert local_files(sheets) == ["arch", "folder.txt", "readme.doc"]
    assert local_files(sheets / "arch") == ["CHE_SHT.TXT", "ars_sht.txt", "old_sht.txt"]
    assert (sheets / "arch" / "ars_sht.txt").read_bytes() == ARS
    # One line per command and per file, each with its outcome.
    for line in ("Line 4: open ftp://%s@127.0.0.1:%d/ -password=*** - OK"
                 % (league_server.user, league_server.port),
                 'Line 6: get "/public_html/text_files/prem/roster/ars.txt" - OK',
                 "Downloaded %s/ars_sht.txt to %s/ars_sht.txt (%d bytes)" % (SHEETS, target, len(ARS)),
                 "Moved %s/CHE_SHT.TXT to %s/arch/CHE_SHT.TXT" % (SHEETS, SHEETS),
                 'Line 8: mv "%s/*.txt" "%s/arch/" - OK' % (SHEETS, SHEETS),
                 "Line 9: exit - OK"):
        assert line in log, log
    assert_no_secret(result, log)
    # The whole script ran over one reused connection.
    assert league_server.logins() == 1


@on_both_servers
@pytest.mark.parametrize("option, status", [("option failonnomatch off", 0), (None, 1)])
def test_mask_without_match(tmp_path, ftp_root, start_server, target, option, status):
    (ftp_root / "empty").mkdir()
    server = start_server()
    lines = ["option batch abort", option, open_line(server.port, user=server.user), "lcd " + quote(str(target)),
             'get "/empty/*.txt"', 'mv "/empty/*.txt" "/empty/arch/"', "exit"]
    result, log = run_client(tmp_path, [line for line in lines if line])
    assert result.status == status
    if status:
        assert_failed(result, "get", "No file matches /empty/*.txt")
    else:
        assert result.stderr == b""
        assert "No file matches /empty/*.txt" in log
    assert local_files(target) == []


# Each case: script lines after "option batch abort" (PORT stands for the
# server's port) and the words its one-line error must hold.
FAILURES = [
    ("wrong password",
     ['open ftp://league@127.0.0.1:PORT/ -password="wrong"', 'get "/x.txt"'],
     ["open", "Login denied"]),
    ("missing remote folder",
     ["OPEN", 'get "/public_html/submitter/NOPE/*.txt"'],
     ["get", "Cannot list remote folder /public_html/submitter/NOPE"]),
    ("missing remote file",
     ["OPEN", 'get "/public_html/text_files/prem/roster/zzz.txt"'],
     ["get", "/public_html/text_files/prem/roster/zzz.txt"]),
    ("move into missing folder",
     ["OPEN", 'mv "%s/ars_sht.txt" "%s/nope/"' % (SHEETS, SHEETS)],
     ["mv", "ars_sht.txt"]),
    ("unknown command",
     ["OPEN", 'put "x.txt"'],
     ['Unknown command "put"']),
    ("get before open",
     ['get "/x.txt"'],
     ["No session open"]),
    ("unsupported option",
     ["option batch continue"],
     ["option batch continue"]),
    ("missing local folder",
     ["OPEN", 'lcd "TARGET/nope"'],
     ["lcd", "nope"]),
    ("unclosed quote",
     ["OPEN", 'get "/x.txt'],
     ["Unclosed double quote"]),
    ("mask in a folder name",
     ["OPEN", 'get "/public_html/*/FACUP/a.txt"'],
     ["last path component"]),
]


@on_both_servers
@pytest.mark.parametrize("name, lines, words", FAILURES, ids=[case[0] for case in FAILURES])
def test_failures_stop_the_script(tmp_path, ftp_root, league_server, target, name, lines, words):
    port = str(league_server.port)
    # On vsftpd, which takes any password from its anonymous account, the
    # wrong password's case is a login with an account it does not know.
    lines = [open_line(league_server.port, user=league_server.user) if line == "OPEN" else
             line.replace("PORT", port).replace("TARGET", str(target)) for line in lines]
    result, log = run_client(tmp_path, ["option batch abort", "lcd " + quote(str(target))]
                             + lines + ['get "%s/ars_sht.txt"' % SHEETS, "exit"])
    assert_failed(result, *words)
    assert "FAILED" in log and "Script aborted" in log
    assert "exit" not in log  # nothing after the failing command ran
    assert local_files(target) == []
    assert_no_secret(result, log)


# User names as prematch.ini gives them and as the server knows them. fenwarp
# writes the user name into the session address without quotes, with each
# double quote doubled; "%XX" stands for that byte, as in any session address.
USER_NAMES = [
    ("at_sign", "cup@league", "cup@league"),
    ("colon_and_slash", "fa:cup/1", "fa:cup/1"),
    ("double_quote", 'club"s', 'club"s'),
    ("quotes_around", '"x"@y', '"x"@y'),
    ("percent_without_hex", "50%off%", "50%off%"),
    ("percent_encoded_blank", "john%20smith", "john smith"),
]


@pytest.mark.parametrize("user, login", [case[1:] for case in USER_NAMES],
                         ids=[case[0] for case in USER_NAMES])
def test_user_names_as_fenwarp_writes_them(tmp_path, ftp_root, start_server, target, user, login):
    harness.write_files(ftp_root, {"pub/a_sht.txt": ARS})
    server = start_server(user=login)
    result, log = run_client(tmp_path, [
        "option batch abort", open_line(server.port, user=user.replace('"', '""')),
        "lcd " + quote(str(target)), 'get "/pub/a_sht.txt"', "exit"])
    assert result.status == 0, result.stderr
    assert (target / "a_sht.txt").read_bytes() == ARS
    assert server.logins() == 1
    assert_no_secret(result, log)


def test_server_not_running(tmp_path, target):
    with local_ftp.refused_port() as port:
        result, log = run_client(tmp_path, ["option batch abort", open_line(port),
                                            "lcd " + quote(str(target)), 'get "/a.txt"', "exit"])
    assert_failed(result, "open", "Cannot open session")
    assert_no_secret(result, log)


@on_both_servers
def test_unsafe_server_names_never_leave_the_folder(tmp_path, ftp_root, start_server, target):
    harness.write_files(ftp_root, {
        "pub/good_sht.txt": b"good",
        "pub/..\\evil_sht.txt": b"evil",
        "pub/sub\\evil.txt": b"evil",
        "pub/c:evil.txt": b"evil",
    })
    server = start_server()
    result, log = run_client(tmp_path, [
        "option batch abort", open_line(server.port, user=server.user),
        "lcd " + quote(str(target)), 'get "/pub/*.txt"', 'mv "/pub/*.txt" "/pub/arch/"', "exit"])
    assert_failed(result, "get", "Refused 3 unsafe remote file name(s)")
    # The safe file is fetched; nothing else is written, inside or outside.
    assert local_files(target) == ["good_sht.txt"]
    assert local_files(tmp_path) == ["ftproot", "job.log", "job.txt", "servers", "target"]
    assert 'Refused unsafe remote file name "..\\evil_sht.txt" in /pub' in log
    # Batch abort: nothing was moved.
    assert not (ftp_root / "pub" / "arch").exists()

    result, log = run_client(tmp_path, [
        "option batch abort", open_line(server.port, user=server.user),
        "lcd " + quote(str(target)), 'get "/pub/..\\evil_sht.txt"', "exit"])
    assert_failed(result, "get", "Refused unsafe remote file name")
    assert local_files(target) == ["good_sht.txt"]


def test_broken_transfer_leaves_no_half_file(tmp_path, ftp_root, start_server, target):
    harness.write_files(ftp_root, {"pub/big_sht.txt": b"x" * 200000})
    (target / "big_sht.txt").write_bytes(b"yesterday's sheet")
    server = start_server("--broken", "big_sht.txt")
    result, log = run_client(tmp_path, [
        "option batch abort", open_line(server.port), "lcd " + quote(str(target)),
        'get "/pub/big_sht.txt"', "exit"])
    assert_failed(result, "get", "/pub/big_sht.txt")
    assert local_files(target) == ["big_sht.txt"]
    assert (target / "big_sht.txt").read_bytes() == b"yesterday's sheet"


def test_stalled_server_fails_within_the_time_out(tmp_path, ftp_root, start_server, target):
    harness.write_files(ftp_root, {"pub/slow_sht.txt": b"slow"})
    server = start_server("--stall", "slow_sht.txt")
    started = time.monotonic()
    result, log = run_client(tmp_path, [
        "option batch abort", open_line(server.port), "lcd " + quote(str(target)),
        'get "/pub/slow_sht.txt"', "exit"], env={"LEAGUE_FTP_TIMEOUT": "2"})
    assert time.monotonic() - started < 20
    assert_failed(result, "get", "/pub/slow_sht.txt")
    assert local_files(target) == []


@on_both_servers
def test_server_without_mlsd_skips_folders(tmp_path, ftp_root, start_server, target, server_kind):
    harness.write_files(ftp_root, {"pub/a_sht.txt": b"a", "pub/dir.txt/x": b"x"})
    # vsftpd has no MLSD of its own.
    server = start_server(*(["--no-mlsd"] if server_kind == "pyftpdlib" else []))
    result, log = run_client(tmp_path, [
        "option batch abort", "option failonnomatch off", open_line(server.port, user=server.user),
        "lcd " + quote(str(target)), 'get "/pub/*.txt"', "exit"])
    assert result.status == 0, result.stderr
    assert local_files(target) == ["a_sht.txt"]
    assert "Skipped /pub/dir.txt (not a regular file)" in log


def test_sheet_handed_in_during_the_run_is_not_archived(tmp_path, ftp_root, start_server, target):
    harness.write_files(ftp_root, {"pub/a_sht.txt": b"a", "pub/b_sht.txt": b"b",
                                   "pub/arch/keep": b""})
    # Sending b_sht.txt makes late_sht.txt appear, after the listing was read.
    server = start_server("--arrive", "b_sht.txt")
    result, log = run_client(tmp_path, [
        "option batch abort", "option failonnomatch off", open_line(server.port),
        "lcd " + quote(str(target)), 'get "/pub/*.txt"', 'mv "/pub/*.txt" "/pub/arch/"', "exit"])
    assert result.status == 0, result.stderr
    assert local_files(target) == ["a_sht.txt", "b_sht.txt"]
    assert local_files(ftp_root / "pub") == ["arch", "late_sht.txt"]
    assert local_files(ftp_root / "pub" / "arch") == ["a_sht.txt", "b_sht.txt", "keep"]
    assert "Left /pub/late_sht.txt in place (not downloaded by this script)" in log


@pytest.mark.parametrize("args, words", [
    ([], ["No script given"]),
    (["/script=MISSING"], ["Cannot open script file"]),
    (["/script=SCRIPT", "/log=NOFOLDER/x.log"], ["Cannot open log file"]),
    (["/script=SCRIPT", "/command"], ["Unknown command-line argument: /command"]),
])
def test_command_line_errors(tmp_path, args, words):
    script = tmp_path / "s.txt"
    script.write_bytes(b"exit\r\n")
    args = [a.replace("MISSING", str(tmp_path / "none.txt")).replace("SCRIPT", str(script))
            .replace("NOFOLDER", str(tmp_path / "none")) for a in args]
    result = harness.run(CLIENT, args, cwd=tmp_path)
    assert_failed(result, *words)
