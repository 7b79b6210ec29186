#!/usr/bin/python3
# Prints every record of a DBF table (with its FPT memos) in a canonical text
# form, read by an independent reader: "dbfread" or "dbf" (python3-dbf).
# Usage: dbf_dump.py dbfread|dbf TABLE.DBF
# Output: one line per record, "L" (live) or "D" (deleted), then the fields,
# tab-separated; live records first when the reader keeps them apart.
import datetime
import sys


def norm(v):
    if v is None:
        return ''
    if isinstance(v, bool):
        return 'T' if v else 'F'
    if isinstance(v, (int, float)):
        return '%.4f' % v
    if isinstance(v, (datetime.date,)):
        return v.strftime('%Y%m%d')
    if isinstance(v, bytes):
        v = v.decode('cp1252')
    s = str(v).rstrip(' ')
    return s.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n').replace('\f', '\\f').replace('\t', '\\t')


def emit(mark, values):
    line = mark + '\t' + '\t'.join(norm(v) for v in values) + '\n'
    sys.stdout.buffer.write(line.encode('cp1252'))


def with_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, encoding='cp1252', char_decode_errors='strict')
    for rec in table:
        emit('L', rec.values())
    for rec in table.deleted:
        emit('D', rec.values())


def with_dbf(path):
    import dbf
    table = dbf.Table(path, codepage='cp1252')
    table.open(dbf.READ_ONLY)
    try:
        for rec in table:
            emit('D' if dbf.is_deleted(rec) else 'L', [rec[name] for name in table.field_names])
    finally:
        table.close()


if __name__ == '__main__':
    {'dbfread': with_dbfread, 'dbf': with_dbf}[sys.argv[1]](sys.argv[2])
