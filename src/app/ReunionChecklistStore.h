#pragma once

#include "app/ChecklistStore.h"

// The done marks in table R of the open reunion file, through the
// reunion information table's checklist flags.
class CReunionChecklistStore : public IChecklistStore {
public:
    ~CReunionChecklistStore() override;
    bool IsReunionOpen() const override;
    bool IsReady() const override;
    bool Open() override;
    void Close() override;
    bool GetFlag(const QString& key) override;
    bool SetFlag(const QString& key, bool bDone) override;

private:
    bool m_bOpen = false;
};
