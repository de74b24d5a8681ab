#!/usr/bin/python3
"""A POP3 peer for the mail tests (standard library only).

Knows CAPA, USER, PASS, STAT, LIST, NOOP and QUIT; the mailbox holds
--messages messages of 100 bytes each. Every command goes into
<record>/commands.log (PASS without its argument). Prints "ready <port>";
ends when stdin closes or on SIGTERM. Options: see peerbase.arguments, plus
--messages.
"""
import peerbase


class Session(peerbase.LineHandler):
    def handle(self):
        server = self.server
        self.send("+OK POP3 peer ready")
        user = None
        logged_in = False
        while True:
            line = self.line()
            if line is None:
                return
            command, _, args = line.partition(" ")
            command = command.upper()
            server.recorder.command("PASS" if command == "PASS" else line)
            if command == "CAPA":
                self.send("+OK capability list follows")
                self.send("USER")
                self.send(".")
            elif command == "USER":
                user = args
                self.send("+OK")
            elif command == "PASS":
                if user == server.user and args == server.password:
                    logged_in = True
                    self.send("+OK logged in")
                else:
                    self.send("-ERR [AUTH] invalid login")
            elif command == "QUIT":
                self.send("+OK bye")
                return
            elif command == "NOOP":
                self.send("+OK")
            elif not logged_in:
                self.send("-ERR not logged in")
            elif command == "STAT":
                self.send("+OK %d %d" % (server.messages, server.messages * 100))
            elif command == "LIST":
                self.send("+OK %d messages" % server.messages)
                for number in range(1, server.messages + 1):
                    self.send("%d 100" % number)
                self.send(".")
            else:
                self.send("-ERR unknown command")


def main():
    parser = peerbase.arguments("POP3 peer")
    parser.add_argument("--messages", type=int, default=0)
    options = parser.parse_args()
    peerbase.serve(options, Session, messages=options.messages)


if __name__ == "__main__":
    main()
