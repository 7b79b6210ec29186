#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the fixtures (run once;
the files are kept in git, and inputs that once failed are added beside
them by hand and never removed)."""
import io
import os
import struct
import subprocess
import tempfile
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, '..', 'tests', 'fixtures', 'foxpro')
corpus = os.path.join(here, 'corpus')


def put(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def read(name):
    with open(os.path.join(fixtures, name), 'rb') as f:
        return f.read()


# DBF + FPT of every fixture table, and hand-made odd layouts.
for letter in 'RPFAMT':
    dbf = read('SMITH%s.dbf' % letter)
    fpt = read('SMITH%s.fpt' % letter)
    put('fuzz_dbf', 'smith%s' % letter.lower(), dbf + b'\n--FPT--\n' + fpt)
    put('fuzz_cdx', 'smith%s.cdx' % letter.lower(), read('SMITH%s.cdx' % letter))
dbf = bytearray(read('SMITHR.dbf'))
# NAME C10 then NOTE M10: a memo pointer 20 wide over both.
wide = bytearray(dbf)
put('fuzz_dbf', 'header-only', bytes(dbf[:struct.unpack('<H', dbf[8:10])[0]]))
p = bytearray(read('SMITHP.dbf'))
# BIRTHDAY (D 8) narrowed to 4 and EMAIL widened by 4: same record length.
desc = 32
fields = []
while p[desc] != 0x0D:
    fields.append(desc)
    desc += 32
for d in fields:
    name = bytes(p[d:d + 11]).split(b'\0')[0]
    if name == b'BIRTHDAY':
        p[d + 16] = 4
    if name == b'EMAIL':
        p[d + 16] = 54
put('fuzz_dbf', 'narrow-date', bytes(p) + b'\n--FPT--\n' + read('SMITHP.fpt'))
r = bytearray(read('SMITHR.dbf'))
r[32 + 16] = 20          # NAME C 20 ...
r[64] = 0x0D             # ... and no NOTE field
put('fuzz_dbf', 'wide-fields', bytes(r) + b'\n--FPT--\n' + read('SMITHR.fpt'))

# Tag expressions of the reunion and planning tables, and odd ones.
exprs = [
    "UPPER(NAME)", "UPPER(TRIM(NAME))+','+UPPER(TRIM(NAME))+STR(RECNO(),10,0)",
    "STR(N,10,0)+STR(N,2,0)+DTOS(D)", "DTOS(D)+NAME+DTOS(D)+NAME", "RECTYPE+DTOS(D)",
    "SUBSTR(NAME,2,3)", "LEFT(NAME,4)", ".NOT. DELETED()", "N = 42 .AND. L", "STR(AMT,9,2)",
    "STR(N,1e10)", "SUBSTR(NAME,nan)", "LEFT(NAME,-inf)", "((((N))))", "NAME+NAME+NAME",
]
for i, e in enumerate(exprs):
    put('fuzz_expr', 'expr%02d' % i, e.encode('latin-1'))

# Small pictures of every format the loaders read (the first byte picks the
# extension: 0 pcx, 1 tga, 2 jpg, 3 bmp, 4 png, 5 gif).
with tempfile.TemporaryDirectory() as tmp:
    for index, ext in enumerate(['pcx', 'tga', 'jpg', 'bmp', 'png', 'gif']):
        path = os.path.join(tmp, 'p.' + ext)
        subprocess.run(['convert', '-size', '9x7', 'plasma:', path], check=True)
        with open(path, 'rb') as f:
            data = f.read()
        put('fuzz_picture', 'small.' + ext, bytes([index]) + data)
        if ext == 'pcx':
            put('fuzz_pcx', 'small.pcx', data)
            subprocess.run(['convert', '-size', '5x3', 'xc:black', '-monochrome', path], check=True)
            with open(path, 'rb') as f:
                put('fuzz_pcx', 'mono.pcx', f.read())

# Settings files.
put('fuzz_ini', 'profile', b'[Startup]\r\nLastOpen=/home/u/SMITH.KFX\r\nAutoEditor=1\r\n\r\n'
    b'[Options]\r\nMaxOnStart=0\r\nBackupOnExit=1\r\n')
put('fuzz_ini', 'quotes', b'[Letters]\r\nText="Welcome home!"~~Second line\r\n; comment\r\n[ a ]\r\n x = 0x1F \r\n')
put('fuzz_ini', 'utf8', b'\xef\xbb\xbf[Startup]\r\nLastOpen=/home/\xc5\x82/x.kfx\r\n')

# GEDCOM files: the fixtures as they are.
gedcoms = os.path.join(here, '..', 'tests', 'fixtures', 'gedcom')
for name in sorted(os.listdir(gedcoms)):
    if name.upper().endswith('.GED'):
        with open(os.path.join(gedcoms, name), 'rb') as f:
            put('fuzz_gedcom', name, f.read())

# Backups: a good one, one with folder names and escapes, one with a link.
def zipped(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data, link in entries:
            info = zipfile.ZipInfo(name)
            if link:
                info.external_attr = (0o120777 << 16)
            z.writestr(info, data)
    return buf.getvalue()

good = [('SMITH.kfx', read('SMITH.kfx'), False)]
for letter in 'RMPFAT':
    for ext in ('dbf', 'fpt', 'cdx'):
        name = 'SMITH%s.%s' % (letter, ext)
        good.append((name, read(name), False))
put('fuzz_restore', 'good.zip', zipped(good))
put('fuzz_restore', 'folders.zip', zipped([('../../SMITH.kfx', b'\1\0\0\0', False),
    ('/tmp/SMITHR.dbf', b'x', False), ('dir\\SMITHP.dbf', b'y', False), ('a/b/SMITHF.cdx', b'z', False)]))
put('fuzz_restore', 'link.zip', zipped([('SMITH.kfx', b'\1\0\0\0', False), ('SMITHR.dbf', b'/etc/passwd', True)]))
