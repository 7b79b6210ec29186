/*
 * Forks a child that runs seeded random operations on a new table, kills it with SIGKILL at a
 * seeded moment, and checks what is left on disk. Over a pipe the child sends a B line before each
 * operation and a D line after it; the parent applies an operation to its in-memory model when the
 * D arrives. After the kill the reopened table must equal the model, with or without the one
 * operation still in flight. Then the tags are checked against the records, and a second open must
 * need no index rebuild.
 */
#include "KillTrial.h"

#include "platform/xbase/Xbase.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace killtrial {

namespace {

const std::vector<FIELD4INFO> kFields = {
    { "PERSON_ID", 'N', 10, 0 },
    { "FAMILY_ID", 'N', 10, 0 },
    { "SURNAME", 'C', 40, 0 },
    { "GIVEN", 'C', 40, 0 },
    { "NOTE", 'M', 10, 0 },
};

// The same list creates the table, answers the engine's knownTags call after the kill and drives
// checkTags. FAMILY_ID has no filter, so deleted records stay in it; NAME ends in the record
// number, so its keys are unique.
const std::vector<TAG4INFO> kTags = {
    { "PERSON_ID", "PERSON_ID", ".NOT. DELETED()", 0, 0 },
    { "FAMILY_ID", "STR(FAMILY_ID,10,0)", "", 0, 0 },
    { "NAME", "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)", ".NOT. DELETED()", 0, 0 },
};

// The expected content of one record. A memo is kept as a seed and a length, from which memoText
// rebuilds the text.
struct Rec {
    long id = 0;
    long fam = 0;
    std::string surname;
    std::string given;
    unsigned memoSeed = 0;
    int memoLen = 0;
    bool deleted = false;
};

// a: append, k: key change, m: memo write, d: delete, r: recall, f: flush,
// p: pack, x: reindex, c: memo compression.
struct Op {
    char kind = 'a';
    // Counted from 1, and 0 for an append. Flush, pack, reindex and compression carry a number too
    // but do not use it.
    long rec = 0;
    Rec value;
};

// The text depends on seed and length alone, so child and parent build the same memo without
// sending it through the pipe. Seed 1 with length 3 gives the letter offsets 31, 38 and 45 modulo
// 26, that is 5, 12 and 19: "fmt".
std::string memoText(unsigned seed, int len)
{
    std::string text(static_cast<std::size_t>(len), ' ');
    for (int i = 0; i < len; ++i)
        text[static_cast<std::size_t>(i)]
            = static_cast<char>('a' + (seed * 31u + static_cast<unsigned>(i) * 7u) % 26u);
    // Line breaks go to offsets 70 and 71, then 141 and 142, and so on. The test on i + 1 keeps a
    // pair from being cut in half at the end.
    for (int i = 70; i + 1 < len; i += 71) {
        text[static_cast<std::size_t>(i)] = '\r';
        text[static_cast<std::size_t>(i + 1)] = '\n';
    }
    return text;
}

// Builds a name of one to three syllables. It is never empty and holds no blank, which the
// blank-separated line of encode and decode relies on, and with at most nine letters it fits the
// 40-byte fields uncut.
std::string word(std::mt19937& rng)
{
    static const char* const syllables[]
        = { "ab", "ber", "cal", "dun", "el", "fi", "gor", "han", "is", "jo", "kel", "lam", "mor", "ne" };
    std::string w;
    const int parts = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < parts; ++i)
        w += syllables[rng() % 14];
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
}

