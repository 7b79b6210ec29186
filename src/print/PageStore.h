#pragma once
// The pages of a document in a temporary table: one record per page, its
// memo PAGE_DATA holding the page's records.  Each store lives in a folder
// of its own inside the program's private temporary folder, so two
// documents (two previews) never share a table; the folder goes with the
// store.  A page is built in memory and written to its record when the next
// page starts or a page is read, and again after lines added since.

#include "platform/xbase/Xbase.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CPageStore {
public:
    CPageStore() = default;
    ~CPageStore();
    CPageStore(const CPageStore&) = delete;
    CPageStore& operator=(const CPageStore&) = delete;

    // Creates the table in a new folder; false when it could not be made.
    bool Create();
    bool IsOpen() const { return m_table.isValid(); }
    // Writes the page being built and starts a new, empty one.
    bool AddPage();
    // Appends a record line to the page being built; it is written again
    // when it was already written because a page was read meanwhile.
    void Append(const QString& line);
    // The text of page n (1-based); the page being built is written first.
    QString GoPage(int n);
    int PageCount() const;
    // Writes the pending page, closes the table and removes its files.
    void Remove();
    // The table's path without extension (empty while closed).
    const QString& path() const { return m_strPath; }

private:
    bool WritePending();

    std::unique_ptr<QTemporaryDir> m_dir;
    Data4 m_table;
    Field4memo m_pageData;
    QString m_strPath;
    QString m_current; // the page being built
    long m_nCurrentRec = 0; // its record, 0 when none
    bool m_bDirty = false;
};
