// Each report settings class reads its section's keys, writes them back in
// the section's order and names the texts the file must be able to hold.

#include "reports/CertificateSettings.h"
#include "reports/FlagSettings.h"
#include "reports/InvitationReport.h"
#include "reports/LabelSettings.h"
#include "reports/ListReportSettings.h"
#include "reports/NameTagSettings.h"
#include "reports/PaperFormReport.h"
#include "reports/ReportSettings.h"
#include "reports/ThankYouReport.h"
#include "reports/TriFoldSettings.h"
#include "util/CIniFile.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds the six font lines a settings class is expected to write, in the order the file must hold
// them. The prefix goes before every key, so a class with several fonts can list them one after
// another: FontKeys(60, false, "Award") gives AwardFaceName=Times New Roman, AwardPointSize=60 and
// so on. The face, pitch, italics and underline are fixed at the defaults; the point size and
// weight vary with the case.
QByteArray FontKeys(int points, bool bold = false, const QByteArray& prefix = QByteArray())
{
    return prefix + "FaceName=Times New Roman\r\n" + prefix + "PointSize=" + QByteArray::number(points)
        + "\r\n" + prefix + "PitchFamily=18\r\n" + prefix + "Italics=0\r\n" + prefix + "Underline=0\r\n"
        + prefix + "Bold=" + (bold ? "1" : "0") + "\r\n";
}

// The label sheet's geometry as saved when the file gives none of it. The labels case reads
// NumCols=2, so it writes that line itself and takes this text from NumRows on; NumCols must
// therefore stay the first key here.
const QByteArray kLayoutDefaults = "NumCols=3\r\nNumRows=10\r\nSizeX=263\r\nSizeY=100\r\nPitchX=275\r\n"
                                   "PitchY=100\r\nMarginsX=19\r\nMarginsY=50\r\n";

// True when the file opened and took every byte; a short write counts as failure. The local QFile
// closes on return, so the bytes are on disk before a caller reads the path.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One settings class with its input and expected output. The object comes from a factory, so each
// case starts from the class's own defaults and not from values an earlier Load left behind.
struct Case {
    const char* name;
    std::function<std::unique_ptr<CReportSettings>()> make;
    QByteArray read; // the section's keys as found in the file
    QByteArray written; // the keys Save writes after reading them
    // What Texts() must return, in order and as the program holds it in memory: a "~~" in the file
    // is a line break here.
    QStringList texts;
};

