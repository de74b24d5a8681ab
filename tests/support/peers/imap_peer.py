#!/usr/bin/python3
"""An IMAP peer for the mail tests (standard library only).

Knows CAPABILITY, LOGIN, LIST, SELECT/EXAMINE, NOOP, APPEND (synchronising
and non-synchronising literals) and LOGOUT. The mailboxes are those of
--mailboxes (comma-separated, default "INBOX"). Every command goes into
<record>/commands.log (the password of LOGIN left out); every appended
message into <record>/append-<n>.eml with <record>/append-<n>.json
({"mailbox": ..., "flags": ...}). Prints "ready <port>"; ends when stdin
closes or on SIGTERM. Options: see peerbase.arguments, plus --mailboxes.
"""
import json
import re

import peerbase

APPEND = re.compile(r'^APPEND\s+("(?:[^"\\]|\\.)*"|\S+)\s*(\([^)]*\))?\s*(?:"[^"]*"\s*)?\{(\d+)(\+?)\}$', re.I)


def unquote(text):
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return re.sub(r'\\(.)', r'\1', text[1:-1])
    return text


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Session(peerbase.LineHandler):
    def handle(self):
        server = self.server
        self.send("* OK [CAPABILITY IMAP4rev1] peer ready")
        logged_in = False
        while True:
            line = self.line()
            if line is None:
                return
            tag, _, rest = line.partition(" ")
            command, _, args = rest.partition(" ")
            command = command.upper()
            server.recorder.command("LOGIN " + args.split(" ")[0] if command == "LOGIN" else rest)
            if command == "CAPABILITY":
                self.send("* CAPABILITY IMAP4rev1")
                self.send(tag + " OK CAPABILITY completed")
            elif command == "NOOP":
                self.send(tag + " OK NOOP completed")
            elif command == "LOGOUT":
                self.send("* BYE")
                self.send(tag + " OK LOGOUT completed")
                return
            elif command == "LOGIN":
                parts = re.findall(r'"(?:[^"\\]|\\.)*"|\S+', args)
                if len(parts) == 2 and unquote(parts[0]) == server.user and unquote(parts[1]) == server.password:
                    logged_in = True
                    self.send(tag + " OK LOGIN completed")
                else:
                    self.send(tag + " NO [AUTHENTICATIONFAILED] invalid login")
            elif not logged_in:
                self.send(tag + " NO not logged in")
            elif command == "LIST":
                for name in server.mailboxes:
                    self.send('* LIST (\\HasNoChildren) "/" ' + quote(name))
                self.send(tag + " OK LIST completed")
            elif command in ("SELECT", "EXAMINE"):
                name = unquote(args.strip())
                if name in server.mailboxes:
                    self.send("* 0 EXISTS")
                    self.send("* 0 RECENT")
                    self.send("* FLAGS (\\Seen \\Answered \\Flagged \\Deleted \\Draft)")
                    self.send(tag + " OK [READ-WRITE] %s completed" % command)
                else:
                    self.send(tag + " NO no such mailbox")
            elif command == "APPEND":
                match = APPEND.match(rest)
                if not match:
                    self.send(tag + " BAD APPEND syntax")
                    continue
                name, flags, size, plus = unquote(match.group(1)), match.group(2) or "", int(match.group(3)), match.group(4)
                if not plus:
                    self.send("+ Ready for literal data")
                data = self.rfile.read(size)
                self.rfile.readline()
                if name not in server.mailboxes:
                    self.send(tag + " NO [TRYCREATE] no such mailbox")
                    continue
                with server.recorder.lock:
                    server.appended += 1
                    number = server.appended
                server.recorder.store("append-%d.json" % number, json.dumps({"mailbox": name, "flags": flags}).encode())
                server.recorder.store("append-%d.eml" % number, data)
                self.send(tag + " OK APPEND completed")
            else:
                self.send(tag + " BAD unknown command")


def main():
    parser = peerbase.arguments("IMAP peer")
    parser.add_argument("--mailboxes", default="INBOX")
    options = parser.parse_args()
    peerbase.serve(options, Session, mailboxes=[m for m in options.mailboxes.split(",") if m], appended=0)


if __name__ == "__main__":
    main()
