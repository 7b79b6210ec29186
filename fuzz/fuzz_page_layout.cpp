// The page layout of a report from the report settings ("DEDODAV.INI"):
// margins, orientation, headers and footers with their fonts.  A document on
// a test printer sets its page up from the input, puts two pages of text and
// draws them as the preview does.

#include "FuzzSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "print/PrintDoc.h"
#include "store/StoreGlobals.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The fonts need a GUI application.
    static const bool ready = [] {
        kffuzz::EnsureGuiApplication();
        g_szUserDataDir = QString::fromStdString(kffuzz::Folder());
        g_szProgramDir.clear();
        return true;
    }();
    (void)ready;
    kffuzz::ClearFolder();
    kffuzz::WriteFile("DEDODAV.INI", data, size);
    CPrintDoc doc(std::make_unique<CFixedPrinterDevice>());
    doc.m_szTitle = QStringLiteral("Family Directory");
    doc.SetupPage(QStringLiteral("FamilyDirectory"));
    doc.ComputePageRects();
    if (!doc.BeginOutput('P'))
        return 0;
    for (int line = 0; line < 3; ++line)
        doc.PrintText(QStringLiteral("Smith, Anne and John"), true);
    doc.NewPage();
    doc.PrintText(QStringLiteral("Second page"), true);
    QImage image(425, 550, QImage::Format_RGB32);
    const RENDERTARGET target = doc.ScreenTarget(1, 2, QPoint(), 100, 100, &image);
    for (int page = 1; page <= 2; ++page) {
        image.fill(Qt::white);
        QPainter painter(&image);
        doc.LoadPage(page);
        doc.RenderPage(painter, target, page);
    }
    doc.EndOutput();
    return 0;
}
