"""HTTPS test peer: serves the files of a folder over TLS on 127.0.0.1.

Each request is appended to requests.log in the record folder as
"<method> <path>[?<query>] <user agent>|<cache-control>". The answer's status comes
from status.txt in the served folder (read on every request; lines
"<path> <code>"): a path listed there is answered with that code and an empty
body; other paths with 200 and the file, or 404 when there is none. Prints
"ready <port>" once it listens and ends when stdin closes or on SIGTERM.
"""
import argparse
import http.server
import os
import signal
import ssl
import sys
import threading
import urllib.parse


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--record", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    os.makedirs(args.record, exist_ok=True)
    log = open(os.path.join(args.record, "requests.log"), "a", buffering=1, encoding="utf-8")
    lock = threading.Lock()

    def statuses():
        table = {}
        try:
            with open(os.path.join(root, "status.txt"), encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 2:
                        table[parts[0]] = int(parts[1])
        except FileNotFoundError:
            pass
        return table

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def do_GET(self):
            parts = urllib.parse.urlsplit(self.path)
            path = urllib.parse.unquote(parts.path)
            with lock:
                log.write("GET %s%s %s|%s\n" % (path, "?" + parts.query if parts.query else "",
                                                 self.headers.get("User-Agent", ""),
                                                 self.headers.get("Cache-Control", "")))
            code = statuses().get(path)
            body = b""
            if code is None:
                file = os.path.normpath(os.path.join(root, path.lstrip("/")))
                if file.startswith(root + os.sep) and os.path.isfile(file):
                    with open(file, "rb") as f:
                        body = f.read()
                    code = 200
                else:
                    code = 404
            self.send_response(code)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def stop(*unused):
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    print("ready %d" % server.server_address[1], flush=True)
    sys.stdin.read()
    stop()


if __name__ == "__main__":
    main()
