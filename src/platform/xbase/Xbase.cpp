// The engine's public functions: argument checks and dispatch to the table
// and field objects, with every error reported through the context.

#include "platform/xbase/Xbase.h"

#include "platform/xbase/CdxIndex.h"

#include "platform/xbase/Code4Impl.h"
#include "platform/xbase/Expr.h"
#include "platform/xbase/MemoCompressor.h"
#include "platform/xbase/Table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

using xbase::Field;
using xbase::Table;
using xbase::Tag;

namespace {

// The most recent context, for reporting calls made with a null handle.
Code4* g_lastContext = nullptr;

// Goes through the latest context because a null handle leads to none; that context's errorCode is
// set too. With no context alive the text goes to standard error and no code is kept.
void reportNull(const char* function)
{
    const std::string text = std::string(function) + ": null handle";
    if (g_lastContext)
        g_lastContext->impl()->report(e4parmNull, 900, text);
    else
        std::cerr << "CODEBASE ERROR " << e4parmNull << " (900): " << text << '\n';
}

// T follows the fallback value: nullptr converts to whichever handle type the caller returns, and
// a plain 0 to long or char.
template <class T> T nullResult(const char* function, T value)
{
    reportNull(function);
    return value;
}

// Strips blanks only, not tabs; "  12 " gives b = 2 and e = 3, so two characters from position 2.
// A text of blanks alone gives an empty string.
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Text right-aligned in the field's width; asterisks when it does not fit.
std::string rightAligned(const std::string& text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    // This test must come before the subtraction below, which is unsigned and would wrap for a
    // longer text. At width 5, "42" gets three blanks in front and "123456" becomes five
    // asterisks.
    if (text.size() > w)
        return std::string(w, '*');
    return std::string(w - text.size(), ' ') + text;
}

// Repeats the member defaults of Code4, so a changed default must be changed in both places. The
// error handler and the index callbacks are left as the program set them.
void resetOptions(Code4& c4)
{
    c4.accessMode = Access4::denyRW;
    c4.collatingSequence = Collate4::machine;
    c4.codePage = 3;
    c4.memSizeMemo = 512;
    c4.singleOpen = true;
    c4.safety = true;
    c4.autoOpen = true;
    c4.errOpen = true;
    c4.memSizeIndexCache = 8u << 20;
    c4.memSizeSort = 4u << 20;
    c4.errorCode = 0;
}

} // namespace

void Code4::Impl::report(int code, long location, const std::string& text) const
{
    // Set before the handler runs, so a handler that looks at the context already sees the new
    // code.
    owner.errorCode = code;
    if (owner.errorHandler)
        owner.errorHandler(code, location, text);
    else
        std::cerr << "CODEBASE ERROR " << code << " (" << location << "): " << text << '\n';
}

// Compares resolved paths, so a relative path or a symbolic link to an open table is recognised.
// When a path can't be resolved, for example because the file does not exist, its text is compared
// as given.
bool Code4::Impl::isOpen(const std::string& dbfPath) const
{
    char* real = ::realpath(dbfPath.c_str(), nullptr);
    const std::string wanted = real ? std::string(real) : dbfPath;
    std::free(real);
    for (const auto& t : tables) {
        char* other = ::realpath(t->fileName().c_str(), nullptr);
        const bool same = (other ? std::string(other) : t->fileName()) == wanted;
        std::free(other);
        if (same)
            return true;
    }
    return false;
}

// The vector holds owning pointers, so a table keeps its address when the vector grows and the
// returned handle stays valid until remove.
xbase::Table* Code4::Impl::add(std::unique_ptr<xbase::Table> t)
{
    tables.push_back(std::move(t));
    return tables.back().get();
}

int Code4::Impl::remove(xbase::Table* t)
{
    const auto it = std::find_if(tables.begin(), tables.end(), [t](const auto& p) { return p.get() == t; });
    if (it == tables.end()) {
        report(e4parm, 901, "d4close: the table is not open in this context");
        return e4parm;
    }
    // The result is taken before the erase destroys the table. The table leaves the context even
    // when closing fails, so the handle is dead either way.
    const int rc = (*it)->close();
    tables.erase(it);
    return rc;
}

int Code4::Impl::closeAll()
{
    int result = 0;
    // Ends even if tables fail to close, because remove erases each one regardless. Tables go last
    // opened first, and the first negative code is the one returned while the rest are still
    // closed.
    while (!tables.empty()) {
        const int rc = remove(tables.back().get());
        if (rc < 0 && result == 0)
            result = rc;
    }
    return result;
}

Code4::Code4()
    : m_impl(std::make_unique<Impl>(*this))
{
    // The newest context takes over null-handle reports; code4init can hand them back to an older
    // one.
    g_lastContext = this;
}

