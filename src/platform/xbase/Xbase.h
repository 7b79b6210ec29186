#pragma once
// The table engine's public interface: FoxPro-format DBF tables with FPT memo
// files and CDX compound indexes, used through one context (Code4) and
// table handles owned by that context.
//
// Texts are bytes in the table's code page (Windows-1252); conversion to and
// from Unicode happens above this layer.
//
// Handles (DATA4*, FIELD4*, TAG4*) are owned by the context: d4open and
// d4create add a table to the context, d4close removes it and invalidates
// its field and tag handles.  Functions return the codes below; an error
// is also reported once through the context's error handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xbase {
class Table;
class Field;
class Tag;
} // namespace xbase

using DATA4 = xbase::Table;
using FIELD4 = xbase::Field;
using TAG4 = xbase::Tag;

// Results of positioning operations.
constexpr int r4success = 0;
constexpr int r4found = 1;
constexpr int r4after = 2;
constexpr int r4eof = 3;
constexpr int r4bof = 4;
constexpr int r4entry = 5;

// Error codes (negative).  The severe ones (e4info and below) end the program
// in the application's handler.
constexpr int e4close = -10;
constexpr int e4create = -20;
constexpr int e4len = -30;
constexpr int e4lock = -50;
constexpr int e4open = -60;
constexpr int e4instance = -69; // the table is already open in this context
constexpr int e4read = -80;
constexpr int e4remove = -90;
constexpr int e4rename = -100;
constexpr int e4seek = -110;
constexpr int e4write = -130;
constexpr int e4data = -200; // the data file is not a valid table
constexpr int e4fieldName = -210;
constexpr int e4fieldType = -220;
constexpr int e4recordLen = -230;
constexpr int e4append = -240;
constexpr int e4entry = -300; // record number out of range
constexpr int e4index = -310; // the index file is damaged or foreign
constexpr int e4memo = -320; // the memo file is damaged or foreign
constexpr int e4tagName = -330;
constexpr int e4unique = -340;
constexpr int e4tagInfo = -350;
constexpr int e4expr = -400; // bad expression (syntax, type, unknown function)
constexpr int e4fieldExpr = -420; // expression names an unknown field
constexpr int e4info = -910;
constexpr int e4memory = -920;
constexpr int e4parm = -930;
constexpr int e4parmNull = -935;
constexpr int e4demo = -940;
constexpr int e4result = -950;
constexpr int e4struct = -970;

// True for the errors after which the program must end.
bool error4severe(int code);

// Field and tag descriptions for d4create and i4create.
struct FIELD4INFO {
    std::string name;
    char type; // 'C', 'N', 'D', 'L', 'M'
    int len;
    int dec;
};

struct TAG4INFO {
    std::string name;
    std::string expression;
    std::string filter; // empty: no filter
    int unique = 0;
    int descending = 0;
};

// Context options.
enum class Access4 { denyNone, denyWrite, denyRW }; // denyRW: exclusive
enum class Collate4 { machine, general };

using ErrorHandler4 = std::function<void(int code, long location, const std::string& text)>;

struct Code4 {
    Access4 accessMode = Access4::denyRW;
    Collate4 collatingSequence = Collate4::machine;
    int codePage = 3; // code page mark written into new DBF headers
    int memSizeMemo = 512; // block size of new memo files
    bool singleOpen = true; // opening an open table again is an error
    bool safety = true; // false: d4create overwrites existing files
    bool autoOpen = true; // open the production index with the table
    bool errOpen = true; // report failures of d4open through the handler
    // Memory each open index may use for the pages it keeps (a bound: a
    // small index takes only what it holds), and an index rebuild for
    // sorting its keys (beyond it, sorted runs go to temporary files).
    // More makes large tables faster.
    std::size_t memSizeIndexCache = 8u << 20;
    std::size_t memSizeSort = 4u << 20;
    int errorCode = 0; // last error (0 when none); cleared by the caller

    // Reports every error; the default writes to standard error.
    ErrorHandler4 errorHandler;

    // The tags a table's production index should hold, asked when d4open
    // finds the index missing, damaged or not closed cleanly and rebuilds
    // it: true, with the list, for a table the program knows (dbfPath: the
    // data file as found).  Without it an index that was not closed cleanly
    // is rebuilt from its own tags and a damaged one fails the open.
    std::function<bool(const std::string& dbfPath, std::vector<TAG4INFO>& tags)> knownTags;
    // Told once for each index d4open rebuilt.
    std::function<void(const std::string& dbfPath)> indexRebuilt;

