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
def target(tmp_path):
    """The local folder a script's "lcd" names."""
    folder = tmp_path / "target"
    folder.mkdir()
    return folder


@pytest.fixture
def start_server(tmp_path, ftp_root, server_kind):
    """start(*flags, user=USER, rate=None, tls=False, log_commands=False):
    flags switch on a fault of the variant server (pyftpdlib only); `rate`
    sends files at that many bytes per second, `tls` refuses logins without
    TLS and `log_commands` keeps every command for server.commands(), on
    either server. vsftpd takes its anonymous account whatever `user` says (the
    server's `user` tells which one to log in with)."""
    started = []
    work = tmp_path / "servers"
    if server_kind == "vsftpd":
        reason = local_ftp.vsftpd_missing()
        if reason:
            pytest.skip(reason)

    def start(*flags, user=USER, rate=None, tls=False, log_commands=False):
        work.mkdir(exist_ok=True)
        log = work / ("server%d.log" % len(started))
        if server_kind == "vsftpd":
            assert not flags, "the variant faults are pyftpdlib's"
            folder = work / ("vsftpd%d" % len(started))
            folder.mkdir()
            server = local_ftp.VsftpdServer(ftp_root, log, folder, rate=rate, tls=tls,
                                            log_commands=log_commands)
        else:
            flags += ("--rate", str(rate)) if rate else ()
            flags += ("--tls-required",) if tls else ()
            if flags:
                flags += ("--log-commands",) if log_commands else ()
                server = local_ftp.variant_server(ftp_root, user, PASSWORD, log, *flags)
            else:
                server = local_ftp.pyftpdlib_server(ftp_root, user, PASSWORD, log,
                                                    log_commands=log_commands)
        started.append(server)
        return server.start()

    yield start
    for server in started:
        server.stop()
