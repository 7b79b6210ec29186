#!/usr/bin/python3
# A strict structural checker for FoxPro-format compound index (CDX) files,
# written from the file format alone, so that a fault in the files our engine
# writes cannot hide behind the same fault in our own reader.
#
# Usage: cdx_check.py [--dbf TABLE.DBF] [--records N] [--binary TAG[,TAG]]
#                     [--strict-space] [--order] FILE.CDX
#
# The table (given with --dbf, or found beside the index with any case of
# ".dbf") gives the record count that bounds every record number, and the
# field types that tell which tags hold binary keys (a tag on one numeric,
# date or other binary field is padded with NUL bytes; every other tag holds
# character keys padded with blanks). --binary names further binary tags.
#
# Keys are checked in ascending byte order (equal keys by ascending record
# number) in every tag, a descending one too: its sort order mark is taken as
# the direction the tag is read in, not as another order of the tree.
#
# Output: one "tag NAME keys K depth D nodes N" line per tag (in the tag
# directory's order), with --order followed by an "order NAME: R R ..." line of
# the tag's record numbers from its first key to its last, then a "free N"
# line with the number of pages on the free list, then one "FAULT ..." line per fault found. Pages that are
# neither in use nor on the free list are listed as "LEAK ..." lines, and count
# as faults with --strict-space. Exit status 0 when no fault was found, 1 when
# one was, 2 when the files cannot be read.
import os
import struct
import sys

PAGE = 512
NONE = 0xFFFFFFFF
ATTR_ROOT = 1
ATTR_LEAF = 2
OPT_UNIQUE = 0x01
OPT_FOR = 0x08
OPT_COMPACT = 0x20
OPT_COMPOUND = 0x40
MAX_KEY_LEN = 240
LEAF_AREA = PAGE - 24        # bytes of a leaf after its 24-byte head
INTERIOR_AREA = PAGE - 12    # bytes of an interior node after its 12-byte head
BINARY_TYPES = set('NFDIYBT')