// Does to the model what runChild does to the table. Record n is element n - 1, and a number
// outside the model leaves it unchanged.
void applyOp(std::vector<Rec>& model, const Op& op)
{
    Rec* target = op.rec >= 1 && op.rec <= static_cast<long>(model.size())
        ? &model[static_cast<std::size_t>(op.rec - 1)]
        : nullptr;
    switch (op.kind) {
    case 'a':
        model.push_back(op.value);
        break;
    case 'k':
        if (target) {
            target->fam = op.value.fam;
            target->surname = op.value.surname;
            target->given = op.value.given;
        }
        break;
    case 'm':
        if (target) {
            target->memoSeed = op.value.memoSeed;
            target->memoLen = op.value.memoLen;
        }
        break;
    case 'd':
    case 'r':
        if (target)
            target->deleted = op.kind == 'd';
        break;
    case 'p':
        // A pack drops the deleted records and moves the later ones up: with record 2 of 3
        // deleted, the old record 3 becomes record 2.
        model.erase(
            std::remove_if(model.begin(), model.end(), [](const Rec& r) { return r.deleted; }), model.end());
        break;
    // Flush, reindex and memo compression must not change what the records hold.
    default:
        break;
    }
}

std::string encode(const Op& op)
{
    std::ostringstream out;
    out << "B " << op.kind << ' ' << op.rec << ' ' << op.value.id << ' ' << op.value.fam << ' '
        << op.value.surname << ' ' << op.value.given << ' ' << op.value.memoSeed << ' ' << op.value.memoLen
        << '\n';
    return out.str();
}

// Reads a line made by encode, with the fields in the same order. A line that is cut short or does
// not start with B gives nullopt.
std::optional<Op> decode(const std::string& line)
{
    std::istringstream in(line);
    std::string b;
    Op op;
    in >> b >> op.kind >> op.rec >> op.value.id >> op.value.fam >> op.value.surname >> op.value.given
        >> op.value.memoSeed >> op.value.memoLen;
    if (!in || b != "B")
        return std::nullopt;
    return op;
}

// A write may take only part of the text, so it is repeated until everything is out. _exit ends
// the forked child without running the exit handlers or flushing the stdio buffers it inherited
// from the test process.
void send(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            _exit(4);
        done += static_cast<std::size_t>(n);
    }
}

// Picks the next operation from the generator and the record count alone, so a seed gives the same
// sequence as long as the table behaves the same. Below 50 records it always appends, which also
// keeps the modulo by count away from zero.
Op chooseOp(std::mt19937& rng, long count, long& nextId)
{
    Op op;
    const unsigned pick = count < 50 ? 0 : rng() % 1000;
    // Out of 1000 draws, 400 append, 268 change keys (200 here and the 68 left at the end), 150
    // write a memo, 80 delete, 50 recall and 40 flush; pack, reindex and compression get 4 each.
    op.kind = pick < 400 ? 'a'
        : pick < 600     ? 'k'
        : pick < 750     ? 'm'
        : pick < 830     ? 'd'
        : pick < 880     ? 'r'
        : pick < 920     ? 'f'
        : pick < 924     ? 'p'
        : pick < 928     ? 'x'
        : pick < 932     ? 'c'
                         : 'k';
    if (op.kind != 'a')
        op.rec = 1 + static_cast<long>(rng() % static_cast<unsigned>(count));
    // Only an append uses up an id, and none is given out twice, even after a pack.
    if (op.kind == 'a')
        op.value.id = nextId++;
    op.value.fam = 1 + static_cast<long>(rng() % 500);
    op.value.surname = word(rng);
    op.value.given = word(rng);
    op.value.memoSeed = rng() % 100000;
    const unsigned size = rng() % 10;
    // Four in ten memos are empty, four have up to 599 characters and two up to 3999.
    op.value.memoLen = size < 4 ? 0
        : size < 8              ? static_cast<int>(rng() % 600)
                                : static_cast<int>(rng() % 4000);
    return op;
}

