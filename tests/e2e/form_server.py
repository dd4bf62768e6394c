#!/usr/bin/env python3
"""A local https server for the end-to-end tests: every POST body is
appended to a file as one line, and answered with 200.

    form_server.py CERT KEY PORT_FILE POSTS_FILE
"""
import http.server
import ssl
import sys

cert, key, port_file, posts_file = sys.argv[1:5]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(min(length, 1 << 16)).decode("utf-8", "replace")
        with open(posts_file, "a", encoding="utf-8") as f:
            f.write(self.path + " " + body + "\n")
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file, "w", encoding="utf-8") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
