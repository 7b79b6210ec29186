// Label sheets from settings files: the input is read both as a label
// catalogue ("KFLAB.INI") and as the report settings ("DEDODAV.INI").  Every
// catalogue row is listed and its layout read; the layout of the report's
// settings is laid out on a test printer's preview with a few labels.

#include "FuzzSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "print/PrintDoc.h"
#include "reports/LabelCatalogue.h"
#include "reports/LabelSettings.h"
#include "reports/LabelSheet.h"
#include "reports/MailLabelsReport.h"
#include "util/CIniFile.h"

#include <QString>

#include <memory>

namespace {

void LayOut(const LABELLAYOUT& layout, int startRow, int startCol)
{
    CPrintDoc doc(std::make_unique<CFixedPrinterDevice>());
    const CLabelSheet probe(layout, doc);
    if (probe.CellsPerSheet() <= 0)
        return; // the report stops here with a message
    if (!doc.BeginOutput('P'))
        return;
    CLabelSheet sheet(layout, doc);
    sheet.Begin(doc, startRow, startCol);
    for (int label = 0; label < 5; ++label) {
        (void)sheet.Current(doc);
        sheet.Next();
    }
    doc.EndOutput();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The fonts of the document need a GUI application.
    kffuzz::EnsureGuiApplication();
    const QString path = QString::fromStdString(kffuzz::WriteFile("KFLAB.INI", data, size));
    const CLabelCatalogue catalogue(path, QString::fromLatin1(CLabelCatalogue::kLabelCountKey));
    // The catalogue ships with the program: its count of layouts is taken
    // as it is, and only small ones are listed here.
    if (CIniFile(path).GetInt(
            QStringLiteral("Header"), QString::fromLatin1(CLabelCatalogue::kLabelCountKey), 0)
        <= 50) {
        const auto rows = catalogue.Rows();
        (void)CLabelCatalogue::IndexOf(rows, 2);
    }
    for (int id = 1; id <= 3; ++id)
        LayOut(catalogue.Layout(id), 1, 1);

    CLabelSettings settings(DefaultReportFont(10), QStringLiteral("LabelID"));
    settings.Load(CIniFile(path), QString::fromLatin1(CMailLabelsReport::kSection));
    LayOut(settings.m_layout, settings.m_nStartRow, settings.m_nStartCol);
    return 0;
}
