/*
 * Ties each people and information command to a function that opens its dialog over the context's
 * parent window. Most dialogs also receive a pair of callbacks from DoneOf, through which they
 * read and store the done state held by the tool context.
 */
#include "app/PeopleTools.h"

#include "app/CommandIds.h"
#include "app/ToolRegistry.h"
#include "app/WebService.h"
#include "gedcom/GedcomImportCommand.h"
#include "records/ui/ImportHook.h"
#include "records/ui/InfoTools.h"

namespace {

// Both callbacks hold a reference to the context, not a copy, so the mark may be used only while
// that context lives.
CDoneMark DoneOf(CToolContext& context)
{
    return { [&context] { return context.GetDone(); }, [&context](int bDone) { context.StoreDone(bDone); } };
}

} // namespace

void RegisterPeopleTools()
{
    using namespace cmd;
    CToolRegistry::Register(ID_ADDRESS_BOOK, [](CToolContext& context) {
        // Besides the done mark, the address book takes the address of a web page.
        RunAddressBook(context.ParentWindow(), DoneOf(context),
            webservice::PageUrl(QStringLiteral("/kinfold/findaddr.htm")));
    });
    CToolRegistry::Register(ID_LOCATION,
        [](CToolContext& context) { RunLocationDialog(context.ParentWindow(), DoneOf(context)); });
    CToolRegistry::Register(
        ID_LODGING, [](CToolContext& context) { RunLodgingDialog(context.ParentWindow(), DoneOf(context)); });
    CToolRegistry::Register(
        ID_THEME, [](CToolContext& context) { RunThemeDialog(context.ParentWindow(), DoneOf(context)); });
    CToolRegistry::Register(ID_BASIC_INFO,
        [](CToolContext& context) { RunBasicInfoDialog(context.ParentWindow(), DoneOf(context)); });
    CToolRegistry::Register(ID_BANK_INFO,
        [](CToolContext& context) { RunBankInfoDialog(context.ParentWindow(), DoneOf(context)); });
    // The dates dialog gets no done mark, so it cannot change that state through this call.
    CToolRegistry::Register(ID_DATES, [](CToolContext& context) { RunDatesDialog(context.ParentWindow()); });
    // The address book's Import button runs the GEDCOM import.
    SetImportHandler(RunGedcomImport);
}
