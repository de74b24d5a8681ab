#!/usr/bin/python3
"""An SMTP peer for the mail tests (aiosmtpd).

Listens on 127.0.0.1 (port 0: a free one), prints "ready <port>" when it
accepts connections and runs until stdin closes or SIGTERM. Every command
line it receives (AUTH payloads left out) goes as one line into
<record>/commands.log ("connect" for each new connection, "tls" after a
STARTTLS handshake); every accepted mail into <record>/mail-<n>.eml (the raw bytes of
DATA) and <record>/mail-<n>.json (envelope, login and TLS state).

Options:
  --port N            port (default 0)
  --tls MODE          none | starttls | implicit (default none)
  --cert F --key F    server certificate and key (for starttls/implicit)
  --auth MECHS        AUTH mechanisms to announce, comma-separated, of
                      CRAM-MD5, LOGIN, PLAIN (default: none)
  --login USER:PASS   the one login accepted
  --reject CODE       answer every RCPT with CODE (e.g. 550)
  --hold-data N       a slow sink: the answer to DATA waits until N mails
                      have come in (at most 60 s); later ones are answered at once
  --record DIR        folder for the records (created)
"""
import argparse
import asyncio
import base64
import hmac
import json
import os
import secrets
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, auth_mechanism

ALL_MECHS = {"CRAM-MD5", "LOGIN", "PLAIN"}
INVALID = "535 5.7.8 Authentication credentials invalid"


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        os.makedirs(folder, exist_ok=True)
        self.log = open(os.path.join(folder, "commands.log"), "a", buffering=1, encoding="utf-8")

    def command(self, line):
        self.log.write(line + "\n")

    def mail(self, envelope, session, secure):
        self.count += 1
        base = os.path.join(self.folder, "mail-%d" % self.count)
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        info = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "mechanism": getattr(session, "kl_mechanism", None),
            "tls": secure,
        }
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(info, f)
        # The .eml appears last: a reader that sees it sees the whole record.
        os.rename(base + ".eml.part", base + ".eml")


class Handler:
    def __init__(self, options, recorder):
        self.options = options
        self.recorder = recorder
        self.data_count = 0
        self.held = None

    @auth_mechanism("CRAM-MD5")
    async def auth_CRAM__MD5(self, server, args):
        challenge = "<%s@peer>" % secrets.token_hex(8)
        answer = await server.challenge_auth(challenge)
        if not isinstance(answer, bytes):
            return AuthResult(success=False)
        user, _, digest = answer.decode().rpartition(" ")
        login, password = self.options.login.split(":", 1) if self.options.login else ("", "")
        expected = hmac.new(password.encode(), challenge.encode(), "md5").hexdigest()
        ok = user == login and hmac.compare_digest(expected, digest)
        server.session.kl_mechanism = "CRAM-MD5"
        if not ok:
            return AuthResult(success=False, handled=False, message=INVALID)
        return AuthResult(success=True, auth_data=LoginPassword(user.encode(), b""))

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.options.reject:
            return "%s 5.7.1 Empfang abgelehnt" % self.options.reject
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.options.hold_data > 0:
            self.data_count += 1
            if self.held is None:
                self.held = asyncio.Event()
            if self.data_count >= self.options.hold_data:
                self.held.set()
            try:
                await asyncio.wait_for(self.held.wait(), 60)
            except asyncio.TimeoutError:
                pass
        self.recorder.mail(envelope, session, server._tls_protocol is not None or self.options.tls == "implicit")
        return "250 OK: queued"


def authenticator(options):
    def check(server, session, envelope, mechanism, auth_data):
        session.kl_mechanism = mechanism
        login, password = options.login.split(":", 1) if options.login else ("", "")
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == login.encode() \
            and auth_data.password == password.encode()
        if not ok:
            return AuthResult(success=False, handled=False, message=INVALID)
        return AuthResult(success=True, auth_data=auth_data)
    return check


class RecordingSMTP(SMTP):
    def __init__(self, recorder, *args, **kwargs):
        self.recorder = recorder
        super().__init__(*args, **kwargs)

    def connection_made(self, transport):
        # A STARTTLS upgrade calls this again with the TLS transport.
        self.recorder.command("tls" if self._original_transport is not None else "connect")
        super().connection_made(transport)

    async def smtp_EHLO(self, hostname):
        self.recorder.command("EHLO " + hostname)
        await super().smtp_EHLO(hostname)

    async def smtp_HELO(self, hostname):
        self.recorder.command("HELO " + hostname)
        await super().smtp_HELO(hostname)

    async def smtp_STARTTLS(self, arg):
        self.recorder.command("STARTTLS")
        await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        self.recorder.command("AUTH " + (arg.split()[0] if arg else ""))
        await super().smtp_AUTH(arg)

    async def smtp_MAIL(self, arg):
        self.recorder.command("MAIL " + (arg or ""))
        await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        self.recorder.command("RCPT " + (arg or ""))
        await super().smtp_RCPT(arg)

    async def smtp_DATA(self, arg):
        self.recorder.command("DATA")
        await super().smtp_DATA(arg)

    async def smtp_QUIT(self, arg):
        self.recorder.command("QUIT")
        await super().smtp_QUIT(arg)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", choices=["none", "starttls", "implicit"], default="none")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--auth", default="")
    parser.add_argument("--login", default="")
    parser.add_argument("--reject", default="")
    parser.add_argument("--hold-data", type=int, default=0)
    parser.add_argument("--record", required=True)
    options = parser.parse_args()

    recorder = Recorder(options.record)
    context = None
    if options.tls != "none":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
    wanted = {m.strip().upper() for m in options.auth.split(",") if m.strip()}
    handler = Handler(options, recorder)

    def factory():
        return RecordingSMTP(
            recorder, handler,
            hostname="peer.test",
            tls_context=context if options.tls == "starttls" else None,
            require_starttls=False,
            authenticator=authenticator(options),
            auth_require_tls=False,
            auth_exclude_mechanism=sorted(ALL_MECHS - wanted),
        )

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, options.host, options.port,
        ssl=context if options.tls == "implicit" else None))
    port = server.sockets[0].getsockname()[1]
    stop = loop.create_future()
    loop.add_signal_handler(signal.SIGTERM, lambda: stop.done() or stop.set_result(None))
    loop.add_reader(sys.stdin.fileno(), lambda: (sys.stdin.buffer.read1(4096) or stop.done() or stop.set_result(None)))
    print("ready %d" % port, flush=True)
    loop.run_until_complete(stop)
    server.close()


if __name__ == "__main__":
    main()
