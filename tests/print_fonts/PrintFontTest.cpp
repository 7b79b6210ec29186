/*
 * Checks the way from a FONTSPEC to a font that can be drawn and measured, and from a chosen font
 * back to a FONTSPEC. SpecToLogFont scales the spec to a device's resolution, and CPrintFont
 * builds an output font for one device with metrics from another. The font dialog's answer is
 * queued beforehand and a factory can supply the default printer, so no dialog has to be worked by
 * hand. The INI tests write to temporary files and read specs or raw bytes back.
 */
#include "platform/printer/DefaultPrinter.h"
#include "platform/printer/FixedPrinterDevice.h"
#include "print/ChooseFontSpec.h"
#include "print/FaceFamily.h"
#include "print/FontSpec.h"
#include "print/FontSpecIni.h"
#include "util/CIniFile.h"

#include "TestSupport.h"
#include "print/PrintFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <climits>

TEST(FontSpec, LogicalFontForDevice)
{
    // The table below keeps plain pointers to these two devices, so they must outlive it.
    CFixedPrinterDevice printer600(600, 600);
    CFixedPrinterDevice screen96(96, 96);
    // The height is minus the points times the dots per inch over 72: 10 at 600 give 83.3, so -83,
    // and 7 at 96 give 9.33, so -9. By the Windows convention a negative height is that of the em,
    // without the internal leading.
    const struct {
        const char* name;
        FONTSPEC spec;
        CPrinterDevice* device;
        int height;
        int weight;
    } cases[] = {
        { "default at 600 dpi", FONTSPEC(), &printer600, -83, 400 },
        { "12 pt at 96 dpi",
            [] {
                // A lambda called on the spot builds the spec, so that one member can differ from
                // the defaults inside the table.
                FONTSPEC s;
                s.PointSize = 12;
                return s;
            }(),
            &screen96, -16, 400 },
        { "bold",
            [] {
                FONTSPEC s;
                s.Bold = 1;
                return s;
            }(),
            &printer600, -83, 700 },
        { "7 pt rounds to nearest",
            [] {
                FONTSPEC s;
                s.PointSize = 7;
                return s;
            }(),
            &screen96, -9, 400 },
        // A hand-edited size beyond any font stops at the largest height.
        { "huge",
            [] {
                FONTSPEC s;
                s.PointSize = 2000000000;
                return s;
            }(),
            &printer600, -INT_MAX, 400 },
        { "huge negative",
            [] {
                // A negative size flips the sign of the height, so it stops at INT_MAX. The
                // opposite limit is -INT_MAX, one above INT_MIN, so either limit can be negated
                // without overflow.
                FONTSPEC s;
                s.PointSize = -2000000000;
                return s;
            }(),
            &printer600, INT_MAX, 400 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LOGFONTSPEC lf = SpecToLogFont(c.device->PaintDevice(), c.spec);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfPitchAndFamily, 34);
    }
}

TEST(FontSpec, FlagsFaceAndSuperscript)
{
    CFixedPrinterDevice printer;
    FONTSPEC spec;
    spec.Italics = 1;
    spec.Underline = 1;
    spec.PitchFamily = 0x1234; // only the low byte counts
    // Longer than a device's face name may be, so the logical font has to cut it.
    spec.FaceName = QString(60, QLatin1Char('A'));
    const LOGFONTSPEC lf = SpecToLogFont(printer.PaintDevice(), spec);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x34);
    EXPECT_EQ(lf.lfFaceName.size(), FONTSPEC::kMaxDeviceFaceName);

    FONTSPEC super = FONTSPEC();
    super.Superscript = 1;
    const LOGFONTSPEC plain = SpecToLogFont(printer.PaintDevice(), FONTSPEC());
    // Superscript is lost in this step: the height and the QFont equal those of plain text, so
    // raising the text must be done elsewhere.
    const LOGFONTSPEC withSuper = SpecToLogFont(printer.PaintDevice(), super);
    EXPECT_EQ(withSuper.lfHeight, plain.lfHeight);
    EXPECT_EQ(LogFontToQFont(withSuper), LogFontToQFont(plain));
}