    Code4();
    ~Code4();
    Code4(const Code4&) = delete;
    Code4& operator=(const Code4&) = delete;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// Context.  code4init resets the options to their defaults and may be called
// again; code4initUndo closes every table of the context.
int code4init(Code4& c4);
int code4initUndo(Code4& c4);
int code4close(Code4& c4);

// Tables.
DATA4* d4create(Code4& c4, const std::string& path, const std::vector<FIELD4INFO>& fields,
    const std::vector<TAG4INFO>& tags);
DATA4* d4open(Code4& c4, const std::string& path);
int d4close(DATA4* d);
int d4flush(DATA4* d);
Code4& d4code(DATA4* d);
std::string d4fileName(DATA4* d); // path of the DBF file

FIELD4* d4field(DATA4* d, const std::string& name); // nullptr and e4fieldName when unknown
int d4numFields(DATA4* d);
FIELD4* d4fieldJ(DATA4* d, int j); // 1-based

TAG4* d4tag(DATA4* d, const std::string& name); // nullptr and e4tagName when unknown
TAG4* d4tagDefault(DATA4* d);
TAG4* d4tagSelected(DATA4* d); // nullptr: record-number order
void d4tagSelect(DATA4* d, TAG4* t); // nullptr selects record-number order
int d4numTags(DATA4* d);
TAG4* d4tagJ(DATA4* d, int j); // 1-based

// Seeks on the selected tag: r4success when found, r4after when placed on the
// first key after it, r4eof when no key follows.  A text shorter than the key
// matches keys that begin with it; text on a numeric tag is read as a number.
int d4seek(DATA4* d, const std::string& key);
int d4seekDouble(DATA4* d, double value);

int d4top(DATA4* d); // r4success, or r4eof when the order is empty
int d4bottom(DATA4* d);
int d4skip(DATA4* d, long n); // r4success, r4eof past the end, r4bof before the start
int d4go(DATA4* d, long recNo); // r4entry (not reported) when no such record exists
long d4recNo(DATA4* d); // 0 before the first positioning; d4recCount() + 1 at end of file
long d4recCount(DATA4* d);
bool d4eof(DATA4* d);
bool d4bof(DATA4* d);
double d4position(DATA4* d); // 0.0 to 1.0 in the selected order
int d4positionSet(DATA4* d, double pos);

int d4appendStart(DATA4* d, int useMemoEntries = 0);
void d4blank(DATA4* d);
int d4append(DATA4* d);
int d4appendBlank(DATA4* d);

void d4delete(DATA4* d);
void d4recall(DATA4* d);
bool d4deleted(DATA4* d);
bool d4changed(DATA4* d);

int d4pack(DATA4* d); // removes deleted records and rebuilds the indexes
int d4memoCompress(DATA4* d); // rewrites the memo file with only live memos
int d4reindex(DATA4* d);

// Builds a new production index (name empty) with the given tags, replacing
// any old one.
int i4create(DATA4* d, const std::string& name, const std::vector<TAG4INFO>& tags);
// Marks the index file at path (of a table that is not open) as not closed
// cleanly, so that the next d4open of its table rebuilds it; false when the
// file could not be written.  For files about to be replaced from outside
// the engine, which may be left beside a table they do not match.
bool i4markStale(const std::string& cdxPath);

// What packs, index rebuilds and memo compressions of the table at dbfPath
// (a DBF file that is not open) that were cut short left beside it: a memo
// compression is finished or undone first, as d4open does, then the files
// that no recovery needs any longer are given in dead, for the caller to
// remove.  False, with dead empty, when the compression could not be
// settled now (the next d4open tries again and reports why).
bool d4settleLeftovers(const std::string& dbfPath, std::vector<std::string>& dead);

// Fields.  Texts are blank-padded to the field's width; assignments cut or
// pad to the width, longs and doubles are written right-aligned.
std::string f4name(FIELD4* f);
char f4type(FIELD4* f);
int f4len(FIELD4* f);
int f4decimals(FIELD4* f);
std::string f4str(FIELD4* f);
long f4long(FIELD4* f);
double f4double(FIELD4* f);
bool f4true(FIELD4* f);
void f4assign(FIELD4* f, const std::string& text);
void f4assignLong(FIELD4* f, long value);
void f4assignDouble(FIELD4* f, double value);
void f4assignField(FIELD4* to, FIELD4* from);
void f4blank(FIELD4* f);
// Memo fields: the whole text.
std::string f4memoStr(FIELD4* f);
int f4memoAssign(FIELD4* f, const std::string& text);

// Tags.
std::string t4alias(TAG4* t);
std::string t4expr(TAG4* t);
std::string t4filter(TAG4* t);
int t4keyLen(TAG4* t);
std::string t4key(TAG4* t); // key of the current record in this tag

// C++ wrappers over the handles, as the table classes use them.
class Field4 {
public:
    Field4() = default;
    Field4(class Data4& d, const std::string& name) { init(d, name); }
    int init(class Data4& d, const std::string& name);
    bool isValid() const { return m_f != nullptr; }
    FIELD4* handle() const { return m_f; }
    void release() { m_f = nullptr; }

