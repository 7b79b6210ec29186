/*
 * Builds the fixed list of headings, steps and blank rows, and keeps each step's done mark in line
 * with the store. A row's index is its place on the page, so blank rows matter as spacing. The
 * command id ties a row to its action, and the key ties it to its stored mark. Marks are read in
 * one pass between a single open and close, and a changed mark is written to the store before it
 * shows in the row.
 */
#include "app/ChecklistModel.h"

#include "app/ChecklistStore.h"
#include "app/CommandIds.h"
#include "app/WebService.h"

using namespace cmd;

CChecklistModel::CChecklistModel()
{
    const QString service = QString::fromLatin1(webservice::kServiceName);
    auto heading = [this](const char* text) { AddItem(QString::fromLatin1(text), true, 0, QString()); };
    auto step = [this](int nId, const char* key, const QString& text) {
        AddItem(text, false, nId, QString::fromLatin1(key));
    };
    auto s = [](const char* text) { return QString::fromLatin1(text); };
    auto blank = [this] { AddItem(QString(), false, 0, QString()); };

    heading("Getting started");
    step(ID_BASIC_INFO, "CONTACTS", s("Enter basic reunion information"));
    step(ID_ADDRESS_BOOK, "ADDRESSES", s("Enter family members into address book"));
    step(ID_COMMITTEE, "COMMITTEE", s("Create a reunion committee"));
    blank();
    heading("Initial planning");
    step(ID_REUNION_TYPE, "TYPE", s("What type of reunion should we have?"));
    step(ID_REPORT_SURVEY, "SURVEY", s("Send a survey to family for opinions and ideas"));
    step(ID_THEME, "THEMES", s("Select a reunion theme"));
    step(ID_DATES, "DATES", s("Select the reunion dates"));
    blank();
    heading("Select the location for the reunion");
    step(ID_LOCATION_IDEAS, "LOCIDEAS", s("Ideas for places to hold your reunion"));
    step(ID_REUNION_SITES, "LOCSITES", s("Go online for a list of possible reunion sites"));
    step(ID_LOCATION, "LOCATION", s("Select and reserve the reunion location"));
    step(ID_LODGING, "LODGING", s("Locate lodging for out of town guests"));
    blank();
    heading("Tell the family about the reunion");
    step(ID_REPORT_INVITATION, "INVITE", s("Create an invitation"));
    step(ID_REPORT_LABELS, "LABELS", s("Print mailing labels"));
    step(ID_REPORT_TRIFOLD, "TRIFOLD", s("Print tri-fold addresses on the backs of mailings"));
    step(ID_WEBSITE, "WEBSITE", s("Create a family reunion web page"));
    step(ID_REGISTRY, "REGISTRY",
        QStringLiteral("Announce your reunion in the %1 reunion registry").arg(service));
    step(ID_REPORT_REMINDER, "REMINDER", s("Send out a reminder"));
    blank();
    heading("Paying for your reunion");
    step(ID_BANK_INFO, "BANKINFO", s("Enter bank account information"));
    step(ID_BUDGET, "BUDGET", s("Create a budget"));
    step(ID_EXPENSE_LOG, "EXPENSES", s("Track expenses"));
    step(ID_INCOME_LIST, "INCOME", s("Track income"));
    step(ID_SHOPPING_LIST, "SHOPPING", s("Create a shopping list"));
    step(ID_FUNDRAISING, "FUNDRAISE", s("Plan any fundraising activities"));
    blank();
    heading("Plan what to do at your reunion");
    step(ID_SCHEDULE, "SCHEDULE", s("Schedule the meals and activities"));
    step(ID_ASSIGNMENTS, "ASSIGN", s("Assign duties to family members"));
    step(ID_IDEAS, "IDEAS", s("Check out ideas for things to do"));
    step(ID_MESSAGE_BOARDS, "MSGBRDS", QStringLiteral("Share ideas on the %1 message boards").arg(service));
    blank();
    heading("Final preparations");
    step(ID_REPORT_CERTIFICATES, "CERTIFS", s("Prepare award certificates"));
    step(ID_REPORT_NAMETAGS, "NAMETAGS", s("Print name tags"));
    step(ID_REPORT_SIGNIN, "REGISTER", s("Print sign-in sheets"));
    blank();
    heading("After the reunion");
    step(ID_REPORT_EVALUATION, "EVALUATE", s("Print evaluation forms"));
    step(ID_REPORT_THANKS, "THANKS", s("Send thank you notes to volunteers"));
    blank();
}

// Keys are cut to nine characters: "COMMITTEE" just fits, while two longer keys that differ only
// after the ninth character would end up equal.
void CChecklistModel::AddItem(const QString& text, bool bHeading, int nCommandId, const QString& key)
{
    CHECKITEM item;
    item.strText = text;
    item.bHeading = bHeading;
    item.nCommandId = nCommandId;
    // "X" + key must fit the store's 10-character key.
    item.szKey = key.left(CHECKITEM::kMaxKey - 1);
    m_Items.push_back(std::move(item));
}

// The search stops at the first match, so a command should belong to one row only; passing 0 would
// mark the first heading.
void CChecklistModel::SetItemDone(int nCommandId, bool bDone)
{
    for (CHECKITEM& item : m_Items) {
        if (item.nCommandId == nCommandId) {
            item.bDone = bDone;
            return;
        }
    }
}

// The pointer refers into the vector, so a later AddItem may leave it dangling.
const CHECKITEM* CChecklistModel::FindCommand(int nCommandId) const
{
    for (const CHECKITEM& item : m_Items) {
        if (item.nCommandId == nCommandId)
            return &item;
    }
    return nullptr;
}

// The result tells the caller whether its reload request is settled. It is false only while an
// open file is not ready; a store that fails to open still counts as settled.
bool CChecklistModel::ReloadDoneFlags(IChecklistStore& store)
{
    if (store.IsReunionOpen()) {
        if (!store.IsReady())
            return false;
        // A table R that cannot be opened has been reported once by the
        // engine; its marks show as not done rather than being asked for
        // again at every paint.
        const bool bOpened = store.Open();
        // SetItemDone changes a flag and never the vector's size, so calling it inside this loop
        // over the same rows is valid.
        for (const CHECKITEM& item : m_Items) {
            if (item.nCommandId != 0)
                SetItemDone(item.nCommandId, bOpened && store.GetFlag(item.szKey));
        }
        if (bOpened)
            store.Close();
        return true;
    }
    for (CHECKITEM& item : m_Items)
        item.bDone = false;
    return true;
}

// The store comes first and the row follows only on success, so the page never shows a mark that
// was not saved. Close is called only after a successful Open.
bool CChecklistModel::StoreDone(IChecklistStore& store, int nCommandId, const QString& key, bool bDone)
{
    if (!store.IsReunionOpen() || !store.Open())
        return false;
    const bool bStored = store.SetFlag(key, bDone);
    store.Close();
    if (bStored)
        SetItemDone(nCommandId, bDone);
    return bStored;
}
