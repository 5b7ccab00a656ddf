"""pyftpdlib on 127.0.0.1 with one fault, for cases the stock server cannot show.

Usage: variant_server.py ROOT USER PASSWORD [--no-mlsd] [--broken NAME]
       [--stall NAME] [--arrive NAME] [--rate BYTES] [--nlst-450]
       [--unlistable NAME] [--stall-list] [--tls-required] [--log-commands]
  --no-mlsd      the server does not know MLSD, only NLST
  --broken NAME  sending the file NAME fails part-way (426)
  --stall NAME   sending the file NAME stalls for 30 seconds
  --arrive NAME  sending the file NAME makes late_sht.txt appear beside it
  --rate BYTES   files are sent at BYTES per second
  --nlst-450     NLST of a missing folder is answered 450, as ProFTPD does
  --unlistable NAME  the folder NAME cannot be read: MLSD is answered 550
                 and NLST 450, as ProFTPD does
  --stall-list   every listing stalls for 30 seconds (each one logged)
  --tls-required a login without TLS is refused (530), as on a server that
                 requires it
  --log-commands every command received is logged, as the stock server's -D
"""
import argparse
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

args = argparse.ArgumentParser()
args.add_argument("root")
args.add_argument("user")
args.add_argument("password")
args.add_argument("--no-mlsd", action="store_true")
args.add_argument("--broken")
args.add_argument("--stall")
args.add_argument("--arrive")
args.add_argument("--rate", type=int)
args.add_argument("--nlst-450", action="store_true")
args.add_argument("--unlistable")
args.add_argument("--stall-list", action="store_true")
args.add_argument("--tls-required", action="store_true")
args.add_argument("--log-commands", action="store_true")
opts = args.parse_args()


class FaultyFile:
    def __init__(self, real, mode):
        self._real = real
        self._mode = mode
        self._reads = 0
        self.name = real.name
        self.closed = False

    def read(self, size=-1):
        self._reads += 1
        if self._mode == "stall":
            time.sleep(30)
        if self._mode == "broken" and self._reads > 1:
            raise OSError(5, "disk gone")
        return self._real.read(16 if self._mode == "broken" else size)

    def close(self):
        self.closed = True
        self._real.close()

    def fileno(self):
        return self._real.fileno()


class FaultyFS(AbstractedFS):
    def open(self, filename, mode):
        real = super().open(filename, mode)
        name = os.path.basename(filename)
        if "r" in mode:
            if name == opts.broken:
                return FaultyFile(real, "broken")
            if name == opts.stall:
                return FaultyFile(real, "stall")
            if name == opts.arrive:
                with open(os.path.join(os.path.dirname(filename), "late_sht.txt"), "wb") as late:
                    late.write(b"handed in late\r\n")
        return real


class Throttled(ThrottledDTPHandler):
    write_limit = opts.rate or 0


def stall_listing(command):
    sys.stderr.write(">>> stalled %s <<<\n" % command)
    sys.stderr.flush()
    time.sleep(30)


class Handler(FTPHandler):
    abstracted_fs = FaultyFS
    use_sendfile = False
    if opts.rate:
        dtp_handler = Throttled
    proto_cmds = dict(FTPHandler.proto_cmds)
    if opts.no_mlsd:
        del proto_cmds["MLSD"]
        del proto_cmds["MLST"]

    def unlistable(self, path):
        return opts.unlistable is not None and os.path.basename(path) == opts.unlistable

    def ftp_USER(self, line):
        if opts.tls_required:
            self.respond("530 SSL/TLS required on the control channel.")
            return
        return super().ftp_USER(line)

    def ftp_MLSD(self, path):
        if opts.stall_list:
            stall_listing("MLSD")
        if self.unlistable(path):
            self.respond("550 Permission denied.")
            return
        return super().ftp_MLSD(path)

    def ftp_NLST(self, path):
        if opts.stall_list:
            stall_listing("NLST")
        if self.unlistable(path) or (opts.nlst_450 and not self.fs.lexists(path)):
            self.respond("450 No files found.")
            return
        return super().ftp_NLST(path)


authorizer = DummyAuthorizer()
authorizer.add_user(opts.user, opts.password, opts.root, perm="elradfmwMT")
Handler.authorizer = authorizer
logging.basicConfig(stream=sys.stderr, level=logging.DEBUG if opts.log_commands else logging.INFO)
server = FTPServer(("127.0.0.1", 0), Handler)
sys.stderr.write(">>> starting FTP server on 127.0.0.1:%d <<<\n" % server.address[1])
sys.stderr.flush()
server.serve_forever()