// Runs until the parent kills it; it leaves by itself only through _exit, after a failure.
[[noreturn]] void runChild(int fd, const std::string& path, unsigned seed)
{
    Code4 c4;
    code4init(c4);
    // An engine error ends the trial at once. The E line goes out first, so that the parent can
    // put the cause into its failure text.
    c4.errorHandler = [fd](int code, long location, const std::string& text) {
        send(fd, "E " + std::to_string(code) + " " + std::to_string(location) + " " + text + "\n");
        _exit(3);
    };
    DATA4* d = d4create(c4, path, kFields, kTags);
    if (!d)
        _exit(3);
    // These pointers serve the whole run, so they must stay valid across packs and reindexes.
    FIELD4* id = d4field(d, "PERSON_ID");
    FIELD4* fam = d4field(d, "FAMILY_ID");
    FIELD4* surname = d4field(d, "SURNAME");
    FIELD4* given = d4field(d, "GIVEN");
    FIELD4* note = d4field(d, "NOTE");
    std::mt19937 rng(seed);
    long nextId = 1;
    for (;;) {
        const Op op = chooseOp(rng, d4recCount(d), nextId);
        // Sent before the work starts, so that the parent knows which operation was in flight
        // whenever the kill lands.
        send(fd, encode(op));
        int rc = 0;
        switch (op.kind) {
        case 'a':
            rc = d4appendStart(d, 0);
            // The new record starts blank, so an append with memoLen 0 can skip the memo call and
            // still have an empty memo.
            d4blank(d);
            f4assignLong(id, op.value.id);
            f4assignLong(fam, op.value.fam);
            f4assign(surname, op.value.surname);
            f4assign(given, op.value.given);
            if (op.value.memoLen > 0)
                f4memoAssign(note, memoText(op.value.memoSeed, op.value.memoLen));
            if (rc == 0)
                rc = d4append(d);
            break;
        case 'k':
            rc = d4go(d, op.rec);
            f4assignLong(fam, op.value.fam);
            f4assign(surname, op.value.surname);
            f4assign(given, op.value.given);
            if (rc == 0)
                rc = d4go(d, op.rec); // writes the changed record
            break;
        case 'm':
            rc = d4go(d, op.rec);
            // Called for length 0 as well: the empty text has to replace the memo the record had,
            // as the model expects.
            f4memoAssign(note, memoText(op.value.memoSeed, op.value.memoLen));
            if (rc == 0)
                rc = d4go(d, op.rec);
            break;
        case 'd':
        case 'r':
            rc = d4go(d, op.rec);
            if (op.kind == 'd')
                d4delete(d);
            else
                d4recall(d);
            if (rc == 0)
                rc = d4go(d, op.rec);
            break;
        case 'f':
            rc = d4flush(d);
            break;
        case 'p':
            rc = d4pack(d);
            break;
        case 'x':
            rc = d4reindex(d);
            break;
        case 'c':
            rc = d4memoCompress(d);
            break;
        default:
            break;
        }
        if (rc != 0)
            _exit(3);
        // Sent only after the operation returned success. From here on the parent counts it as
        // completed, and it has to survive the kill.
        send(fd, "D\n");
    }
}

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Empty when the table holds exactly the model.
std::string compare(DATA4* d, const std::vector<Rec>& model)
{
    // Deleted records count too: they stay in both the table and the model until a pack.
    if (d4recCount(d) != static_cast<long>(model.size()))
        return "the table has " + std::to_string(d4recCount(d)) + " records, expected "
            + std::to_string(model.size());
    FIELD4* id = d4field(d, "PERSON_ID");
    FIELD4* fam = d4field(d, "FAMILY_ID");
    FIELD4* surname = d4field(d, "SURNAME");
    FIELD4* given = d4field(d, "GIVEN");
    FIELD4* note = d4field(d, "NOTE");
    for (std::size_t i = 0; i < model.size(); ++i) {
        const long r = static_cast<long>(i) + 1;
        const Rec& m = model[i];
        if (d4go(d, r) != r4success)
            return "record " + std::to_string(r) + " cannot be read";
        if (f4long(id) != m.id || f4long(fam) != m.fam || rtrim(f4str(surname)) != m.surname
            || rtrim(f4str(given)) != m.given || d4deleted(d) != m.deleted)
            return "record " + std::to_string(r) + " differs: " + std::to_string(f4long(id)) + " "
                + rtrim(f4str(surname)) + ", expected " + std::to_string(m.id) + " " + m.surname;
        if (f4memoStr(note) != memoText(m.memoSeed, m.memoLen))
            return "the memo of record " + std::to_string(r) + " differs";
    }
    return {};
}

