#!/usr/bin/python3
# Prints every record of a DBF table (memos included) as read by dbfread,
# one line per record in record order: "L" (live) or "D" (deleted), then the
# fields, tab-separated.  Date fields are printed as stored, so that the
# partial dates of the reunion tables (month or day 00) read too.
# Usage: dbf_records.py TABLE.DBF
import sys

import dbfread
from dbfread.field_parser import FieldParser


class RawDates(FieldParser):
    def parseD(self, field, data):
        return data.decode('ascii', 'replace')


def norm(v):
    if v is None:
        return ''
    if isinstance(v, bytes):
        v = v.decode('cp1252')
    s = str(v).rstrip(' ')
    return s.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n').replace('\f', '\\f').replace('\t', '\\t')


table = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict', parserclass=RawDates)
rows = []
for mark, records in (('L', table), ('D', table.deleted)):
    for rec in records:
        rows.append(mark + '\t' + '\t'.join(norm(v) for v in rec.values()))
sys.stdout.buffer.write(('\n'.join(rows) + '\n').encode('cp1252'))
