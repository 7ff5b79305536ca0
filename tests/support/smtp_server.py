"""A real SMTP server for the tests (aiosmtpd on 127.0.0.1), recording every message it takes.

Usage: smtp_server.py OUT_DIR [--tls CERT KEY] [--login USER PASSWORD] [--auth-without-tls]
                      [--refuse ADDRESS]...
Prints "PORT <n>" once it listens and serves until it is terminated. Each message becomes a
folder OUT_DIR/message-<n> with one file per fact: mail_from, rcpt_tos (one per line), data (as
received), helo (the greeting name), tls ("1" when encrypted), mechanism and login (of the
authentication), and as decoded by Python's email package: header_names, subject, from, to,
body, attachment, attachment_name.
"""
import argparse
import asyncio
import email
import email.policy
import os
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Recorder:
    def __init__(self, out_dir, refused):
        self.out_dir = out_dir
        self.refused = set(refused)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        login = getattr(session, "recorded_login", None)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": "\n".join(envelope.rcpt_tos),
            "data": envelope.original_content.decode("utf-8", "replace"),
            "helo": session.host_name or "",
            "tls": "1" if session.ssl is not None else "0",
            "mechanism": getattr(session, "recorded_mechanism", ""),
            "login": login or "",
        }
        record.update(parsed_facts(envelope.original_content))
        folder = os.path.join(self.out_dir, "message-%d" % self.count)
        os.mkdir(folder + ".tmp")
        for name, value in record.items():
            with open(os.path.join(folder + ".tmp", name), "w", encoding="utf-8",
                      newline="") as f:
                f.write(value)
        os.rename(folder + ".tmp", folder)
        return "250 Message accepted"


def parsed_facts(raw):
    """The message as a mail program shows it: decoded headers, the text, the attachment."""
    message = email.message_from_bytes(raw, policy=email.policy.default)
    facts = {
        "header_names": "\n".join(message.keys()),
        "subject": str(message.get("subject", "")),
        "from": str(message.get("from", "")),
        "to": str(message.get("to", "")),
        "body": "",
        "attachment": "",
        "attachment_name": "",
    }
    body = message.get_body(preferencelist=("plain",))
    if body is not None:
        facts["body"] = body.get_content()
    for part in message.iter_attachments():
        facts["attachment"] = part.get_payload(decode=True).decode("utf-8", "replace")
        facts["attachment_name"] = part.get_filename() or ""
    return facts


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        if ok:
            session.recorded_mechanism = mechanism
            session.recorded_login = auth_data.login.decode()
        return AuthResult(success=ok, handled=False)
    return authenticate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--login", nargs=2, metavar=("USER", "PASSWORD"))
    parser.add_argument("--auth-without-tls", action="store_true")
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()

    context = None
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])
    recorder = Recorder(args.out_dir, args.refuse)
    options = {"tls_context": context, "auth_require_tls": not args.auth_without_tls}
    if args.login:
        options["authenticator"] = make_authenticator(*args.login)

    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(
        loop.create_server(lambda: SMTP(recorder, **options), sock=sock))
    print("PORT %d" % sock.getsockname()[1], flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
