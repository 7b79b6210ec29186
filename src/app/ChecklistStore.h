#pragma once

#include <QString>

// Where the checklist keeps its done marks: table R of the open reunion
// file.  The view talks to this interface so it can be driven in tests
// without a reunion file.
class IChecklistStore {
public:
    virtual ~IChecklistStore() = default;
    virtual bool IsReunionOpen() const = 0;
    // False while the open reunion file is still being made (its table R not
    // written yet); the marks are then read at a later paint.
    virtual bool IsReady() const { return true; }
    // Opens the store for a series of reads or writes; false when it cannot.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool GetFlag(const QString& key) = 0;
    virtual bool SetFlag(const QString& key, bool bDone) = 0;
};