class Checker:
    def __init__(self, data, records, binary_tags, field_types, orders=False):
        self.orders = orders
        self.data = data
        self.size = len(data)
        self.records = records
        self.binary_tags = binary_tags
        self.field_types = field_types
        self.faults = []
        self.owner = {}          # page offset -> what uses it
        self.summary = []

    # --- helpers --------------------------------------------------------------

    def fault(self, where, text):
        self.faults.append('FAULT %s: %s' % (where, text))

    def u16(self, off):
        return struct.unpack_from('<H', self.data, off)[0]

    def u32(self, off):
        return struct.unpack_from('<I', self.data, off)[0]

    def be32(self, off):
        return struct.unpack_from('>I', self.data, off)[0]

    def page_ok(self, off, pages=1):
        return off % PAGE == 0 and off + pages * PAGE <= self.size

    def claim(self, off, what, pages=1):
        ok = True
        for i in range(pages):
            page = off + i * PAGE
            if page in self.owner:
                self.fault(what, 'page 0x%x is already used by %s' % (page, self.owner[page]))
                ok = False
            else:
                self.owner[page] = what
        return ok

    # --- the whole file -------------------------------------------------------

    def run(self):
        if self.size % PAGE != 0:
            self.fault('file', 'length %d is not a multiple of %d' % (self.size, PAGE))
        if self.size < 2 * PAGE:
            self.fault('file', 'length %d is shorter than the tag directory header' % self.size)
            return
        self.claim(0, 'tag directory header', 2)
        directory = self.check_tree('tag directory', 0, directory=True)
        if directory is None:
            return
        names = set()
        for key, offset in directory:
            name = key.rstrip(b' \0').decode('latin-1')
            where = 'tag %s' % name
            if not name:
                self.fault(where, 'the tag directory holds a blank tag name')
            if name in names:
                self.fault(where, 'the tag name appears twice in the tag directory')
            names.add(name)
            if not self.page_ok(offset, 2) or offset == 0:
                self.fault(where, 'header offset 0x%x is not a page inside the file' % offset)
                continue
            if not self.claim(offset, where + ' header', 2):
                continue
            self.check_tree(where, offset, directory=False, name=name)
        self.check_free_list()

    def check_free_list(self):
        head = self.u32(4)
        seen = set()
        off = head
        while off not in (0, NONE):
            where = 'free list page 0x%x' % off
            if off in seen:
                self.fault(where, 'the free list loops')
                break
            seen.add(off)
            if not self.page_ok(off):
                self.fault(where, 'not a page inside the file')
                break
            if off in self.owner:
                self.fault(where, 'the free page is in use by %s' % self.owner[off])
                break
            self.owner[off] = 'free list'
            off = self.u32(off)
        self.summary.append('free %d' % len(seen))
        for page in range(0, self.size - self.size % PAGE, PAGE):
            if page not in self.owner:
                self.faults.append('LEAK page 0x%x is neither in use nor on the free list' % page)

    # --- one tag (or the tag directory) --------------------------------------

    def check_header(self, where, h, directory):
        root = self.u32(h)
        free = self.u32(h + 4)
        key_len = self.u16(h + 12)
        options = self.data[h + 14]
        order = self.u16(h + 502)
        for_len = self.u16(h + 506)
        expr_len = self.u16(h + 510)
        ok = True
        if directory:
            if key_len != 10:
                self.fault(where, 'key length %d, a tag name is 10 bytes' % key_len)
                ok = False
            if options & (OPT_COMPACT | OPT_COMPOUND) != OPT_COMPACT | OPT_COMPOUND:
                self.fault(where, 'options 0x%02x lack the compact and compound marks' % options)
        else:
            if free not in (0, NONE):
                # Free pages are kept on the one list in the file's header.
                self.fault(where, 'a free list 0x%x in a tag header' % free)
            if not 1 <= key_len <= MAX_KEY_LEN:
                self.fault(where, 'key length %d outside 1..%d' % (key_len, MAX_KEY_LEN))
                ok = False
            if not options & OPT_COMPACT:
                self.fault(where, 'options 0x%02x lack the compact mark' % options)
        if order not in (0, 1):
            self.fault(where, 'sort order %d is neither 0 nor 1' % order)
        if not root or not self.page_ok(root):
            self.fault(where, 'root 0x%x is not a page inside the file' % root)
            ok = False
        # The expression pool: the key expression and the FOR expression,
        # each ending in a NUL, their lengths counting the NUL.
        pool = self.data[h + 512:h + 1024]
        key_expr = for_expr = b''
        if expr_len < 1 or for_len < 1 or expr_len + for_len > 512:
            self.fault(where, 'expression lengths %d and %d do not fit the pool' % (expr_len, for_len))
            ok = False
        else:
            key_expr = pool[:expr_len]
            for_expr = pool[expr_len:expr_len + for_len]
            for label, text in (('key', key_expr), ('FOR', for_expr)):
                if text[-1:] != b'\0' or b'\0' in text[:-1]:
                    self.fault(where, '%s expression %r does not end in its only NUL' % (label, text))
            key_expr = key_expr[:-1]
            for_expr = for_expr[:-1]
        if not directory:
            if not key_expr.strip():
                self.fault(where, 'no key expression')
            if bool(options & OPT_FOR) != bool(for_expr.strip()):
                self.fault(where, 'FOR mark 0x%02x disagrees with the FOR expression %r' % (options, for_expr))
        return ok, root, key_len, options, key_expr.decode('latin-1')

    def pad_byte(self, name, key_expr, directory):
        if directory:
            return 0x20
        if name.upper() in self.binary_tags:
            return 0x00
        field = key_expr.strip().upper()
        if self.field_types.get(field, 'C') in BINARY_TYPES:
            return 0x00
        return 0x20

    def check_tree(self, where, h, directory, name=''):
        ok, root, key_len, options, key_expr = self.check_header(where, h, directory)
        if not ok:
            return None
        pad = self.pad_byte(name, key_expr, directory)
        unique = bool(options & OPT_UNIQUE) and not directory
        levels = []         # node offsets per level, left to right
        leaf_depths = set()
        entries = []        # (key, record) of every leaf, in order
        nodes = 0

        def rec_bound(rec, node_where):
            if directory:
                return
            if rec < 1 or (self.records is not None and rec > self.records):
                self.fault(node_where, 'record number %d outside 1..%s'
                           % (rec, self.records if self.records is not None else 'any'))

        # Depth-first, left to right, without recursion on Python's stack.
        # Each step yields the node's last (key, record) to its parent.
        stack = [(root, 0, None)]     # (offset, depth, parent entry to match)
        while stack:
            off, depth, expect = stack.pop()
            node_where = '%s node 0x%x' % (where, off)
            if not self.page_ok(off):
                self.fault(node_where, 'not a page inside the file')
                continue
            if not self.claim(off, node_where):
                continue
            nodes += 1
            while len(levels) <= depth:
                levels.append([])
            levels[depth].append(off)
            attr = self.u16(off)
            count = self.u16(off + 2)
            if attr > (ATTR_ROOT | ATTR_LEAF):
                self.fault(node_where, 'attributes %d are not a sum of 1 (root) and 2 (leaf)' % attr)
                continue
            if bool(attr & ATTR_ROOT) != (depth == 0):
                self.fault(node_where, 'root mark %s on a node at depth %d' % (bool(attr & ATTR_ROOT), depth))
            if count == 0 and depth > 0:
                self.fault(node_where, 'a node below the root holds no key')
            if attr & ATTR_LEAF:
                leaf_depths.add(depth)
                keys = self.check_leaf(node_where, off, count, key_len, pad, rec_bound)
                if keys is None:
                    continue
                last = keys[-1] if keys else None
                entries.extend((k, r, off) for k, r in keys)
            else:
                if count == 0:
                    self.fault(node_where, 'an interior root holds no key')
                    continue
                if count * (key_len + 8) > INTERIOR_AREA:
                    self.fault(node_where, '%d entries of %d bytes overflow the node' % (count, key_len + 8))
                    continue
                children = []
                for i in range(count):
                    e = off + 12 + i * (key_len + 8)
                    key = self.data[e:e + key_len]
                    rec = self.be32(e + key_len)
                    child = self.be32(e + key_len + 4)
                    rec_bound(rec, node_where)
                    children.append((child, depth + 1, (key, rec, node_where, i)))
                    if i > 0 and not self.before(children[i - 1][2], children[i][2], unique):
                        self.fault(node_where, 'entry %d is not above entry %d' % (i, i - 1))
                last = (children[-1][2][0], children[-1][2][1])
                stack.extend(reversed(children))
            if expect is not None and last is not None:
                pkey, prec, pwhere, pi = expect
                if (pkey, prec) != last:
                    self.fault(pwhere, 'entry %d (key %r, record %d) is not the last entry (key %r, record %d) '
                               'of child 0x%x' % (pi, pkey, prec, last[0], last[1], off))
        if len(leaf_depths) > 1:
            self.fault(where, 'leaves at depths %s' % sorted(leaf_depths))
        self.check_links(where, levels)
        for i in range(1, len(entries)):
            a, b = entries[i - 1], entries[i]
            if not self.before((a[0], a[1]), (b[0], b[1]), unique):
                self.fault('%s node 0x%x' % (where, b[2]), 'key %r record %d is not above key %r record %d'
                           % (b[0], b[1], a[0], a[1]))
        if not directory:
            self.summary.append('tag %s keys %d depth %d nodes %d' % (name, len(entries), len(levels), nodes))
            if self.orders:
                self.summary.append('order %s: %s' % (name, ' '.join(str(r) for _, r, _ in entries)))
        return [(k, r) for k, r, _ in entries]

    @staticmethod
    def before(a, b, unique):
        # Keys ascend; equal keys ascend by record number (and a unique tag
        # holds no key twice).
        if a[0] != b[0]:
            return a[0] < b[0]
        return not unique and a[1] < b[1]

    def check_links(self, where, levels):
        for depth, row in enumerate(levels):
            for i, off in enumerate(row):
                left = self.u32(off + 4)
                right = self.u32(off + 8)
                want_left = row[i - 1] if i > 0 else NONE
                want_right = row[i + 1] if i + 1 < len(row) else NONE
                node_where = '%s node 0x%x' % (where, off)
                if left != want_left:
                    self.fault(node_where, 'left link 0x%x, the node to its left at depth %d is 0x%x'
                               % (left, depth, want_left))
                if right != want_right:
                    self.fault(node_where, 'right link 0x%x, the node to its right at depth %d is 0x%x'
                               % (right, depth, want_right))

    def check_leaf(self, where, off, count, key_len, pad, rec_bound):
        free = self.u16(off + 12)
        rec_mask = self.u32(off + 14)
        dup_mask = self.data[off + 18]
        trail_mask = self.data[off + 19]
        rec_bits = self.data[off + 20]
        dup_bits = self.data[off + 21]
        trail_bits = self.data[off + 22]
        width = self.data[off + 23]
        bad = False
        if not 1 <= width <= 8 or rec_bits + dup_bits + trail_bits != 8 * width:
            self.fault(where, 'bit counts %d+%d+%d do not fill %d bytes' % (rec_bits, dup_bits, trail_bits, width))
            bad = True
        if rec_bits > 32 or dup_bits > 8 or trail_bits > 8:
            self.fault(where, 'bit counts %d/%d/%d exceed their fields' % (rec_bits, dup_bits, trail_bits))
            bad = True
        if bad:
            return None
        for label, mask, bits in (('record', rec_mask, rec_bits), ('duplicate', dup_mask, dup_bits),
                                  ('trail', trail_mask, trail_bits)):
            if mask != (1 << bits) - 1:
                self.fault(where, '%s mask 0x%x does not match %d bits' % (label, mask, bits))
                bad = True
        if (1 << dup_bits) - 1 < key_len or (1 << trail_bits) - 1 < key_len:
            self.fault(where, 'duplicate/trail fields of %d/%d bits cannot count %d bytes'
                       % (dup_bits, trail_bits, key_len))
            bad = True
        if count * width > LEAF_AREA:
            self.fault(where, '%d entries of %d bytes overflow the node' % (count, width))
            return None
        if bad:
            return None
        keys = []
        prev = b''
        tail = off + PAGE        # key bytes are stored from the page's end down
        stored_total = 0
        for i in range(count):
            e = off + 24 + i * width
            packed = int.from_bytes(self.data[e:e + width], 'little')
            rec = packed & rec_mask
            dup = (packed >> rec_bits) & dup_mask
            trail = (packed >> (rec_bits + dup_bits)) & trail_mask
            rec_bound(rec, where)
            if i == 0 and dup != 0:
                self.fault(where, 'the first key shares %d bytes with no key before it' % dup)
                return None
            if dup + trail > key_len:
                self.fault(where, 'key %d: duplicate %d + trail %d exceed the key length %d'
                           % (i, dup, trail, key_len))
                return None
            stored = key_len - dup - trail
            stored_total += stored
            tail -= stored
            if tail < e + width or tail < off + 24 + count * width:
                self.fault(where, 'key %d: key bytes run into the entries' % i)
                return None
            key = prev[:dup] + self.data[tail:tail + stored] + bytes([pad]) * trail
            keys.append((key, rec))
            prev = key
        used = count * width + stored_total
        if free != LEAF_AREA - used:
            self.fault(where, 'free space %d, the %d keys leave %d' % (free, count, LEAF_AREA - used))
        return keys


