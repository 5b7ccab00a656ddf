"""What the client does when a real server refuses something, on pyftpdlib
and on vsftpd: the job fails, names what failed and quotes the server's own
reply, never the password.
"""
import pytest

import harness
from client_script import assert_failed, assert_no_secret, local_files, open_line, quote, run_client
from conftest import PASSWORD

PUB = "/pub"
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
