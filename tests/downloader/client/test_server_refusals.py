"""What the client does when a real server refuses something, on pyftpdlib
and on vsftpd: the job fails, names what failed and quotes the server's own
reply, never the password.
"""
import time

import pytest

import harness
from client_script import (assert_failed, assert_no_secret, local_files, open_line, quote,
                           run_client, when_present)

SHEET = b"ARS\r\nN\r\n"

# Each case: how the server or the script is set up, the failing command,
# and the server's reply line on each server (it differs, the road does not).
REPLIES = [
    # The client asks for the size before the file; that is what is refused.
    ("missing file", {}, 'get "/pub/none_sht.txt"',
     {"pyftpdlib": "550 /pub/none_sht.txt is not retrievable.",
      "vsftpd": "550 Could not get file size."}),
    ("unknown account", {"user": "not-an-account"}, None,
     {"pyftpdlib": "530 Authentication failed.",
      "vsftpd": "530 This FTP server is anonymous only."}),
    # The password is right, but the server wants TLS first.
    ("login needs TLS", {"tls": True}, None,
     {"pyftpdlib": "530 SSL/TLS required on the control channel.",
      "vsftpd": "530 Anonymous sessions must use encryption."}),
    ("move refused", {}, 'mv "/pub/a_sht.txt" "/pub/nope/"',
     {"pyftpdlib": "550 No such file or directory.", "vsftpd": "550 Rename failed."}),
]


@pytest.mark.parametrize("server_kind", ["pyftpdlib", "vsftpd"])
@pytest.mark.parametrize("name, setup, command, replies", REPLIES, ids=[r[0] for r in REPLIES])
def test_errors_quote_the_server_reply(tmp_path, ftp_root, start_server, target, server_kind,
                                       name, setup, command, replies):
    harness.write_files(ftp_root, {"pub/a_sht.txt": SHEET})
    server = start_server(tls=setup.get("tls", False))
    user = setup.get("user", server.user)
    lines = ["option batch abort", open_line(server.port, user=user),
             "lcd " + quote(str(target))] + ([command] if command else []) + ["exit"]
    result, log = run_client(tmp_path, lines)
    failing = (command or "open").split()[0]
    reply = replies[server_kind]
    if failing == "open":
        assert_failed(result, "open", "Login denied (server reply: %s)" % reply)
    else:
        assert_failed(result, failing, "the server replied: " + reply)
    assert "FAILED: " in log and reply in log
    assert_no_secret(result, log)
    assert local_files(target) == []


def sheets_script(server, target, folder="/pub/FACUP"):
    """The sheets job as fenwarp writes it: get the mask, archive it."""
    return ["option batch abort", "option confirm off", "option failonnomatch off",
            open_line(server.port, user=server.user), "lcd " + quote(str(target)),
            'get "%s/*.txt"' % folder, 'mv "%s/*.txt" "%s/arch/"' % (folder, folder), "exit"]


def both_and(*variants):
    """Cases for both servers, plus pyftpdlib cases with variant flags that
    answer as other servers do."""
    return ([pytest.param(kind, (), id=kind) for kind in ("pyftpdlib", "vsftpd")] +
            [pytest.param("pyftpdlib", flags, id=name) for name, flags in variants])


# A folder the server cannot list is no empty folder: "No file matches"
# there would pass a typo in the sheets template as "no club sent a sheet".
@pytest.mark.parametrize("server_kind, flags", both_and(
    ("NLST of a missing folder answered 450", ("--no-mlsd", "--nlst-450"))))
def test_sheets_folder_in_other_letter_case_fails_the_job(tmp_path, ftp_root, start_server,
                                                           target, server_kind, flags):
    harness.write_files(ftp_root, {"pub/FACup/a_sht.txt": SHEET, "pub/FACup/arch/keep": b""})
    server = start_server(*flags)
    result, log = run_client(tmp_path, sheets_script(server, target))
    assert_failed(result, "get", "Cannot list remote folder /pub/FACUP: the server replied: 5")
    assert "No file matches" not in log and "mv " not in log
    assert local_files(target) == []
    assert_no_secret(result, log)


