/*
 * Holds one replaceable import function for the whole program, and separately asks the user for a
 * GEDCOM file. Callers register the function first; running without one simply yields false. The
 * file choice does not use the registered function.
 */
#include "records/ImportHook.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"

namespace {

ImportHandler& Handler()
{
    // Created on first use, so a handler can be registered even during static initialisation; it
    // starts empty.
    static ImportHandler handler;
    return handler;
}

} // namespace

void SetImportHandler(ImportHandler handler)
{
    // Replaces the handler set before; an empty one makes HasImportHandler false again.
    Handler() = std::move(handler);
}

bool HasImportHandler()
{
    return static_cast<bool>(Handler());
}

bool RunImportHandler(QWidget* parent)
{
    // A copy: the handler may replace itself while it runs.
    const ImportHandler handler = Handler();
    // False therefore means either that no handler is set or that the handler itself returned
    // false.
    return handler ? handler(parent) : false;
}

QString ChooseGedcomFile(QWidget* parent)
{
    // The notice offers only OK, so declining the import is left to the file dialog that follows.
    KfMessageBox::show(parent,
        QStringLiteral("If you have a genealogy program which can create a GEDCOM file, Kinfold")
            + QStringLiteral(" can import names from that file.  There are a number of limitations to be aware of, though.\n\n")
            + QStringLiteral(" 1. Kinfold will try to ignore deceased persons when importing, but if a person")
            + QStringLiteral(" in the file has no death or burial event, that person may still be imported.  If this happens,")
            + QStringLiteral(" you can delete the person (or family) in the address book.\n\n")
            + QStringLiteral(" 2. People with multiple marriages may be imported into the wrong family.  If this happens, you can")
            + QStringLiteral(" move the person to another family by editing the family and using the 'Move person' command.\n\n")
            + QStringLiteral(" 3. Adults without spouses entered may be imported as children.  If this happens, you can")
            + QStringLiteral(" move the person to another family by editing the family and using the 'Move person' command.\n"),
        QString::fromLatin1(kProductCaption), MB_OK);
    // The name is kept as chosen: a forced upper-case extension would name a
    // file that does not exist on a file system that tells case apart.
    return KfFileDialog::getOpenFileName(parent, QStringLiteral("GEDCOM file to import?"), QStringLiteral("*.ged"),
        QStringLiteral("GEDCOM files (*.ged)| *.ged ||"), QStringLiteral("ged"));
}
