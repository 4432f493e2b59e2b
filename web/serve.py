#!/usr/bin/env python3
"""Serves the web build: the types a browser insists on for WebAssembly and the manifest."""
import argparse, functools, http.server

parser = argparse.ArgumentParser()
parser.add_argument('--bind', default='127.0.0.1')
parser.add_argument('--port', type=int, default=8080)
parser.add_argument('--dir', default='build/web')
args = parser.parse_args()

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        # A rebuilt game must not meet a stale copy of its other half.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *a):
        pass

server = http.server.ThreadingHTTPServer((args.bind, args.port), functools.partial(Handler, directory=args.dir))
print(f'web: http://{args.bind}:{server.server_address[1]}/', flush=True)
server.serve_forever()
