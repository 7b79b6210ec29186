#include "platform/xbase/MemoCompressor.h"

#include "platform/xbase/FileName.h"
#include "platform/xbase/MemoPointer.h"
#include "platform/xbase/Xbase.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace xbase {

namespace {

int g_failAt = 0; // the step that fails in tests; 0: none
int g_step = 0;

std::function<void()>& stepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void MemoCompressor::failAtStepForTesting(int step)
{
    g_failAt = step;
    g_step = 0;
}

void MemoCompressor::setStepHookForTesting(std::function<void()> hook)
{
    stepHook() = std::move(hook);
}

void MemoCompressor::step()
{
    if (stepHook())
        stepHook()();
}

bool MemoCompressor::failHere()
{
    step();
    return g_failAt > 0 && ++g_step == g_failAt;
}

MemoCompressor::Files MemoCompressor::Files::of(const std::string& dbfPath, const std::string& memoPath)
{
    return Files { dbfPath, dbfPath + ".mnew", dbfPath + ".mcommit", memoPath, memoPath + ".tmp",
        memoPath + ".old" };
}

namespace {

// The memo file of the table at dbfPath, under whichever name a cut-short
// compression left it.
std::string memoPathOf(const std::string& dbfPath)
{
    const std::string stem = FileName::stem(dbfPath);
    if (auto found = FileName::findNoCase(stem + ".FPT"))
        return *found;
    for (const char* suffix : { ".old", ".tmp" })
        if (auto found = FileName::findNoCase(stem + ".FPT" + suffix))
            return found->substr(0, found->size() - 4);
    return stem + ".FPT";
}

bool renameFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

Error MemoCompressor::recover(const std::string& dbfPath)
{
    // The names this engine gives first, so that an open costs no folder
    // search.
    const Files own = Files::of(dbfPath, FileName::stem(dbfPath) + ".FPT");
    const bool committed = FileName::exists(own.tableCommitted);
    const bool staged = FileName::exists(own.tableStaged);
    if (!committed && !staged) {
        // What a compression may leave outside its staged table: a new
        // memo file it had just begun, or the old one once it was done.
        std::remove(own.memoNew.c_str());
        if (FileName::exists(own.memoOld)) {
            if (FileName::exists(own.memo))
                std::remove(own.memoOld.c_str());
            else
                renameFile(own.memoOld, own.memo);
        }
        return {};
    }
    const Files n = Files::of(dbfPath, memoPathOf(dbfPath));
    // A compression still running holds its staged table locked.
    BinaryFile held;
    const BinaryFile::OpenResult opened
        = held.open(committed ? n.tableCommitted : n.tableStaged, false, BinaryFile::Lock::exclusive);
    if (opened == BinaryFile::OpenResult::locked)
        return {};
    if (committed) {
        // The new state was decided: the new memo file and the new table
        // take their places.
        if (FileName::exists(n.memoNew) && !renameFile(n.memoNew, n.memo))
            return Error::make(e4rename, 486, "Cannot finish the memo compression: " + n.memo);
        if (!renameFile(n.tableCommitted, n.table))
            return Error::make(e4rename, 487, "Cannot finish the memo compression: " + n.table);
        std::remove(n.memoOld.c_str());
    } else {
        // Not decided: the old files stay, the staged ones go.
        std::remove(n.memoNew.c_str());
        if (FileName::exists(n.memoOld) && !renameFile(n.memoOld, n.memo))
            return Error::make(e4rename, 488, "Cannot undo the memo compression: " + n.memo);
        std::remove(n.tableStaged.c_str());
    }
    syncFolderOf(n.table);
    return {};
}

std::vector<std::string> MemoCompressor::deadFiles(const std::string& dbfPath)
{
    const std::string stem = FileName::stem(dbfPath);
    // The new memo file is only dead while no staged table (one that a
    // running compression holds, or one that could not be settled) is
    // there to go with it.
    const Files own = Files::of(dbfPath, stem + ".FPT");
    const bool staged = FileName::findNoCase(own.tableStaged) || FileName::findNoCase(own.tableCommitted);
    std::vector<std::string> dead;
    for (const char* ext : { ".DBF.tmp", ".CDX.tmp", ".FPT.tmp" }) {
        if (staged && std::string(ext) == ".FPT.tmp")
            continue;
        const auto found = FileName::findNoCase(stem + ext);
        if (!found || !FileName::exists(*found))
            continue;
        BinaryFile probe;
        if (probe.open(*found, true, BinaryFile::Lock::exclusive) == BinaryFile::OpenResult::locked)
            continue; // a pack or rebuild that is still running
        dead.push_back(*found);
    }
    return dead;
}

Error MemoCompressor::run()
{
    const Files n = Files::of(m_dbf.path(), m_memo->path());
    std::vector<MemoPointer> pointers;
    for (const FieldDesc& f : m_dbf.fields())
        if (f.type == 'M' || f.type == 'G')
            pointers.emplace_back(f, m_dbf.binaryMemoPointers());
    std::vector<char> rec(static_cast<std::size_t>(m_dbf.recordLen()));
    const long count = m_dbf.recCount();

    // 1. The live memos go into a new file beside the old one, and the
    // records with their new pointers into a copy of the table.
    {
        MemoFile fresh;
        if (Error err = fresh.create(n.memoNew, m_memo->blockSize(), true, BinaryFile::Lock::exclusive))
            return err;
        Error err = m_dbf.beginPack(n.tableStaged);
        std::string text;
        for (long r = 1; r <= count && !err; ++r) {
            err = m_dbf.read(r, rec.data());
            for (const MemoPointer& p : pointers) {
                if (err)
                    break;
                err = m_memo->read(p.get(rec.data()), text);
                std::uint32_t block = 0;
                if (!err)
                    err = fresh.write(text, 0, block);
                p.set(rec.data(), block);
            }
            if (!err)
                err = m_dbf.packAppend(rec.data());
        }
        if (!err)
            err = fresh.close(); // synced
        if (!err && failHere())
            err = Error::make(e4write, 481, "Cannot write the new memo file: " + n.memoNew);
        if (!err)
            err = m_dbf.completePack(true);
        if (!err && failHere())
            err = Error::make(e4write, 485, "Cannot write the new table: " + n.tableStaged);
        if (err) {
            fresh.close();
            m_dbf.abortPack();
            std::remove(n.memoNew.c_str());
            return err;
        }
    }

    // 2. The commit point: once the staged table has its fixed name, an
    // interrupted compression is finished, not undone.
    if (Error err = failHere()
            ? Error::make(e4rename, 489, "Cannot rename the new table: " + n.tableCommitted)
            : m_dbf.renamePack(n.tableCommitted)) {
        m_dbf.abortPack();
        std::remove(n.memoNew.c_str());
        return err;
    }
    syncFolderOf(n.table);

    // A failure after the commit point undoes it first, so that a kill in
    // the middle of putting things back still leaves a state to undo.
    bool memoAside = false;
    auto undo = [&](Error err) -> Error {
        if (m_dbf.renamePack(n.tableStaged))
            return err; // still committed: the next open finishes the compression
        if (memoAside)
            renameFile(n.memoOld, n.memo); // over the new one, if it is there
        std::remove(n.memoNew.c_str());
        m_dbf.abortPack();
        return err;
    };

    // 3. The old memo file is moved aside (the open handle keeps reading
    // it) and the new one takes its name.
    if (failHere() || !renameFile(n.memo, n.memoOld))
        return undo(Error::make(e4rename, 480, "Cannot replace the memo file: " + n.memo));
    memoAside = true;
    if (failHere() || !renameFile(n.memoNew, n.memo))
        return undo(Error::make(e4rename, 482, "Cannot replace the memo file: " + n.memo));
    auto fresh = std::make_unique<MemoFile>();
    Error err = failHere() ? Error::make(e4open, 483, "Cannot open the new memo file: " + n.memo)
                           : fresh->open(n.memo, false, m_lock);
    if (err) {
        fresh.reset();
        return undo(err);
    }

    // 4. The new table takes its name; the old memo file goes.
    if (failHere())
        err = Error::make(e4rename, 484, "Cannot replace the table: " + n.table);
    else
        err = m_dbf.installPack();
    if (err) {
        fresh.reset();
        return undo(err);
    }
    m_memo = std::move(fresh);
    step();
    std::remove(n.memoOld.c_str());
    syncFolderOf(n.table);
    return {};
}

} // namespace xbase