def test_folder_the_server_may_not_list_fails_the_job(tmp_path, ftp_root, start_server, target):
    # MLSD refused with 550 (as ProFTPD does for a folder it may not read)
    # and NLST answered 450: no fall-back turns that into an empty folder.
    harness.write_files(ftp_root, {"pub/FACUP/a_sht.txt": SHEET})
    server = start_server("--unlistable", "FACUP")
    result, log = run_client(tmp_path, sheets_script(server, target))
    assert_failed(result, "get", "Cannot list remote folder /pub/FACUP: "
                  "the server replied: 550 Permission denied.")
    assert local_files(target) == []


def test_stalled_listing_costs_one_time_out(tmp_path, ftp_root, start_server, target):
    harness.write_files(ftp_root, {"pub/FACUP/a_sht.txt": SHEET})
    server = start_server("--stall-list")
    started = time.monotonic()
    result, log = run_client(tmp_path, sheets_script(server, target),
                             env={"LEAGUE_FTP_TIMEOUT": "3"})
    elapsed = time.monotonic() - started
    assert_failed(result, "get", "Cannot list remote folder /pub/FACUP: ")
    # One time-out, not a second one for a listing of another kind.
    assert elapsed < 5.5, elapsed
    assert local_files(target) == []


# A listed sheet the server then refuses to send is a lost sheet, not a
# folder: the get fails naming it, and nothing of the job is archived.
BIG = b"x" * 48000
RATE = 16000  # bytes per second: the big sheet takes two seconds or more


@pytest.mark.parametrize("server_kind, flags", both_and(("pyftpdlib without MLSD", ("--no-mlsd",))))
def test_sheet_gone_after_the_listing_fails_the_job(tmp_path, ftp_root, start_server, target,
                                                    server_kind, flags):
    harness.write_files(ftp_root, {"pub/FACUP/a_sht.txt": BIG, "pub/FACUP/b_sht.txt": SHEET,
                                   "pub/FACUP/arch/keep": b""})
    server = start_server(*flags, rate=RATE)
    gone = ftp_root / "pub" / "FACUP" / "b_sht.txt"
    # While the first sheet arrives, the second one is taken away.
    with when_present(target, ".download-*", gone.unlink) as done:
        result, log = run_client(tmp_path, sheets_script(server, target))
    assert done
    assert_failed(result, "get",
                  "Download of /pub/FACUP/b_sht.txt failed: the server replied: 550 ")
    assert "Skipped" not in log
    assert local_files(target) == ["a_sht.txt"]
    assert local_files(ftp_root / "pub" / "FACUP") == ["a_sht.txt", "arch"]
    assert local_files(ftp_root / "pub" / "FACUP" / "arch") == ["keep"]


@pytest.mark.parametrize("server_kind", ["vsftpd"])
def test_sheet_the_server_may_not_read_fails_the_job(tmp_path, ftp_root, start_server, target,
                                                     server_kind):
    # vsftpd sends only files everyone may read.
    harness.write_files(ftp_root, {"pub/FACUP/a_sht.txt": SHEET, "pub/FACUP/b_sht.txt": SHEET,
                                   "pub/FACUP/arch/keep": b""})
    (ftp_root / "pub" / "FACUP" / "b_sht.txt").chmod(0o600)
    server = start_server()
    result, log = run_client(tmp_path, sheets_script(server, target))
    assert_failed(result, "get", "Download of /pub/FACUP/b_sht.txt failed: "
                  "the server replied: 550 Failed to open file.")
    assert "Skipped" not in log
    assert local_files(target) == ["a_sht.txt"]
    assert local_files(ftp_root / "pub" / "FACUP" / "arch") == ["keep"]


@pytest.mark.parametrize("server_kind", ["vsftpd"])
def test_folder_the_server_may_enter_but_not_read_fails_the_job(tmp_path, ftp_root, start_server,
                                                                target, server_kind):
    # vsftpd lists such a folder as though it were a file: its own path.
    harness.write_files(ftp_root, {"pub/FACUP/a_sht.txt": SHEET, "pub/FACUP/arch/keep": b""})
    server = start_server()
    (ftp_root / "pub" / "FACUP").chmod(0o333)
    result, log = run_client(tmp_path, sheets_script(server, target))
    assert_failed(result, "get", "Cannot list remote folder /pub/FACUP: the server listed the "
                  "folder itself, not what it holds (no permission to read it?)")
    assert "No file matches" not in log and "mv " not in log
    assert local_files(target) == []
    assert_no_secret(result, log)