TEST(PrintFont, MetricsComeFromTheMeasuringDevice)
{
    CFixedPrinterDevice printer(600, 600);
    CFixedPrinterDevice screen(96, 96);

    // The first argument of CreateForDC is the device drawn on, the second the one measured on.
    // Here both are the printer, and the default 10 points give -83.
    CPrintFont onPrinter;
    ASSERT_TRUE(onPrinter.CreateForDC(printer.PaintDevice(), printer.PaintDevice()));
    EXPECT_TRUE(onPrinter.m_bCreated);
    EXPECT_EQ(onPrinter.outputLogFont().lfHeight, -83);
    // An 83-pixel em gives a cell taller than the em and a line at least that tall.
    EXPECT_GE(onPrinter.m_nHeight, 83);
    // The limits are wide because the exact metrics depend on the face installed.
    EXPECT_LT(onPrinter.m_nHeight, 120);
    EXPECT_GE(onPrinter.m_nLineHeight, onPrinter.m_nHeight);
    EXPECT_GT(onPrinter.m_nDescent, 0);
    EXPECT_GT(onPrinter.m_nAveCharWidth, 20);

    // The preview at half zoom: output (96 x 1 x -83 / 2) / 600 = -6, metrics
    // still those of the printer.
    CPrintFont preview;
    // The zoom is a fraction that CreateForDC reads, so it has to be set before that call.
    preview.m_nZoomNum = 1;
    preview.m_nZoomDen = 2;
    ASSERT_TRUE(preview.CreateForDC(screen.PaintDevice(), printer.PaintDevice()));
    // 96 * 83 / 2 is 3984, and 3984 / 600 is 6.64. The fraction is cut; rounding would give -7.
    // The QFont takes the height without its sign.
    EXPECT_EQ(preview.outputLogFont().lfHeight, -6);
    EXPECT_EQ(preview.font().pixelSize(), 6);
    // With equal metrics, text laid out for the preview takes the same room as on the printer.
    EXPECT_EQ(preview.m_nHeight, onPrinter.m_nHeight);
    EXPECT_EQ(preview.m_nLineHeight, onPrinter.m_nLineHeight);
    EXPECT_EQ(preview.m_nAveCharWidth, onPrinter.m_nAveCharWidth);

    // A zoom so small that the height truncates to 0 still gives a usable font.
    CPrintFont tiny;
    tiny.m_nZoomNum = 1;
    tiny.m_nZoomDen = 100;
    ASSERT_TRUE(tiny.CreateForDC(screen.PaintDevice(), printer.PaintDevice()));
    // 96 * 83 / 100 / 600 is about 0.13, so the logical height is 0. The QFont is still given one
    // pixel, because Qt does not accept a pixel size of 0.
    EXPECT_EQ(tiny.outputLogFont().lfHeight, 0);
    EXPECT_EQ(tiny.font().pixelSize(), 1);

    // Rebuilding replaces the font.
    onPrinter.m_Spec.Bold = 1;
    // CreateForDC may be called again on the same object and reads m_Spec anew.
    ASSERT_TRUE(onPrinter.CreateForDC(printer.PaintDevice(), printer.PaintDevice()));
    EXPECT_EQ(onPrinter.font().weight(), QFont::Bold);
}

TEST(PrintFont, ArialResolvesToAMetricCompatibleFace)
{
    CFixedPrinterDevice printer;
    CPrintFont font;
    ASSERT_TRUE(font.CreateForDC(printer.PaintDevice(), printer.PaintDevice()));
    // QFontInfo tells which face is really used, while the QFont itself only repeats the one asked
    // for.
    const QString family = QFontInfo(font.font()).family();
    EXPECT_TRUE(family == QLatin1String("Arial") || family.startsWith(QLatin1String("Liberation Sans")))
        << family.toStdString();
}

