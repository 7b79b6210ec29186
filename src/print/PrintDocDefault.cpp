/*
 * Makes a print document for the default printer when no printer is named.
 */
#include "print/PrintDoc.h"

#include "platform/printer/DefaultPrinter.h"

CPrintDoc::CPrintDoc()
    : CPrintDoc(::GetDefaultPrinter())
{
}