def read_dbf(path):
    with open(path, 'rb') as f:
        head = f.read(32)
        count = struct.unpack_from('<I', head, 4)[0]
        header_len = struct.unpack_from('<H', head, 8)[0]
        rest = f.read(max(0, header_len - 32))
    types = {}
    for i in range(0, len(rest) - 31, 32):
        if rest[i] == 0x0D:
            break
        name = rest[i:i + 11].split(b'\0')[0].decode('latin-1').upper()
        types[name] = chr(rest[i + 11])
    return count, types


def find_dbf(cdx):
    folder = os.path.dirname(cdx) or '.'
    base = os.path.splitext(os.path.basename(cdx))[0].lower()
    for entry in os.listdir(folder):
        if entry.lower() == base + '.dbf':
            return os.path.join(folder, entry)
    return None


def main(argv):
    dbf = None
    records = None
    binary = set()
    strict_space = False
    orders = False
    paths = []
    i = 1
    while i < len(argv):
        a = argv[i]
        if a == '--dbf':
            dbf = argv[i + 1]
            i += 1
        elif a == '--records':
            records = int(argv[i + 1])
            i += 1
        elif a == '--binary':
            binary.update(t.strip().upper() for t in argv[i + 1].split(',') if t.strip())
            i += 1
        elif a == '--strict-space':
            strict_space = True
        elif a == '--order':
            orders = True
        else:
            paths.append(a)
        i += 1
    if len(paths) != 1:
        sys.stderr.write(__doc__ or 'usage: cdx_check.py [options] FILE.CDX\n')
        return 2
    cdx = paths[0]
    try:
        with open(cdx, 'rb') as f:
            data = f.read()
        types = {}
        dbf = dbf or find_dbf(cdx)
        if dbf:
            count, types = read_dbf(dbf)
            if records is None:
                records = count
    except OSError as e:
        sys.stderr.write('cannot read: %s\n' % e)
        return 2
    checker = Checker(data, records, binary, types, orders)
    try:
        checker.run()
    except (struct.error, IndexError, ValueError) as e:
        checker.fault('file', 'cannot be read past a damaged field (%s)' % e)
    for line in checker.summary + checker.faults:
        print(line)
    faults = [f for f in checker.faults if f.startswith('FAULT') or strict_space]
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
