#!/usr/bin/python3
"""HTTP peer of the form-post tests (Python's standard library only).

Default mode: answers every POST with --status (200) and the body given by
--answer ("OK"), and prints one line per request: "form " followed by a JSON object with
the path, the content type, the raw body and the decoded fields (a list of
[name, value] pairs, values decoded as UTF-8 form data).
--silent: accepts connections and never answers (nor reads).
Prints "ready <port>" when it listens on 127.0.0.1 (a free port).
"""
import argparse
import http.server
import json
import socket
import sys
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--answer", default="OK")
    parser.add_argument("--status", type=int, default=200)
    args = parser.parse_args()

    if args.silent:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        print("ready", listener.getsockname()[1], flush=True)
        held = []
        while True:
            connection, _ = listener.accept()
            held.append(connection)
            print("accepted", flush=True)

    answer = args.answer.encode("utf-8")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            fields = urllib.parse.parse_qsl(body.decode("ascii", "replace"), keep_blank_values=True,
                                            encoding="utf-8", errors="strict")
            record = {
                "path": self.path,
                "content_type": self.headers.get("Content-Type", ""),
                "body": body.decode("latin-1"),
                "fields": [[name, value] for name, value in fields],
            }
            print("form", json.dumps(record, ensure_ascii=True), flush=True)
            self.send_response(args.status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(answer)))
            self.end_headers()
            self.wfile.write(answer)

        def log_message(self, *unused):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("ready", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
