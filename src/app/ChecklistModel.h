#pragma once

#include "app/ChecklistItem.h"

#include <vector>

class IChecklistStore;

// The rows of the checklist page and their done marks, free of any window.
class CChecklistModel {
public:
    // Fills the eight groups with their steps, every step not done.
    CChecklistModel();

    void AddItem(const QString& text, bool bHeading, int nCommandId, const QString& key);
    // Sets the mark of the first row with that command.
    void SetItemDone(int nCommandId, bool bDone);
    // Reads every step's mark from the store; with no reunion file open
    // every mark is cleared.  False when a file is open but its store cannot
    // be read yet (the marks are then kept).
    bool ReloadDoneFlags(IChecklistStore& store);
    // Stores one step's mark and shows it; false when it could not be stored.
    bool StoreDone(IChecklistStore& store, int nCommandId, const QString& key, bool bDone);

    int count() const { return static_cast<int>(m_Items.size()); }
    CHECKITEM& item(int i) { return m_Items[static_cast<size_t>(i)]; }
    const CHECKITEM& item(int i) const { return m_Items[static_cast<size_t>(i)]; }
    // The first row with that command, or null.
    const CHECKITEM* FindCommand(int nCommandId) const;

private:
    std::vector<CHECKITEM> m_Items;
};
