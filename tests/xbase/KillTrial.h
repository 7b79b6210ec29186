#pragma once
// One trial of a table killed at a random moment: a child process creates a
// person-like table (three tags, one of them filtered, and a memo field) and
// runs a seeded mix of appends, key changes, memo writes, deletes, recalls,
// flushes, packs, reindexes and memo compressions, reporting each operation
// before it starts and once it is complete through a pipe.  The parent kills it with SIGKILL
// after a seeded number of completed operations, opens the table again and
// checks every record, memo and tag against the operations reported done
// (the one in flight may have happened or not).

#include <string>

namespace killtrial {

struct Outcome {
    bool ok = false;
    std::string failure; // what was wrong, when not ok
    long opsDone = 0; // operations the child reported complete
    bool rebuilt = false; // the open rebuilt the index
    std::string leftBehind; // files beside the table's own at the kill, by name
};

// Runs the trial in folder (an empty, writable folder ending in '/').  With
// during set to an operation's letter (p: pack, x: reindex, m: memo write,
// a: append, k: key change, c: memo compression), the kill lands while the
// first operation of that kind after the seeded count runs.
Outcome run(const std::string& folder, unsigned seed, char during = 0);

} // namespace killtrial
