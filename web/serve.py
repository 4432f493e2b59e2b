#!/usr/bin/env python3
"""Serves the web build: the types a browser insists on for WebAssembly and the manifest,
each file's brotli or gzip copy where the browser takes it, and caching for good for the
names that carry their content's hash (the page and the service worker are asked for
again every time). --count prints each response's path and bytes sent."""
import argparse, functools, http.server, os, re, sys, threading

parser = argparse.ArgumentParser()
parser.add_argument('--bind', default='127.0.0.1')
parser.add_argument('--port', type=int, default=8080)
parser.add_argument('--dir', default='build/web')
parser.add_argument('--count', action='store_true')
args = parser.parse_args()

said = threading.Lock()  # one line at a time from the serving threads
HASHED = re.compile(r'\.[0-9a-f]{10}\.[a-z]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            return super().send_head()
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        encoding, sent = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        f = open(sent, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        # A hashed name always holds the same bytes; the others must be asked for each time.
        immutable = HASHED.search(path) is not None
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if immutable else 'no-cache')
        self.end_headers()
        if args.count:
            with said:
                sys.stdout.write(f'sent {self.path} {os.fstat(f.fileno()).st_size}\n')
                sys.stdout.flush()
        return f

    def log_message(self, *a):
        pass

server = http.server.ThreadingHTTPServer((args.bind, args.port), functools.partial(Handler, directory=args.dir))
print(f'web: http://{args.bind}:{server.server_address[1]}/', flush=True)
server.serve_forever()