// Empty when every tag lists exactly the records its filter admits, in the
// order of their keys.
std::string checkTags(DATA4* d)
{
    const long n = d4recCount(d);
    for (const TAG4INFO& info : kTags) {
        TAG4* t = d4tag(d, info.name);
        if (!t)
            return "tag " + info.name + " is missing";
        std::vector<std::pair<std::string, long>> expected;
        for (long r = 1; r <= n; ++r) {
            d4go(d, r);
            // The filters in kTags are either empty or .NOT. DELETED(), so the deletion flag can
            // stand for evaluating them. A tag with another filter would need its own test here.
            if (!info.filter.empty() && d4deleted(d))
                continue;
            expected.emplace_back(t4key(t), r);
        }
        // Sorting pairs puts equal keys in record order, which matters for FAMILY_ID, where many
        // records share one of 500 values.
        std::sort(expected.begin(), expected.end());
        std::vector<long> want;
        for (const auto& e : expected)
            want.push_back(e.second);
        std::vector<long> got;
        d4tagSelect(d, t);
        // The size limit stops the walk one entry past the expected number: enough to show a
        // surplus, while a damaged index that loops cannot hold the test up forever.
        for (int rc = d4top(d); rc == r4success && got.size() <= want.size(); rc = d4skip(d, 1))
            got.push_back(d4recNo(d));
        d4tagSelect(d, nullptr);
        if (got != want)
            return "tag " + info.name + " lists " + std::to_string(got.size()) + " records, expected "
                + std::to_string(want.size()) + " (or in another order)";
    }
    return {};
}

} // namespace