Code4::~Code4()
{
    // Done in the destructor body, while the error handler member still exists, so that errors
    // from closing can reach it.
    m_impl->closeAll();
    if (g_lastContext == this)
        g_lastContext = nullptr;
}

// Lists the codes from e4info downwards one by one; a new code in that range has to be added here
// as well. Null handles and wrong arguments count as severe.
bool error4severe(int code)
{
    return code == e4info || code == e4memory || code == e4parm || code == e4parmNull || code == e4demo
        || code == e4result || code == e4struct;
}

// Resets options only: tables already open in the context stay open.
int code4init(Code4& c4)
{
    resetOptions(c4);
    g_lastContext = &c4;
    return r4success;
}

int code4initUndo(Code4& c4)
{
    return c4.impl()->closeAll();
}

int code4close(Code4& c4)
{
    return c4.impl()->closeAll();
}

DATA4* d4create(Code4& c4, const std::string& path, const std::vector<FIELD4INFO>& fields,
    const std::vector<TAG4INFO>& tags)
{
    auto t = std::make_unique<Table>(c4);
    // The table joins the context only after it was created; on failure the unique_ptr destroys it
    // and no handle gets out.
    if (t->create(path, fields, tags) < 0)
        return nullptr;
    return c4.impl()->add(std::move(t));
}

DATA4* d4open(Code4& c4, const std::string& path)
{
    auto t = std::make_unique<Table>(c4);
    // With open-error reports off a failed open only sets errorCode.
    ErrorHandler4 saved;
    if (!c4.errOpen) {
        saved = std::move(c4.errorHandler);
        // A handler that does nothing is needed here, since an empty one would make report write
        // to standard error. The error code is still set.
        c4.errorHandler = [](int, long, const std::string&) {};
    }
    const int rc = t->open(path);
    // Put back before the result is looked at, so both the failing and the successful return leave
    // the program's own handler in place.
    if (!c4.errOpen)
        c4.errorHandler = std::move(saved);
    if (rc < 0)
        return nullptr;
    return c4.impl()->add(std::move(t));
}

int d4close(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    // Destroys the table, so d and its field and tag handles must not be used after this call,
    // whatever it returns.
    return d->code().impl()->remove(d);
}

int d4flush(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->flush();
}

// A reference has no null value to fall back on, so a null handle ends the program here, after the
// report.
Code4& d4code(DATA4* d)
{
    if (!d) {
        reportNull(__func__);
        std::abort();
    }
    return d->code();
}

std::string d4fileName(DATA4* d)
{
    if (!d)
        return nullResult(__func__, std::string());
    return d->fileName();
}

FIELD4* d4field(DATA4* d, const std::string& name)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->field(name);
}

int d4numFields(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->numFields();
}

FIELD4* d4fieldJ(DATA4* d, int j)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->fieldJ(j);
}

TAG4* d4tag(DATA4* d, const std::string& name)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->tag(name);
}

TAG4* d4tagDefault(DATA4* d)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->tagDefault();
}

TAG4* d4tagSelected(DATA4* d)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->tagSelected();
}

void d4tagSelect(DATA4* d, TAG4* t)
{
    if (!d)
        return reportNull(__func__);
    // A null tag passes this check and selects record-number order. A tag of another table is
    // refused and the current selection stays.
    if (t && &t->table() != d) {
        d->report(e4parm, 902, "d4tagSelect: the tag belongs to another table");
        return;
    }
    d->tagSelect(t);
}

int d4numTags(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->numTags();
}

TAG4* d4tagJ(DATA4* d, int j)
{
    if (!d)
        return nullResult(__func__, nullptr);
    return d->tagJ(j);
}

int d4seek(DATA4* d, const std::string& key)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->seek(key);
}

int d4seekDouble(DATA4* d, double value)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->seekDouble(value);
}

int d4top(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->top();
}

int d4bottom(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->bottom();
}

int d4skip(DATA4* d, long n)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->skip(n);
}

int d4go(DATA4* d, long recNo)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->go(recNo);
}

long d4recNo(DATA4* d)
{
    if (!d)
        return nullResult(__func__, 0);
    return d->recNo();
}

long d4recCount(DATA4* d)
{
    if (!d)
        return nullResult(__func__, 0);
    return d->recCount();
}

bool d4eof(DATA4* d)
{
    // A null handle counts as end of file, so a loop that runs until d4eof stops instead of
    // spinning.
    if (!d)
        return nullResult(__func__, true);
    return d->eof();
}

bool d4bof(DATA4* d)
{
    if (!d)
        return nullResult(__func__, true);
    return d->bof();
}

