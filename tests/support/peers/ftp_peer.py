#!/usr/bin/python3
"""FTP peer of the upload tests (pyftpdlib).

One user with a password and full rights on --root. Options:
  --drop-after N   the first upload that passes N bytes keeps exactly N bytes
                   and its data connection is reset (the client sees a broken
                   transfer); later uploads run normally
  --refuse NAME    STOR of a file with that name is answered "550"
  --no-size        SIZE is answered "502" (a server without SIZE)
Prints "ready <port>" when it listens on 127.0.0.1 (port 0: a free one), then
one line per event: "connect", "login <user>", "stor <path>", "appe <path>",
"size <path>", "dele <path>", "refused <path>", "dropped <path> <bytes>",
"mode passive" or "mode active" (PASV/EPSV or PORT/EPRT).
"""
import argparse
import os
import socket
import struct
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def event(*parts):
    print(" ".join(str(p) for p in parts), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--drop-after", type=int, default=0)
    parser.add_argument("--refuse", default="")
    parser.add_argument("--no-size", action="store_true")
    args = parser.parse_args()

    state = {"drop": args.drop_after}

    class DroppingDTP(DTPHandler):
        def handle_read(self):
            limit = state["drop"]
            if not self.receive or limit <= 0:
                return DTPHandler.handle_read(self)
            try:
                chunk = self.recv(self.ac_in_buffer_size)
            except Exception:
                return DTPHandler.handle_read(self)
            if not chunk:
                self.transfer_finished = True
                return
            room = limit - self.tot_bytes_received
            self.tot_bytes_received += len(chunk)
            if len(chunk) < room:
                self.file_obj.write(chunk)
                return
            self.file_obj.write(chunk[:room])
            self.file_obj.flush()
            state["drop"] = 0
            event("dropped", self.cmd_channel.fs.fs2ftp(self.file_obj.name), limit)
            # A reset instead of an orderly close: the client's next send fails.
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.transfer_finished = False
            self._resp = ("426 Connection closed; transfer aborted.", lambda *a: None)
            self.close()

        handle_read_event = handle_read

    class PeerHandler(FTPHandler):
        dtp_handler = DroppingDTP

        def on_connect(self):
            event("connect")

        def on_login(self, username):
            event("login", username)

        def ftp_STOR(self, file, mode="w"):
            if args.refuse and os.path.basename(file) == args.refuse:
                event("refused", self.fs.fs2ftp(file))
                self.respond("550 Refused.")
                return
            event("appe" if mode == "a" else "stor", self.fs.fs2ftp(file))
            return FTPHandler.ftp_STOR(self, file, mode)

        def ftp_SIZE(self, path):
            event("size", self.fs.fs2ftp(path))
            if args.no_size:
                self.respond("502 Command not implemented.")
                return
            return FTPHandler.ftp_SIZE(self, path)

        def ftp_PASV(self, line):
            event("mode", "passive")
            return FTPHandler.ftp_PASV(self, line)

        def ftp_EPSV(self, line):
            event("mode", "passive")
            return FTPHandler.ftp_EPSV(self, line)

        def ftp_PORT(self, line):
            event("mode", "active")
            return FTPHandler.ftp_PORT(self, line)

        def ftp_EPRT(self, line):
            event("mode", "active")
            return FTPHandler.ftp_EPRT(self, line)

        def ftp_DELE(self, path):
            event("dele", self.fs.fs2ftp(path))
            return FTPHandler.ftp_DELE(self, path)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    PeerHandler.authorizer = authorizer
    PeerHandler.banner = "peer ready"
    PeerHandler.auth_failed_timeout = 0
    PeerHandler.passive_ports = None
    PeerHandler.permit_foreign_addresses = False

    server = FTPServer(("127.0.0.1", args.port), PeerHandler)
    server.max_cons = 32
    event("ready", server.address[1])
    try:
        server.serve_forever(handle_exit=False)
    except KeyboardInterrupt:
        pass
    finally:
        server.close_all()


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL, stream=sys.stderr)
    main()