// The folder must end in a path separator, because the table name is appended to it directly. The
// function returns early with failure set when the trial cannot run, the child ends by itself or
// the table does not open.
Outcome run(const std::string& folder, unsigned seed, char during)
{
    Outcome out;
    const std::string path = folder + "KILLP";
    int fds[2];
    if (::pipe(fds) != 0) {
        out.failure = "no pipe";
        return out;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        out.failure = "no fork";
        return out;
    }
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], path, seed);
    }
    ::close(fds[1]);

    // A generator apart from the child's, so the choice of the kill moment does not disturb the
    // sequence of operations.
    std::mt19937 killRng(seed * 7919u + 17u);
    // Gives 100 to 3099 completed operations before a kill may come.
    const long killAfter = 100 + static_cast<long>(killRng() % 3000);
    // The kill lands up to 300 microseconds after the chosen operation, or
    // up to 5 milliseconds into the chosen kind of operation (a pack with
    // its index lasts that long).
    const unsigned draw = killRng() % (during != 0 ? 5000 : 300);
    const auto delay = std::chrono::microseconds(draw);
    // A memo compression lasts longer: its kill lands at the seeded share of
    // the time the last one took, so that every step of it gets its kills.
    std::chrono::steady_clock::time_point started;
    // Zero until an operation of the chosen kind has completed; the plain delay is used until
    // then.
    std::chrono::steady_clock::duration lastTook {};
    std::vector<Rec> model;
    std::optional<Op> inFlight;
    std::string childError;
    bool killed = false;
    std::string buffer;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // The parent has closed its own write end, so read reports the end once the child is dead
        // and the pipe is empty. D lines sent before the kill are therefore still read and
        // applied.
        if (got <= 0)
            break;
        // A read may end in the middle of a line; the rest stays in the buffer until the next read
        // completes it.
        buffer.append(chunk, static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t nl; (nl = buffer.find('\n', start)) != std::string::npos; start = nl + 1) {
            const std::string line = buffer.substr(start, nl - start);
            if (line == "D") {
                if (inFlight && inFlight->kind == during)
                    lastTook = std::chrono::steady_clock::now() - started;
                if (inFlight)
                    applyOp(model, *inFlight);
                inFlight.reset();
                ++out.opsDone;
                if (during == 0 && out.opsDone == killAfter && !killed) {
                    const auto until = std::chrono::steady_clock::now() + delay;
                    // Spins instead of sleeping, since a sleep may overrun a delay of a few
                    // microseconds.
                    while (std::chrono::steady_clock::now() < until) { }
                    ::kill(pid, SIGKILL);
                    killed = true;
                }
            } else if (line.rfind("E ", 0) == 0) {
                childError = line;
            } else {
                inFlight = decode(line);
                started = std::chrono::steady_clock::now();
                // Takes the first operation of the chosen kind that starts once killAfter
                // operations are done.
                if (during != 0 && inFlight && inFlight->kind == during && out.opsDone >= killAfter
                    && !killed) {
                    // For a compression, draw is a share of 5000: a draw of 2500 waits half as
                    // long as the last one took.
                    const auto until = started
                        + (during == 'c' && lastTook.count() > 0
                                ? lastTook * draw / 5000
                                : std::chrono::steady_clock::duration(delay));
                    while (std::chrono::steady_clock::now() < until) { }
                    ::kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
        buffer.erase(0, start);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Any other end, such as _exit(3) after an engine error or a crash, means that the kill was
    // not what stopped the work, so the trial fails.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        out.failure = "the child ended by itself (" + std::to_string(status) + ") " + childError;
        return out;
    }

    if (DIR* folderDir = ::opendir(folder.c_str())) {
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(folderDir)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && name != "KILLP.DBF" && name != "KILLP.FPT"
                && name != "KILLP.CDX")
                names.push_back(name);
        }
        ::closedir(folderDir);
        // readdir promises no order; sorting keeps the report stable. Files left over are reported
        // but do not fail the trial.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            out.leftBehind += (out.leftBehind.empty() ? "" : " ") + name;
    }

    Code4 c4;
    code4init(c4);
    std::string errors;
    // Errors are collected instead of ending the run, and one alone fails the trial later even if
    // the contents match.
    c4.errorHandler = [&errors](int code, long location, const std::string& text) {
        errors += std::to_string(code) + "@" + std::to_string(location) + " " + text + "; ";
    };
    c4.knownTags = [](const std::string&, std::vector<TAG4INFO>& tags) {
        tags = kTags;
        return true;
    };
    int rebuilds = 0;
    c4.indexRebuilt = [&rebuilds](const std::string&) { ++rebuilds; };
    DATA4* d = d4open(c4, path);
    if (!d) {
        out.failure = "the table does not open: " + errors;
        return out;
    }
    out.rebuilt = rebuilds > 0;
    std::string diff = compare(d, model);
    // The kill may have come before or after the operation in flight took hold, so both states are
    // accepted, but nothing in between. The operation is applied to a copy, and substr(2) drops
    // the leading "B " from the message.
    if (!diff.empty() && inFlight) {
        std::vector<Rec> after = model;
        applyOp(after, *inFlight);
        if (compare(d, after).empty())
            diff.clear();
        else
            diff += " (in flight: " + encode(*inFlight).substr(2) + ")";
    }
    if (diff.empty())
        diff = checkTags(d);
    if (diff.empty() && !errors.empty())
        diff = "errors: " + errors;
    d4close(d);
    if (diff.empty()) {
        // Opened and closed once, the table is clean: no second rebuild.
        rebuilds = 0;
        d = d4open(c4, path);
        // errors was empty before this open, so text in it now comes from the second open or the
        // close before it.
        if (!d || rebuilds != 0 || !errors.empty())
            diff = "the second open was not clean: " + errors;
        if (d)
            d4close(d);
    }
    out.failure = diff;
    out.ok = diff.empty();
    return out;
}

} // namespace killtrial
