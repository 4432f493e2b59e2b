#!/usr/bin/env python3
"""Lays out a build of the page in a folder: every file but index.html and sw.js under a
name that carries its content's hash (so a browser may keep it for good and two builds
never share a name), the references to them rewritten, the build's table of files in
index.html, the service worker given the build's version and files, and each file beside
its gzip and brotli forms for the server to send as they are.
    stamp.py --out DIR [--note TEXT] FILE...
"""
import argparse, gzip, hashlib, json, os, re, shutil, subprocess, sys

parser = argparse.ArgumentParser()
parser.add_argument('--out', required=True)
parser.add_argument('--note', default='', help='changes the build without changing the game (for the check)')
parser.add_argument('files', nargs='+')
args = parser.parse_args()

UNHASHED = ('index.html', 'sw.js')
files = {}
for path in args.files:
    with open(path, 'rb') as f:
        files[os.path.basename(path)] = f.read()
for needed in UNHASHED:
    if needed not in files:
        sys.exit(f'stamp: {needed} is not among the files')

def hashed(name, data):
    stem, dot, ext = name.partition('.')
    return f'{stem}.{hashlib.sha256(data).hexdigest()[:10]}.{ext}'

def rewrite(text, names):
    # A name is referred to in quotes, in the page's attributes and the manifest alike.
    for plain in sorted(names, key=len, reverse=True):
        text = text.replace(f'"{plain}"', f'"{names[plain]}"')
    return text

# Files that name no others first, then the manifest (it names the icons), then the page.
names, out = {}, {}
texts = ('manifest.webmanifest',)
for name, data in files.items():
    if name in UNHASHED or name in texts:
        continue
    names[name] = hashed(name, data)
    out[names[name]] = data
for name in texts:
    if name in files:
        data = rewrite(files[name].decode(), names).encode()
        names[name] = hashed(name, data)
        out[names[name]] = data

table = {name: {'url': url, 'size': len(out[url])} for name, url in sorted(names.items())}
# The page and the worker come into the version too: neither carries a hash in its name.
version = hashlib.sha256(json.dumps(table, sort_keys=True).encode() + files['index.html'] + files['sw.js'] +
                         args.note.encode()).hexdigest()[:12]
page = rewrite(files['index.html'].decode(), names)
marker = '<!-- build -->'
if marker not in page:
    sys.exit(f'stamp: index.html has no {marker} line')
build = {'version': version, 'files': table}
page = page.replace(marker, '<script>var elevensBuild = ' + json.dumps(build, sort_keys=True) + ';</script>')
out['index.html'] = page.encode()
cached = ['index.html'] + sorted(names.values())
out['sw.js'] = ('const BUILD = ' + json.dumps({'version': version, 'files': cached}) + ';\n').encode() + files['sw.js']

# A fresh folder: the files of an earlier build must not linger beside this one's.
tmp = args.out.rstrip('/') + '.new'
shutil.rmtree(tmp, ignore_errors=True)
os.makedirs(tmp)
brotli = shutil.which('brotli')
print(f'web: {"file":<34} {"bytes":>9} {"gzip":>9} {"brotli":>9}')
for name, data in sorted(out.items()):
    path = os.path.join(tmp, name)
    with open(path, 'wb') as f:
        f.write(data)
    gz = gzip.compress(data, 9, mtime=0)
    sizes = [len(data), '-', '-']
    # Pictures are compressed already: only what shrinks gets its compressed forms.
    if len(gz) < 0.95 * len(data):
        with open(path + '.gz', 'wb') as f:
            f.write(gz)
        sizes[1] = len(gz)
        if brotli:
            subprocess.run([brotli, '-q', '11', '-f', '-o', path + '.br', path], check=True)
            sizes[2] = os.path.getsize(path + '.br')
    print(f'web: {name:<34} {sizes[0]:>9} {sizes[1]:>9} {sizes[2]:>9}')
shutil.rmtree(args.out, ignore_errors=True)
os.rename(tmp, args.out)
print(f'web: build {version} in {args.out}/')
