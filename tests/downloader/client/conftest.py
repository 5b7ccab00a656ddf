"""Fixtures of the client tests: a real FTP server per test, always stopped."""
import pytest

import local_ftp

USER = "league"
# An inner blank, a double quote, a percent sign, a backslash, ";" and "#":
# prematch.ini and the script must carry every one of them through unchanged.
PASSWORD = 'S3cr"et pa%26ss\\;#word'


@pytest.fixture
def ftp_root(tmp_path):
    root = tmp_path / "ftproot"
    root.mkdir()
    return root


@pytest.fixture
def start_server(tmp_path, ftp_root):
    started = []

    def start(*flags, user=USER):
        log = tmp_path / ("server%d.log" % len(started))
        if flags:
            server = local_ftp.variant_server(ftp_root, user, PASSWORD, log, *flags)
        else:
            server = local_ftp.pyftpdlib_server(ftp_root, user, PASSWORD, log)
        started.append(server)
        return server.start()

    yield start
    for server in started:
        server.stop()