double d4position(DATA4* d)
{
    if (!d)
        return nullResult(__func__, 0.0);
    return d->position();
}

int d4positionSet(DATA4* d, double pos)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->positionSet(pos);
}

int d4appendStart(DATA4* d, int useMemoEntries)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->appendStart(useMemoEntries);
}

void d4blank(DATA4* d)
{
    if (!d)
        return reportNull(__func__);
    d->blank();
}

int d4append(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->append();
}

int d4appendBlank(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->appendBlank();
}

// Sets the deletion mark only; the record keeps its place and d4recall can clear the mark until
// d4pack removes it.
void d4delete(DATA4* d)
{
    if (!d)
        return reportNull(__func__);
    d->markDeleted(true);
}

void d4recall(DATA4* d)
{
    if (!d)
        return reportNull(__func__);
    d->markDeleted(false);
}

bool d4deleted(DATA4* d)
{
    if (!d)
        return nullResult(__func__, false);
    return d->deleted();
}

bool d4changed(DATA4* d)
{
    if (!d)
        return nullResult(__func__, false);
    return d->changed();
}

int d4pack(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->pack();
}

int d4memoCompress(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->memoCompress();
}

int d4reindex(DATA4* d)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    return d->reindex();
}

bool i4markStale(const std::string& cdxPath)
{
    return xbase::CdxIndex::markFileInUse(cdxPath);
}

bool d4settleLeftovers(const std::string& dbfPath, std::vector<std::string>& dead)
{
    // Cleared first, so a failed recovery leaves the list empty as promised to the caller.
    dead.clear();
    // Recovery has to come before the list is made, because an unsettled compression may still
    // need files that count as dead once it is finished or undone.
    if (xbase::MemoCompressor::recover(dbfPath))
        return false;
    dead = xbase::MemoCompressor::deadFiles(dbfPath);
    return true;
}

int i4create(DATA4* d, const std::string& name, const std::vector<TAG4INFO>& tags)
{
    if (!d)
        return nullResult(__func__, e4parmNull);
    // Refused before the table is touched, so a call with a name leaves the present index as it
    // is.
    if (!name.empty())
        return d->report(e4parm, 903, "i4create: only the production index (no name) is supported");
    return d->indexCreate(tags);
}

std::string f4name(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, std::string());
    return f->desc().name;
}

char f4type(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, 0);
    return f->desc().type;
}

int f4len(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, 0);
    return f->desc().len;
}

int f4decimals(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, 0);
    return f->desc().dec;
}

std::string f4str(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, std::string());
    return f->table().fieldText(*f);
}

double f4double(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, 0.0);
    const std::string text = f->table().fieldText(*f);
    // A date reads as its Julian day number, so subtracting two dates gives the days between them.
    if (f->desc().type == 'D')
        return xbase::Expr::julianDay(text.data());
    return xbase::Expr::parseNumber(text.data(), static_cast<int>(text.size()));
}

long f4long(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, 0);
    const double v = f4double(f);
    // long is 64 bits here, so every value an N field of up to 18 digits
    // holds comes back whole; a wider one is reported, never read as 0.
    constexpr double limit = 9223372036854775807.0;
    // As a double the limit rounds up to 2 to the power 63, one more than the largest long, hence
    // >= above. The lower bound is exactly the smallest long, hence a plain < there. Casting a
    // value outside this range would be undefined behaviour.
    if (!std::isfinite(v) || v >= limit || v < -limit) {
        f->table().report(
            e4data, 904, "f4long: the value of field " + f->desc().name + " does not fit a long");
        // NaN has no sign to choose an end by, so it gives 0; other values out of range give the
        // nearest end of long.
        if (std::isnan(v))
            return 0;
        return v > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
    }
    // The cast cuts towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<long>(v);
}

bool f4true(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, false);
    const std::string text = f->table().fieldText(*f);
    // Only the first character counts, and a blank logical field reads as false.
    return !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
}

void f4assign(FIELD4* f, const std::string& text)
{
    if (!f)
        return reportNull(__func__);
    switch (f->desc().type) {
    // The result of storing the memo is not passed on here; a caller that needs it uses
    // f4memoAssign.
    case 'M':
    case 'G':
        f->table().setMemoText(*f, text);
        return;
    case 'N':
    case 'F':
        // Numbers are stored right-aligned, as every reader of the format expects.
        f->table().setFieldBytes(*f, rightAligned(trimmed(text), f->desc().len));
        return;
    default:
        f->table().setFieldBytes(*f, text);
        return;
    }
}

