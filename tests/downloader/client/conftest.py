"""Fixtures of the client tests: a real FTP server per test, always stopped.

A test runs against pyftpdlib unless it is parametrized over `server_kind`
(see on_both_servers); vsftpd cases are skipped where vsftpd cannot run.
"""
import pytest

import local_ftp

USER = "league"
# An inner blank, a double quote, a percent sign, a backslash, ";" and "#":
# prematch.ini and the script must carry every one of them through unchanged.
PASSWORD = 'S3cr"et pa%26ss\\;#word'

# Runs a test once against each real server.
on_both_servers = pytest.mark.parametrize("server_kind", local_ftp.SERVER_KINDS)


@pytest.fixture
def server_kind():
    return "pyftpdlib"


@pytest.fixture
def ftp_root(tmp_path):
    root = tmp_path / "ftproot"
    root.mkdir()
    return root


@pytest.fixture
def start_server(tmp_path, ftp_root, server_kind):
    """start(*flags, user=USER, throttle=0): flags switch on a fault of the
    variant server (pyftpdlib only); vsftpd takes its anonymous account
    whatever `user` says (the server's `user` tells which one to log in
    with). `throttle` sends every file at about that many bytes a second."""
    started = []
    work = tmp_path / "servers"
    if server_kind == "vsftpd":
        reason = local_ftp.vsftpd_missing()
        if reason:
            pytest.skip(reason)

    def start(*flags, user=USER, throttle=0):
        work.mkdir(exist_ok=True)
        log = work / ("server%d.log" % len(started))
        if server_kind == "vsftpd":
            assert not flags, "the variant faults are pyftpdlib's"
            folder = work / ("vsftpd%d" % len(started))
            folder.mkdir()
            server = local_ftp.VsftpdServer(ftp_root, log, folder, max_rate=throttle)
        elif flags or throttle:
            if throttle:
                flags += ("--throttle", str(throttle))
            server = local_ftp.variant_server(ftp_root, user, PASSWORD, log, *flags)
        else:
            server = local_ftp.pyftpdlib_server(ftp_root, user, PASSWORD, log)
        started.append(server)
        return server.start()

    yield start
    for server in started:
        server.stop()
