"""The tests' own vsftpd start: a test talks to the server it started, even
when the port it chose is taken meanwhile by an FTP server of a test running
beside it, and a vsftpd that cannot start says why.
"""
import socket
import threading
from contextlib import contextmanager

import pytest

import local_ftp

STOCK_GREETING = b"220 (vsFTPd 3.0.3)\r\n"


@pytest.fixture(autouse=True)
def needs_vsftpd():
    reason = local_ftp.vsftpd_missing()
    if reason:
        pytest.skip(reason)


@contextmanager
def other_ftp_server():
    """Greets every connection as a stock vsftpd does, until the block ends."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    listener.settimeout(0.1)
    stop = threading.Event()

    def serve():
        while not stop.is_set():
            try:
                conn, _ = listener.accept()
            except OSError:
                continue
            with conn:
                conn.sendall(STOCK_GREETING)

    thread = threading.Thread(target=serve, daemon=True)
    thread.start()
    try:
        yield listener.getsockname()[1]
    finally:
        stop.set()
        thread.join(timeout=5)
        listener.close()


def chosen_ports(monkeypatch, ports):
    """The vsftpd start picks these ports, in this order, then free ones."""
    queue = list(ports)
    free_port = local_ftp._free_port
    monkeypatch.setattr(local_ftp, "_free_port", lambda: queue.pop(0) if queue else free_port())


def vsftpd(tmp_path):
    work = tmp_path / "vsftpd"
    work.mkdir()
    root = tmp_path / "ftproot"
    root.mkdir()
    return local_ftp.VsftpdServer(root, tmp_path / "server.log", work)


def greeting(port):
    with socket.create_connection(("127.0.0.1", port), timeout=5) as sock:
        return local_ftp._first_line(sock)


def test_a_port_taken_by_another_ftp_server_is_not_taken_for_ours(tmp_path, monkeypatch):
    with other_ftp_server() as taken:
        chosen_ports(monkeypatch, [taken, taken])
        server = vsftpd(tmp_path).start()
        try:
            assert server.port != taken
            assert greeting(server.port).startswith(server.greeting)
            assert greeting(taken) == STOCK_GREETING
        finally:
            server.stop()


def test_a_vsftpd_that_cannot_listen_says_why(tmp_path, monkeypatch):
    with other_ftp_server() as taken:
        chosen_ports(monkeypatch, [taken] * 100)
        server = vsftpd(tmp_path)
        with pytest.raises(RuntimeError) as failure:
            server.start()
    assert "vsftpd did not start" in str(failure.value)
    assert "500 OOPS: could not bind listening IPv4 socket" in str(failure.value)