void f4assignDouble(FIELD4* f, double value)
{
    if (!f)
        return reportNull(__func__);
    const xbase::FieldDesc& d = f->desc();
    switch (d.type) {
    case 'L':
        f->table().setFieldBytes(*f, value != 0.0 ? "T" : "F");
        return;
    case 'M':
    case 'G':
    // These types take the number as text without its leading blanks, through f4assign, so a memo
    // gets just the digits and no padding.
    case 'D': {
        std::string text;
        xbase::Expr::formatNumber(value, 20, 0, text);
        f4assign(f, trimmed(text));
        return;
    }
    default: {
        std::string text;
        // The number is formatted to the field's own width, so it needs no further alignment; a
        // character field takes it without decimals.
        xbase::Expr::formatNumber(value, d.len, d.type == 'C' ? 0 : d.dec, text);
        f->table().setFieldBytes(*f, text);
        return;
    }
    }
}

void f4assignLong(FIELD4* f, long value)
{
    f4assignDouble(f, static_cast<double>(value));
}

void f4assignField(FIELD4* to, FIELD4* from)
{
    if (!to)
        return reportNull(__func__);
    if (!from)
        return reportNull(__func__);
    const char tt = to->desc().type;
    const char ft = from->desc().type;
    const bool toNum = tt == 'N' || tt == 'F';
    const bool fromNum = ft == 'N' || ft == 'F';
    // Going through a double gives the number the target's decimals: 3.50 from a field with two
    // decimals is stored as 3.500 in one with three. A text copy would keep the source's decimals.
    if (toNum && fromNum) {
        f4assignDouble(to, f4double(from));
    } else if (ft == 'M' || ft == 'G') {
        f4assign(to, f4memoStr(from));
    } else {
        f4assign(to, f4str(from));
    }
}

void f4blank(FIELD4* f)
{
    if (!f)
        return reportNull(__func__);
    if (f->isMemo())
        f->table().setMemoText(*f, std::string());
    else
        f->table().setFieldBytes(*f, std::string());
}

std::string f4memoStr(FIELD4* f)
{
    if (!f)
        return nullResult(__func__, std::string());
    // Other field types fall back to their plain text, so callers may use this without checking
    // the type.
    if (!f->isMemo())
        return f->table().fieldText(*f);
    return f->table().memoText(*f);
}

int f4memoAssign(FIELD4* f, const std::string& text)
{
    if (!f)
        return nullResult(__func__, e4parmNull);
    if (!f->isMemo()) {
        f4assign(f, text);
        // f4assign returns nothing, so for a field that is not a memo this reports success once
        // the assignment was made.
        return r4success;
    }
    return f->table().setMemoText(*f, text);
}

std::string t4alias(TAG4* t)
{
    if (!t)
        return nullResult(__func__, std::string());
    return t->name();
}

std::string t4expr(TAG4* t)
{
    if (!t)
        return nullResult(__func__, std::string());
    return t->cdx().expression();
}

std::string t4filter(TAG4* t)
{
    if (!t)
        return nullResult(__func__, std::string());
    return t->cdx().filter();
}

int t4keyLen(TAG4* t)
{
    if (!t)
        return nullResult(__func__, 0);
    return t->keyLen();
}

std::string t4key(TAG4* t)
{
    if (!t)
        return nullResult(__func__, std::string());
    return t->table().tagKey(*t);
}

int Field4::init(Data4& d, const std::string& name)
{
    m_f = d4field(d.handle(), name);
    // A failed lookup also replaces any earlier handle with null, so isValid tells the outcome of
    // the latest init.
    return m_f ? r4success : e4fieldName;
}

int Tag4::init(Data4& d, const std::string& name)
{
    m_t = d4tag(d.handle(), name);
    return m_t ? r4success : e4tagName;
}

int Data4::open(Code4& c4, const std::string& path)
{
    m_d = d4open(c4, path);
    // Prefers the code the failed open left in the context; e4open stands in when that is not
    // negative.
    return m_d ? r4success : (c4.errorCode < 0 ? c4.errorCode : e4open);
}

int Data4::create(Code4& c4, const std::string& path, const std::vector<FIELD4INFO>& fields,
    const std::vector<TAG4INFO>& tags)
{
    m_d = d4create(c4, path, fields, tags);
    return m_d ? r4success : (c4.errorCode < 0 ? c4.errorCode : e4create);
}

int Data4::close()
{
    // Closing an unopened or already closed wrapper is harmless and succeeds, without the
    // null-handle report that d4close would make.
    if (!m_d)
        return r4success;
    const int rc = d4close(m_d);
    // Cleared even after an error, since the context has let go of the table by then. Copies of
    // this wrapper and its Field4 and Tag4 objects still hold their old handles.
    m_d = nullptr;
    return rc;
}