TEST(ChooseFontSpec, OkTakesTheChoiceCancelKeepsTheSpec)
{
    CFixedPrinterDevice screen(96, 96);
    FONTSPEC spec;
    spec.Superscript = 1;

    QFont chosen(QStringLiteral("Liberation Serif"));
    // The spec gets 10 from this: the half point is cut, not rounded up.
    chosen.setPointSizeF(10.5);
    chosen.setWeight(QFont::Bold);
    chosen.setItalic(true);
    SetNextFontChoice(chosen);
    ASSERT_TRUE(ChooseFontSpec(screen.PaintDevice(), &spec));
    EXPECT_EQ(spec.FaceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(spec.PointSize, 10);
    EXPECT_EQ(spec.Bold, 1);
    EXPECT_EQ(spec.Italics, 1);
    EXPECT_EQ(spec.Underline, 0);
    EXPECT_EQ(spec.PitchFamily, kFamilyRoman | kVariablePitch);
    // A QFont carries no superscript, so the value the spec had before must stay.
    EXPECT_EQ(spec.Superscript, 1);

    const FONTSPEC before = spec;
    // An empty choice means Cancel. The whole spec is compared afterwards, so no member may have
    // changed.
    SetNextFontChoice(std::nullopt);
    EXPECT_FALSE(ChooseFontSpec(screen.PaintDevice(), &spec));
    EXPECT_EQ(spec, before);
}

TEST(ChooseFontSpec, TheDialogStartsOnAnInstalledFaceLikeTheSpecs)
{
    CFixedPrinterDevice screen(96, 96);
    const struct {
        const char* face;
        int pitchFamily;
        const char* expectPrefix; // the dialog's face starts with this
    } cases[] = {
        { "Liberation Serif", kFamilyRoman | kVariablePitch, "Liberation Serif" },
        { "Times New Roman", kFamilyRoman | kVariablePitch, "Liberation Serif" },
        { "Arial", kFamilySwiss | kVariablePitch, "Liberation Sans" },
    };
    for (const auto& c : cases) {
        FONTSPEC spec;
        spec.FaceName = QString::fromLatin1(c.face);
        spec.PitchFamily = c.pitchFamily;
        spec.PointSize = 12;
        const QFont font = InitialFontFor(screen.PaintDevice(), spec);
        EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << c.face << ": " << font.family().toStdString();
        // The second condition is for a desktop that has Arial or Times New Roman itself and needs
        // no substitute.
        EXPECT_TRUE(font.family().startsWith(QLatin1String(c.expectPrefix)) || font.family() == spec.FaceName)
            << c.face << ": " << font.family().toStdString();
        EXPECT_EQ(font.pointSize(), 12) << c.face;
    }
}

// The font dialog hands back a face and no family hint, as the real dialog
// does: the family bits come from the face, whatever the spec held before.
TEST(ChooseFontSpec, FamilyBitsComeFromTheChosenFace)
{
    CFixedPrinterDevice screen(96, 96);
    // Each row starts with family bits other than the expected ones, so bits left over from the
    // old spec would fail the test.
    const struct {
        const char* face;
        int before;
        int expected;
    } cases[] = {
        { "Liberation Serif", 34, kFamilyRoman | kVariablePitch },
        { "DejaVu Serif", 34, kFamilyRoman | kVariablePitch },
        { "Liberation Sans", kFamilyRoman | kVariablePitch, kFamilySwiss | kVariablePitch },
        { "DejaVu Sans", kFamilyModern | kFixedPitch, kFamilySwiss | kVariablePitch },
        { "Liberation Mono", 34, kFamilyModern | kFixedPitch },
        { "DejaVu Sans Mono", 34, kFamilyModern | kFixedPitch },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        FONTSPEC spec;
        spec.PitchFamily = c.before;
        QFont chosen(QString::fromLatin1(c.face));
        chosen.setPointSize(12);
        // A style hint could give the family away; without one, it has to be found from the face.
        ASSERT_EQ(chosen.styleHint(), QFont::AnyStyle);
        SetNextFontChoice(chosen);
        ASSERT_TRUE(ChooseFontSpec(screen.PaintDevice(), &spec));
        EXPECT_EQ(spec.FaceName, QString::fromLatin1(c.face));
        EXPECT_EQ(spec.PitchFamily, c.expected);
        EXPECT_EQ(PitchFamilyOfFace(QString::fromLatin1(c.face)), c.expected);
    }
    // A face the desktop does not have is not given a family it may lack.
    EXPECT_FALSE(FaceFamilyOf(QStringLiteral("No Such Face Kinfold")).bKnown);
}

TEST(FixedPrinterDevice, ReportsItsMetrics)
{
    // The resolutions differ across and down, so swapped axes would show: 2550 / 300 by 6600 / 600
    // is a sheet of 8.5 by 11 inches. The printing offset is the top left corner of the printable
    // area.
    CFixedPrinterDevice printer(300, 600, QSize(2550, 6600), QRect(75, 150, 2400, 6300));
    EXPECT_EQ(printer.DpiX(), 300);
    EXPECT_EQ(printer.DpiY(), 600);
    EXPECT_EQ(printer.PaintDevice()->logicalDpiX(), 300);
    EXPECT_EQ(printer.PaintDevice()->logicalDpiY(), 600);
    EXPECT_EQ(printer.PhysicalPageSize(), QSize(2550, 6600));
    EXPECT_EQ(printer.PrintingOffset(), QPoint(75, 150));
}

TEST(FontSpecIni, RoundTripWithPrefixAndDefaults)
{
    // Declared before the CIniFile, so the folder outlives it.
    kftest::TempFolder folder;
    CIniFile ini(folder.file(QStringLiteral("DEDODAV.INI")));
    FONTSPEC spec;
    spec.FaceName = QStringLiteral("Times New Roman");
    spec.PointSize = 14;
    spec.PitchFamily = 18;
    spec.Bold = 1;
    spec.Superscript = 1;
    // The prefix goes in front of each key, as in HLFaceName, which lets several fonts share a
    // section.
    ASSERT_TRUE(WriteFontSpec(ini, QStringLiteral("PhoneList"), spec, QStringLiteral("HL")));
    EXPECT_EQ(ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("HLFaceName")),
        QStringLiteral("Times New Roman"));
    // Superscript is not stored, so the lookup returns the default passed to it. For the same
    // reason it is set to 0 before the comparison below.
    EXPECT_TRUE(
        ini.GetString(QStringLiteral("PhoneList"), QStringLiteral("HLSuperscript"), QStringLiteral("none"))
        == QStringLiteral("none"));

    FONTSPEC back = ReadFontSpec(ini, QStringLiteral("PhoneList"), QStringLiteral("HL"));
    spec.Superscript = 0;
    EXPECT_EQ(back, spec);
    // Another prefix in the same section is missing: the defaults.
    EXPECT_EQ(ReadFontSpec(ini, QStringLiteral("PhoneList"), QStringLiteral("FC")), FONTSPEC());

    // A hand-edited face name longer than the record holds is cut.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Long"), QStringLiteral("FaceName"), QString(150, QLatin1Char('F'))));
    EXPECT_EQ(ReadFontSpec(ini, QStringLiteral("Long")).FaceName.size(), FONTSPEC::kMaxFaceName);
}

