/*
 * Shows the introduction, lets the user pick a file and hands it to the importer, whose status
 * becomes the result. A folder kept for the life of the process links one call to the next: each
 * choice of a file sets where the next dialog opens. Cancelling the dialog ends the call before an
 * importer is made.
 */
#include "gedcom/GedcomImportCommand.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "gedcom/CGedcomImport.h"
#include "gedcom/CGedcomWidgetUi.h"
#include "util/PathUtil.h"

#include <QDir>

namespace {

// Returned by reference so that the import can set it; empty until a file has been chosen.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

const char* const kIntroduction
    = "If you have a genealogy program which can create a GEDCOM file, Kinfold"
      " can import names from that file.  There are a number of limitations to be aware of, though.\n\n"
      " 1. Kinfold will try to ignore deceased persons when importing, but if a person"
      " in the file has no death or burial event, that person may still be imported.  If this happens,"
      " you can delete the person (or family) in the address book.\n\n"
      " 2. People with multiple marriages may be imported into the wrong family.  If this happens, you can"
      " move the person to another family by editing the family and using the 'Move person' command.\n\n"
      " 3. Adults without spouses entered may be imported as children.  If this happens, you can"
      " move the person to another family by editing the family and using the 'Move person' command.\n";

} // namespace

QString GedcomImportFolder()
{
    const QString& last = LastFolder();
    // The folder may have gone since it was stored, so it is looked for on each call.
    if (!last.isEmpty() && QDir(last).exists())
        return last;
    return WithTrailingSlash(QDir::homePath());
}

bool RunGedcomImport(QWidget* parent)
{
    KfMessageBox::show(parent, QString::fromLatin1(kIntroduction), QString::fromLatin1(kProductCaption),
        MB_OK | MB_ICONEXCLAMATION);
    const QString chosen = KfFileDialog::getOpenFileName(parent, QStringLiteral("GEDCOM file to import?"),
        GedcomImportFolder(), QStringLiteral("GEDCOM files (*.ged)|*.ged;*.GED||"), QStringLiteral("ged"));
    if (chosen.isEmpty())
        return false;
    // Set before the import starts, so the folder is remembered even when the import then fails or
    // is stopped.
    LastFolder() = GetFolder(chosen);

    CGedcomWidgetUi ui(parent);
    CGedcomImport importer(ui);
    const GedcomImportResult result = importer.Import(chosen);
    return result.status == GedcomImportResult::Status::Imported;
}
