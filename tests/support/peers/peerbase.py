"""Common ground of the line-based test peers (IMAP, POP3): a threaded TCP
server on 127.0.0.1, implicit TLS when a certificate is given, a record
folder with commands.log, the "ready <port>" line, and the end when stdin
closes or SIGTERM arrives."""
import argparse
import os
import signal
import socketserver
import ssl
import sys
import threading


def arguments(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", choices=["none", "implicit"], default="implicit")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--login", default="", help="USER:PASS, the one login accepted")
    parser.add_argument("--record", required=True)
    return parser


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.lock = threading.Lock()
        os.makedirs(folder, exist_ok=True)
        self.log = open(os.path.join(folder, "commands.log"), "a", buffering=1, encoding="utf-8")

    def command(self, line):
        with self.lock:
            self.log.write(line + "\n")

    def store(self, name, data):
        """Writes a record file; it appears under its name only when complete."""
        path = os.path.join(self.folder, name)
        with open(path + ".part", "wb") as f:
            f.write(data)
        os.rename(path + ".part", path)


class LineHandler(socketserver.StreamRequestHandler):
    """Base of a peer's session: readline()/send() on the (TLS) socket."""

    def setup(self):
        super().setup()
        self.server.recorder.command("connect")

    def send(self, text):
        self.wfile.write(text.encode("utf-8") + b"\r\n")
        self.wfile.flush()

    def line(self):
        raw = self.rfile.readline()
        if not raw:
            return None
        return raw.rstrip(b"\r\n").decode("utf-8", "replace")


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, options, handler):
        super().__init__((options.host, options.port), handler)
        self.options = options
        self.recorder = Recorder(options.record)
        self.context = None
        if options.tls == "implicit":
            self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.context.load_cert_chain(options.cert, options.key)
        login = options.login.split(":", 1) if options.login else ["", ""]
        self.user, self.password = login[0], login[1]

    def get_request(self):
        sock, address = super().get_request()
        if self.context is not None:
            try:
                sock = self.context.wrap_socket(sock, server_side=True)
            except (ssl.SSLError, OSError):
                self.recorder.command("tls-failed")
                sock.close()
                raise OSError("TLS handshake failed")
        return sock, address


def serve(options, handler, **state):
    """Runs the peer; `state` becomes attributes of the server object."""
    server = Server(options, handler)
    for name, value in state.items():
        setattr(server, name, value)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())

    def watch_stdin():
        while sys.stdin.buffer.read1(4096):
            pass
        stop.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("ready %d" % server.server_address[1], flush=True)
    stop.wait()
    server.shutdown()