// A size that is no size, as a hand-edited or damaged file may hold, reads as
// the default size of the font asked for, never as a font of no height.
TEST(FontSpecIni, SizeOfZeroOrUnreadableGivesTheDefaultSize)
{
    kftest::TempFolder folder;
    CIniFile ini(folder.file(QStringLiteral("DEDODAV.INI")));
    FONTSPEC fallback;
    // A plain FONTSPEC has 10 points, so 12 shows that the size came from the fallback passed in
    // and not from the built-in default.
    fallback.PointSize = 12;
    const struct {
        const char* stored;
        int size;
    } cases[] = { { "0", 12 }, { "abc", 12 }, { "", 12 }, { "-4", 12 }, { "1", 1 }, { "14", 14 } };
    // Text that is no number and numbers below 1 give the fallback size; 1 is the smallest size
    // kept as stored. Each round overwrites the same key.
    for (const auto& c : cases) {
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("S"), QStringLiteral("PointSize"), QString::fromLatin1(c.stored)));
        EXPECT_EQ(ReadFontSpec(ini, QStringLiteral("S"), QString(), fallback).PointSize, c.size) << c.stored;
    }
}

// A report section lists FaceName, PointSize, PitchFamily; the page layout's
// section fonts FaceName, PitchFamily, PointSize.
TEST(FontSpecIni, KeysInTheirOrder)
{
    kftest::TempFolder folder;
    const struct {
        FontKeyOrder order;
        QByteArray keys;
    } cases[] = {
        { FontKeyOrder::SizeFirst,
            "[S]\r\nFaceName=Arial\r\nPointSize=10\r\nPitchFamily=34\r\nItalics=0\r\n"
            "Underline=0\r\nBold=0\r\n" },
        { FontKeyOrder::PitchFirst,
            "[S]\r\nFaceName=Arial\r\nPitchFamily=34\r\nPointSize=10\r\nItalics=0\r\n"
            "Underline=0\r\nBold=0\r\n" },
    };
    for (const auto& c : cases) {
        // Each order gets a file of its own, so the second starts empty and shows its own order of
        // writing.
        const QString path = folder.file(QStringLiteral("K%1.INI").arg(static_cast<int>(c.order)));
        CIniFile ini(path);
        ASSERT_TRUE(WriteFontSpec(ini, QStringLiteral("S"), FONTSPEC(), QString(), c.order));
        // Read while ini still exists, so the keys must be on disk as soon as WriteFontSpec
        // returns, not only when the object is destroyed.
        EXPECT_EQ(kftest::readFile(path), c.keys);
    }
}

TEST(DefaultPrinter, FactorySeamAndSystemFallback)
{
    SetDefaultPrinterFactory([] { return std::make_unique<CFixedPrinterDevice>(300, 300); });
    std::unique_ptr<CPrinterDevice> fixed = GetDefaultPrinter();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->DpiY(), 300);
    // An empty factory brings back the system's own lookup. Left in place, the fixed device would
    // answer the next call as well.
    SetDefaultPrinterFactory({});

    // Without a print queue the PDF printer stands in; either way a device
    // with a resolution and a printable area inside the sheet.
    std::unique_ptr<CPrinterDevice> system = GetDefaultPrinter();
    ASSERT_NE(system, nullptr);
    EXPECT_GT(system->DpiX(), 0);
    EXPECT_GT(system->DpiY(), 0);
    const QRect sheet(QPoint(0, 0), system->PhysicalPageSize());
    EXPECT_FALSE(sheet.isEmpty());
    // A printer without margins passes too, as a QRect contains a rectangle equal to itself.
    EXPECT_TRUE(sheet.contains(system->PrintableArea()));
    EXPECT_NE(system->PaintDevice(), nullptr);
}
