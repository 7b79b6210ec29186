#pragma once
// A print document on a printer of fixed metrics, with its own private
// temporary folder, and the pinned font whose widths are arithmetic.

#include "platform/desktop/PrivateTempFolder.h"
#include "platform/printer/FixedPrinterDevice.h"
#include "print/PrintDoc.h"
#include "print/PrintServices.h"

#include <QFontMetrics>
#include <QStringList>

#include <functional>
#include <memory>

namespace printtest {

// Liberation Mono: every character has the same advance.
inline FONTSPEC MonoSpec(int points = 12)
{
    FONTSPEC spec;
    spec.FaceName = QStringLiteral("Liberation Mono");
    spec.PointSize = points;
    spec.PitchFamily = 0x31;
    return spec;
}

// A 600-dpi letter sheet whose printable area starts at the sheet's corner
// unless told otherwise.
inline std::unique_ptr<CFixedPrinterDevice> Printer(int dpi = 600, QPoint offset = QPoint(0, 0))
{
    const QSize sheet(dpi * 17 / 2, dpi * 11);
    return std::make_unique<CFixedPrinterDevice>(dpi, dpi, sheet,
        QRect(offset, QSize(sheet.width() - 2 * offset.x(), sheet.height() - 2 * offset.y())));
}

// A document whose font slots 0..9 all hold the pinned font.
inline std::unique_ptr<CPrintDoc> MonoDoc(int dpi = 600, QPoint offset = QPoint(0, 0))
{
    auto doc = std::make_unique<CPrintDoc>(Printer(dpi, offset));
    for (CPrintFont& f : doc->m_Fonts) {
        f.m_Spec = MonoSpec();
        f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    }
    return doc;
}

// The advance of one character of the pinned font on the document's printer.
inline int Advance(CPrintDoc& doc)
{
    return doc.TextWidth(0, QStringLiteral("M"));
}

// Answers the document's questions for one test and restores the previous
// services afterwards.
class ServicesScope {
public:
    explicit ServicesScope(PrintServices s)
        : m_previous(SetPrintServices(std::move(s)))
    {
    }
    ~ServicesScope() { SetPrintServices(m_previous); }

private:
    PrintServices m_previous;
};

// Services whose file dialog always answers path.
inline PrintServices SaveAs(const QString& path)
{
    PrintServices s;
    s.askSaveFileName = [path](const QString&, const QString&, const QString&) { return path; };
    return s;
}

// Splits a page text into its record lines with the separators made visible
// ("|" for a form feed).
inline QStringList Lines(const QString& page)
{
    QString shown = page;
    shown.replace(QChar(u'\f'), QChar(u'|'));
    QStringList lines = shown.split(QChar(u'\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace printtest
