#!/usr/bin/python3
"""An IMAP peer for the mail tests (standard library only).

Knows CAPABILITY, LOGIN, AUTHENTICATE PLAIN (when --auth-plain offers it,
with the initial response when --sasl-ir does), LIST, SELECT/EXAMINE, NOOP,
APPEND (synchronising and non-synchronising literals) and LOGOUT;
--login-disabled announces LOGINDISABLED and refuses LOGIN. The mailboxes are
those of --mailboxes (comma-separated, default "INBOX"). Every command goes
into <record>/commands.log (passwords left out: LOGIN keeps its user name,
AUTHENTICATE PLAIN is followed by "initial <user>" or "continued <user>");
every appended message into <record>/append-<n>.eml with
<record>/append-<n>.json ({"mailbox": ..., "flags": ...}). Prints
"ready <port>"; ends when stdin closes or on SIGTERM. Options: see
peerbase.arguments, plus --mailboxes, --auth-plain, --sasl-ir and
--login-disabled.
"""
import base64
import binascii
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
        options = server.options
        capabilities = "IMAP4rev1"
        if options.auth_plain:
            capabilities += " AUTH=PLAIN"
        if options.sasl_ir:
            capabilities += " SASL-IR"
        if options.login_disabled:
            capabilities += " LOGINDISABLED"
        self.send("* OK [CAPABILITY IMAP4rev1] peer ready")
        logged_in = False
        while True:
            line = self.line()
            if line is None:
                return
            tag, _, rest = line.partition(" ")
            command, _, args = rest.partition(" ")
            command = command.upper()
            if command == "LOGIN":
                server.recorder.command("LOGIN " + args.split(" ")[0])
            elif command == "AUTHENTICATE":
                server.recorder.command("AUTHENTICATE " + args.split(" ")[0])
            else:
                server.recorder.command(rest)
            if command == "CAPABILITY":
                self.send("* CAPABILITY " + capabilities)
                self.send(tag + " OK CAPABILITY completed")
            elif command == "AUTHENTICATE":
                mechanism, _, initial = args.partition(" ")
                if mechanism.upper() != "PLAIN" or not options.auth_plain or (initial and not options.sasl_ir):
                    self.send(tag + " BAD mechanism or initial response not offered")
                    continue
                how = "initial"
                if not initial:
                    self.send("+ ")
                    initial = self.line() or ""
                    how = "continued"
                if initial == "*":
                    self.send(tag + " BAD AUTHENTICATE cancelled")
                    continue
                try:
                    _, user, password = base64.b64decode(initial, validate=True).decode("utf-8").split("\0")
                except (binascii.Error, UnicodeDecodeError, ValueError):
                    self.send(tag + " BAD invalid PLAIN response")
                    continue
                server.recorder.command("%s %s" % (how, user))
                if user == server.user and password == server.password:
                    logged_in = True
                    self.send(tag + " OK AUTHENTICATE completed")
                else:
                    self.send(tag + " NO [AUTHENTICATIONFAILED] invalid login")
            elif command == "LOGIN" and options.login_disabled:
                self.send(tag + " NO [PRIVACYREQUIRED] LOGIN is disabled")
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
    parser.add_argument("--auth-plain", action="store_true")
    parser.add_argument("--sasl-ir", action="store_true")
    parser.add_argument("--login-disabled", action="store_true")
    options = parser.parse_args()
    peerbase.serve(options, Session, mailboxes=[m for m in options.mailboxes.split(",") if m], appended=0)


if __name__ == "__main__":
    main()