    std::string str() const { return f4str(m_f); }
    long getLong() const { return f4long(m_f); }
    double getDouble() const { return f4double(m_f); }
    bool isTrue() const { return f4true(m_f); }
    int len() const { return f4len(m_f); }
    std::string name() const { return f4name(m_f); }
    void assign(const std::string& text) { f4assign(m_f, text); }
    void assignLong(long v) { f4assignLong(m_f, v); }
    void assignDouble(double v) { f4assignDouble(m_f, v); }
    void assignField(const Field4& from) { f4assignField(m_f, from.m_f); }
    void blank() { f4blank(m_f); }

protected:
    FIELD4* m_f = nullptr;
};

class Field4memo : public Field4 {
public:
    Field4memo() = default;
    Field4memo(class Data4& d, const std::string& name)
        : Field4(d, name)
    {
    }
    std::string str() const { return f4memoStr(m_f); }
    int assign(const std::string& text) { return f4memoAssign(m_f, text); }
};

class Tag4 {
public:
    Tag4() = default;
    explicit Tag4(TAG4* t)
        : m_t(t)
    {
    }
    Tag4(class Data4& d, const std::string& name) { init(d, name); }
    int init(class Data4& d, const std::string& name);
    bool isValid() const { return m_t != nullptr; }
    TAG4* handle() const { return m_t; }

private:
    TAG4* m_t = nullptr;
};

// A table handle.  The object does not close the table when destroyed; its
// user calls close() (the handle belongs to the context).
class Data4 {
public:
    Data4() = default;
    Data4(Code4& c4, const std::string& path) { open(c4, path); }
    int open(Code4& c4, const std::string& path);
    int create(Code4& c4, const std::string& path, const std::vector<FIELD4INFO>& fields,
        const std::vector<TAG4INFO>& tags);
    int close();
    bool isValid() const { return m_d != nullptr; }
    DATA4* handle() const { return m_d; }

    int flush() { return d4flush(m_d); }
    void select(const Tag4& t) { d4tagSelect(m_d, t.handle()); }
    void select(const std::string& tagName) { d4tagSelect(m_d, d4tag(m_d, tagName)); }
    int seek(const std::string& key) { return d4seek(m_d, key); }
    int seekDouble(double v) { return d4seekDouble(m_d, v); }
    int top() { return d4top(m_d); }
    int bottom() { return d4bottom(m_d); }
    int skip(long n = 1) { return d4skip(m_d, n); }
    int go(long rec) { return d4go(m_d, rec); }
    long recNo() const { return d4recNo(m_d); }
    long recCount() const { return d4recCount(m_d); }
    bool eof() const { return d4eof(m_d); }
    bool bof() const { return d4bof(m_d); }
    double position() const { return d4position(m_d); }
    int positionSet(double p) { return d4positionSet(m_d, p); }
    int appendStart(int useMemo = 0) { return d4appendStart(m_d, useMemo); }
    void blank() { d4blank(m_d); }
    int append() { return d4append(m_d); }
    int appendBlank() { return d4appendBlank(m_d); }
    void deleteRec() { d4delete(m_d); }
    void recall() { d4recall(m_d); }
    bool deleted() const { return d4deleted(m_d); }
    int pack() { return d4pack(m_d); }
    int memoCompress() { return d4memoCompress(m_d); }

protected:
    DATA4* m_d = nullptr;
};