TEST(SettingsKeysTest, EachClassReadsWritesInOrderAndNamesItsTexts)
{
    // The expected cuts of texts that are too long: the tri-fold case reads a Message of 160
    // characters and keeps 150, the certificate case reads an Award of 110 and keeps 100.
    const QString xs150(150, QLatin1Char('x'));
    const QString as100(100, QLatin1Char('a'));
    const Case cases[] = {
        { "report", [] { return std::make_unique<CReportSettings>(DefaultReportFont(10)); },
            "PrintTo=2\r\nFilter=1\r\nFaceName=Arial\r\n",
            "PrintTo=2\r\nFilter=1\r\nFaceName=Arial\r\nPointSize=10\r\nPitchFamily=18\r\nItalics=0\r\n"
            "Underline=0\r\nBold=0\r\n",
            { "Arial" } },
        { "flags",
            [] {
                // Both declared flags default to 1. The input sets IncludeB=0 and also holds an
                // undeclared IncludeC, so the output has IncludeA=1 and IncludeB=0 but no
                // IncludeC. PrintTo stands last in the input and first in the output: the class
                // decides the order, not the file.
                return std::make_unique<CFlagSettings>(DefaultReportFont(10),
                    std::vector<CFlagSettings::Flag> { { "IncludeA", 1 }, { "IncludeB", 1 } });
            },
            "IncludeB=0\r\nIncludeC=1\r\nPrintTo=1\r\n",
            "PrintTo=1\r\nFilter=0\r\nIncludeA=1\r\nIncludeB=0\r\n" + FontKeys(10), { "Times New Roman" } },
        { "labels",
            [] { return std::make_unique<CLabelSettings>(DefaultReportFont(10), QStringLiteral("LabelID")); },
            "PrintTo=2\r\nFilter=1\r\nLabelID=4\r\nStartRow=3\r\nNumCols=2\r\n",
            "Filter=1\r\n" + FontKeys(10) + "StartRow=3\r\nStartCol=1\r\nNumCols=2\r\n"
                + kLayoutDefaults.mid(kLayoutDefaults.indexOf("NumRows")) + "LabelID=4\r\n",
            { "Times New Roman" } },
        { "name tags", [] { return std::make_unique<CNameTagSettings>(DefaultReportFont(14, true)); },
            "IncludeCity=0\r\n",
            "Filter=0\r\nIncludeCity=0\r\n" + FontKeys(14, true) + "StartRow=1\r\nStartCol=1\r\n"
                + kLayoutDefaults + "NameTagID=1\r\n",
            { "Times New Roman" } },
        { "list", [] { return std::make_unique<CListReportSettings>(); }, "PrintTo=1\r\nPointSize=12\r\n",
            "PrintTo=1\r\n" + FontKeys(12), { "Times New Roman" } },
        { "committee", [] { return std::make_unique<CCommitteeListSettings>(); },
            "IncludePhone=5\r\nIncludeEmail=0\r\n",
            "PrintTo=0\r\nIncludePhone=1\r\nIncludeEmail=0\r\n" + FontKeys(10), { "Times New Roman" } },
        { "tri-fold", [] { return std::make_unique<CTriFoldSettings>(); },
            "Message=" + QByteArray(160, 'x') + "\r\nIncludeMailAddr=0\r\n",
            "Filter=0\r\nMessage=" + xs150.toLatin1() + "\r\nIncludeMailAddr=0\r\nIncludeReturnAddr=1\r\n"
                + FontKeys(10),
            { xs150, "Times New Roman" } },
        { "certificate", [] { return std::make_unique<CCertificateSettings>(); },
            "Award=" + QByteArray(110, 'a') + "\r\nSignature=Bo\r\nAwardPointSize=60\r\n",
            "Award=" + as100.toLatin1() + "\r\nName=\r\nDate=\r\nSignature=Bo\r\nTitle=\r\n" + FontKeys(18)
                + FontKeys(60, false, "Award") + FontKeys(36, false, "Name"),
            { as100, "", "", "Bo", "", "Times New Roman", "Times New Roman", "Times New Roman" } },
        { "thank you", [] { return std::make_unique<CThankYouSettings>(); },
            "Name=Ann\r\nBody=Line one~~Line two\r\nIncludeLogo=0\r\nFilter=1\r\n",
            "PrintTo=0\r\nIncludeLogo=0\r\nReturnAddress=1\r\nName=Ann\r\nBody=Line one~~Line two\r\n"
            "Salutation=Best regards,\r\nSignature=\r\nTitle=\r\n"
                + FontKeys(12),
            { "Ann", "Line one\r\nLine two", "Best regards,", "", "", "Times New Roman" } },
        { "reminder",
            [] {
                // The reminder's two fonts are told apart by prefix: TitlePointSize=30 changes the
                // bold title font while the plain one stays at 12 points. Filter=1 is in the input
                // but is no key of this class, so it is not written back.
                return std::make_unique<CInvitationSettings>(
                    QString::fromLatin1(CInvitationReport::kReminder));
            },
            "Conclusion=See you~~soon\r\nTitlePointSize=30\r\nFilter=1\r\n",
            "PrintTo=0\r\nIncludeLogo=1\r\nIncludeSchedule=1\r\nIncludeDirections=1\r\nIncludeLodging=1\r\n"
            "IncludeRegistration=0\r\nBody=\r\nConclusion=See you~~soon\r\nContact=\r\n"
                + FontKeys(12) + FontKeys(30, true, "Title"),
            { "", "See you\r\nsoon", "", "Times New Roman", "Times New Roman" } },
        { "form", [] { return std::make_unique<CFormSettings>(DefaultReportFont(12)); },
            "PrintTo=2\r\nFilter=1\r\n", "PrintTo=2\r\n" + FontKeys(12), { "Times New Roman" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case means out.ini does not exist yet, so all it holds afterwards
        // comes from this case's Save.
        kftest::TempFolder dir;
        const QString in = dir.file(QStringLiteral("in.ini"));
        const QString out = dir.file(QStringLiteral("out.ini"));
        ASSERT_TRUE(WriteFile(in, "[S]\r\n" + c.read));
        const std::unique_ptr<CReportSettings> settings = c.make();
        settings->Load(CIniFile(in), QStringLiteral("S"));
        CIniFile written(out);
        EXPECT_TRUE(settings->Save(written, QStringLiteral("S")));
        // Compares whole files, so a missing key, an extra key or a changed order fails alike. The
        // CIniFile is still alive here, so Save must have put the keys on disk by the time it
        // returns.
        EXPECT_EQ(kftest::readFile(out), "[S]\r\n" + c.written);
        EXPECT_EQ(settings->Texts(), c.texts);
        // A copy holds the same keys.
        EXPECT_EQ(settings->Clone()->Texts(), c.texts);
    }
}

// The first key the file refuses ends the writing: Save says so, and no key
// after it is written.
TEST(SettingsKeysTest, SaveStopsAtTheFirstKeyThatCannotBeWritten)
{
    kftest::TempFolder dir;
    const QString out = dir.file(QStringLiteral("out.ini"));
    CTriFoldSettings settings;
    // The tri-fold's default for Filter is 0, so a 1 in the file can only come from this object.
    settings.m_nFilter = 1;
    // The UTF-8 bytes of one Chinese character, U+4E00, which the file is expected to refuse.
    // Message comes second in the tri-fold's order, so one key is written before the failure.
    settings.m_strMessage = QString::fromUtf8("\xe4\xb8\x80");
    CIniFile ini(out);
    EXPECT_FALSE(settings.Save(ini, QStringLiteral("S")));
    // Filter stays in the file, since Save does not undo what it wrote before the failure.
    // Message, the two Include keys and the font keys are absent.
    EXPECT_EQ(kftest::readFile(out), "[S]\r\nFilter=1\r\n");
}

} // namespace
