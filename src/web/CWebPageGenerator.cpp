/*
 * Generates a reunion's web page and its pictures into a project folder. Generate drives it all:
 * PrepareFolder settles the folder and page name, the Write methods send markup through the
 * inherited page writer, and CopyPicture stages each picture under a name not yet used. Page and
 * pictures both go to m_staged, so the project folder's files change only at the final Commit. A
 * failed picture just sets m_bFailed; writing goes on, and the flag keeps the result from being
 * committed.
 */
#include "web/CWebPageGenerator.h"

#include "platform/files/CWholeFileWriter.h"
#include "platform/imaging/Imaging.h"
#include "records/CContactsRecord.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "store/CActivityTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/StoreGlobals.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"
#include "util/FileCopy.h"
#include "util/HtmlEscape.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"
#include "web/WebPageUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

// A transparent picture would turn black in a JPEG: put it on white first.
QImage OnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    // The painter has to let go of the picture before it is returned.
    painter.end();
    return flat;
}

// The record as the reunion's information table holds it; empty when no
// reunion is open.
template <class Record> Record ReunionRecord()
{
    Record record;
    if (g_ReunionInfoTable.isValid())
        record.Load(g_ReunionInfoTable);
    return record;
}

} // namespace

CWebPageGenerator::CWebPageGenerator(CWebPageUi& ui, QString productPageUrl)
    : m_ui(ui)
    , m_strProductPageUrl(std::move(productPageUrl))
{
}

CWebPageGenerator::~CWebPageGenerator() = default;

int CWebPageGenerator::JpegQuality(int qualityFactor)
{
    // 2 is the best quality and 255 the smallest file; Qt runs the other way.
    const int factor = std::clamp(qualityFactor, 2, 255);
    // Maps 2 to 100 and 255 to 1; adding 126, half of 253, rounds to the nearest step. A factor of
    // 100 gives (98 * 99 + 126) / 253 = 38, so quality 62. Factors below 2 count as 2.
    return 100 - ((factor - 2) * 99 + 126) / 253;
}

// Sets m_szFolder, with its closing slash, and m_szHomePage. On false the user has already seen a
// message or has declined to overwrite, so Generate returns without adding one.
bool CWebPageGenerator::PrepareFolder()
{
    const QString problem = ProjectNameProblem(ProjectName);
    if (!problem.isEmpty()) {
        m_ui.ShowMessage(problem);
        return false;
    }
    // The project folder lives in the reunion's folder, never anywhere else.
    if (g_szReunionDir.isEmpty()) {
        m_ui.ShowMessage(Latin(kCannotCreateProject));
        return false;
    }
    // The program names the project folder itself, so its name is lower case;
    // an existing folder of the same name in another case is the same project.
    const QString wanted = ProjectFolderPath(g_szReunionDir, ProjectName).chopped(1);
    // The closing slash was cut from wanted, so the path names the folder entry itself; it is put
    // back when m_szFolder is set.
    const QString existing = FindFileNoCase(wanted);
    // A link would send the page and its pictures outside the reunion's folder.
    if (QFileInfo(existing).isSymLink()) {
        m_ui.ShowMessage(Latin(kProjectFolderIsLink));
        return false;
    }
    if (QFileInfo(existing).isDir()) {
        if (!m_ui.AskYesNo(Latin(kOverwriteProjectQuestion)))
            return false;
        // Keeps the spelling found on disk, which may differ in case from wanted.
        m_szFolder = WithTrailingSlash(existing);
    } else {
        // mkdir makes a single level, so the reunion's folder must exist already.
        if (!QDir(g_szReunionDir).mkdir(StrLower(ProjectName))) {
            m_ui.ShowMessage(Latin(kCannotCreateProject));
            return false;
        }
        m_szFolder = WithTrailingSlash(wanted);
    }
    m_szHomePage = HomePageName(ProjectName, Extension);
    return true;
}

// Clears what an earlier run left, so one object can generate repeatedly. The order at the end
// matters: ClosePage puts the finished page into the staging folder, and only then can Commit move
// it with the pictures.
bool CWebPageGenerator::Generate()
{
    m_usedPictureNames.clear();
    m_staged.Discard();
    m_bFailed = false;
    if (!PrepareFolder())
        return false;
    // The new files are written beside the project folder and replace its
    // files all at once: the old site or the new one, whole.
    if (!m_staged.Begin(m_szFolder)) {
        m_ui.ShowMessage(Latin(kCannotCreateProject));
        return false;
    }
    // The page's name, and then the background's, are reserved before other pictures are named, so
    // that UniquePictureName steers clear of both.
    m_usedPictureNames.insert(m_szHomePage);

    if (UseBackImage) {
        m_usedPictureNames.insert(Latin(kBackgroundFileName));
        const QString source = FindFileNoCase(BackImagePath);
        if (!IsUsablePicture(source, BackImagePath)
            || !StageCopy(m_szFolder + Latin(kBackgroundFileName), source))
            m_bFailed = true;
    }

    // The background is given by its bare file name, since it lies beside the page.
    if (!OpenPage(
            m_szHomePage, Title, BackColor, TextColor, UseBackImage ? Latin(kBackgroundFileName) : QString()))
        return Fail();
    // Both tags stay open across all sections and are closed in WriteFooter; change the two places
    // together.
    WriteRaw(QStringLiteral("<small><font face=\"Arial\">"));
    Center(true);
    Heading(1, Title, HeadingColor);
    WriteLinkBar();
    Center(false);
    WriteFamilyPicture();
    WriteIntroduction();
    {
        // Has to outlive the four calls below, which read their dates and records from
        // g_ReunionInfoTable.
        CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
        WriteLocation();
        WriteLodging();
        WriteSchedule();
        WriteContact();
    }
    WriteFooter();
    // The page and its pictures go in place together; a page that lacks a
    // picture is not put in place at all.
    if (m_bFailed || !ClosePage() || !m_staged.Commit())
        return Fail();

    m_ui.ShowCreated(QStringLiteral("The files for your web page have been generated in:\n\n ") + m_szFolder
            + QStringLiteral("\n\n"),
        m_szFolder + m_szHomePage);
    return true;
}

void CWebPageGenerator::WriteLinkBar()
{
    // Puts the separator before each link but the first: with only an introduction and a schedule
    // the bar reads "Introduction | Schedule". Each condition repeats the one its section tests
    // before writing its anchor, so a change to one needs the other, or a link would lead nowhere.
    bool any = false;
    const auto link = [&](const char* href, const char* text) {
        if (any)
            WriteText(QStringLiteral(" | "));
        Link(Latin(href), Latin(text));
        any = true;
    };
    if (!Introduction.isEmpty())
        link("#INTRO", "Introduction");
    if (IncludeLocation)
        link("#LOCATION", "Location");
    if (IncludeLodging)
        link("#LODGING", "Lodging");
    if (IncludeSchedule)
        link("#SCHEDULE", "Schedule");
    if (IncludeAddress || IncludePhone || IncludeEmail)
        link("#CONTACT", "Contact");
    if (any)
        Paragraph();
}

void CWebPageGenerator::WriteFamilyPicture()
{
    if (FamilyPicturePath.isEmpty())
        return;
    // CopyPicture replaces the path with that of the new file, so it works on a copy and the
    // setting keeps the user's own path. The Image call must come after it to get the new name.
    QString path = FamilyPicturePath;
    CopyPicture(path);
    Center(true);
    Image(HtmlFileUrl(GetFileName(path)), QStringLiteral("Our Family"));
    Center(false);
    WriteText(QStringLiteral("\n"));
}

void CWebPageGenerator::WriteIntroduction()
{
    if (Introduction.isEmpty())
        return;
    // An anchor without text is a mere jump target for the link bar.
    Anchor(QStringLiteral("INTRO"), QString());
    Center(true);
    WriteText(Introduction);
    Center(false);
}

void CWebPageGenerator::SectionHeading(const QString& anchor, const QString& title)
{
    // The anchor stands before the rule, so a jump shows the rule and the heading too.
    Anchor(anchor, QString());
    Rule();
    Heading(3, title, HeadingColor);
}

void CWebPageGenerator::WriteLocation()
{
    if (!IncludeLocation)
        return;
    SectionHeading(QStringLiteral("LOCATION"), QStringLiteral("Reunion Dates and Location"));

    // Both dates stay empty when no reunion is open.
    QString start;
    QString end;
    if (g_ReunionInfoTable.isValid())
        g_ReunionInfoTable.GetDates(start, end);
    Center(true);
    Bold(true);
    WriteText(DateRangeText(start, end));
    Bold(false);
    Paragraph();

    const CLocationRecord location = ReunionRecord<CLocationRecord>();
    // Empty fields are skipped along with their newline.
    if (!location.m_strWhere.isEmpty()) {
        Bold(true);
        WriteText(location.m_strWhere + QLatin1Char('\n'));
        Bold(false);
    }
    if (!location.m_strAddress.isEmpty())
        WriteText(location.m_strAddress + QLatin1Char('\n'));
    Paragraph();
    if (!location.m_strDirections.isEmpty())
        WriteText(location.m_strDirections + QLatin1Char('\n'));
    // A map path of nothing but blanks counts as no map.
    QString map = Trim(location.m_strMap);
    if (!map.isEmpty()) {
        WriteText(QStringLiteral("\n"));
        CopyPicture(map);
        Image(HtmlFileUrl(GetFileName(map)), QStringLiteral("Directions"));
        WriteText(QStringLiteral("\n"));
    }
    Center(false);
}

void CWebPageGenerator::WriteLodging()
{
    if (!IncludeLodging)
        return;
    SectionHeading(QStringLiteral("LODGING"), QStringLiteral("Lodging"));
    Center(true);
    const CLodgingRecord lodging = ReunionRecord<CLodgingRecord>();
    // The heading is written even when there is no text, because the link bar offers this section
    // whenever its option is on.
    if (!lodging.m_strText.isEmpty())
        WriteText(lodging.m_strText + QLatin1Char('\n'));
    Center(false);
}

void CWebPageGenerator::ScheduleCell(const QString& width, const QString& text, bool bold)
{
    // width goes into the markup unescaped, so it must be a plain literal such as "20%"; text
    // passes through WriteText and is escaped. Tags close in the reverse of the order they were
    // opened.
    WriteRaw(QStringLiteral("<td width=\"") + width + QStringLiteral("\">"));
    if (bold)
        Bold(true);
    WriteRaw(QStringLiteral("<small><font face=\"Arial\">"));
    WriteText(text);
    WriteRaw(QStringLiteral("</font></small>"));
    if (bold)
        Bold(false);
    WriteRaw(QStringLiteral("</td>"));
}

void CWebPageGenerator::WriteSchedule()
{
    if (!IncludeSchedule)
        return;
    SectionHeading(QStringLiteral("SCHEDULE"), QStringLiteral("Schedule"));
    Center(true);
    WriteRaw(QStringLiteral("<table border=\"0\" width=\"90%\">"));
    WriteRaw(QStringLiteral("<tr>"));
    // The widths add up to 100% and are repeated in the activity rows below.
    ScheduleCell(QStringLiteral("20%"), QStringLiteral("Date"), true);
    ScheduleCell(QStringLiteral("20%"), QStringLiteral("Time"), true);
    ScheduleCell(QStringLiteral("60%"), QStringLiteral("Activity"), true);
    WriteRaw(QStringLiteral("</tr>"));
    {
        CTableOpen<CActivityTable> activities(g_ActivityTable);
        // If the table cannot be opened, the page still gets the heading row and a complete table.
        if (activities) {
            // The index has to be selected before top(), since it decides which record comes first
            // and the order that skip() follows.
            g_ActivityTable.select(std::string("TIME"));
            for (int rc = g_ActivityTable.top(); rc == r4success && !g_ActivityTable.eof();
                 rc = g_ActivityTable.skip()) {
                const QString date = FormatDate(g_ActivityTable.GetStartDate(), DATESTYLE_MON_D_YYYY);
                bool isPm = false;
                // FormatTime also sets isPm, so the suffix can only be chosen after this call.
                QString time = FormatTime(g_ActivityTable.GetStartTime(), isPm);
                // An activity without a start time shows no time at all.
                if (!time.isEmpty())
                    time += isPm ? QStringLiteral(" pm") : QStringLiteral(" am");
                WriteRaw(QStringLiteral("<tr>"));
                ScheduleCell(QStringLiteral("20%"), date, false);
                ScheduleCell(QStringLiteral("20%"), time, false);
                ScheduleCell(QStringLiteral("60%"), g_ActivityTable.GetName(), false);
                WriteRaw(QStringLiteral("</tr>"));
            }
        }
    }
    WriteRaw(QStringLiteral("</table>"));
    Center(false);
}

void CWebPageGenerator::WriteContact()
{
    // The same test as in the link bar. Each entry below needs both its option and a filled field,
    // so the section may consist of its heading alone.
    if (!(IncludeAddress || IncludePhone || IncludeEmail))
        return;
    SectionHeading(QStringLiteral("CONTACT"), QStringLiteral("Contact Information"));
    Center(true);
    const CContactsRecord contacts = ReunionRecord<CContactsRecord>();

    if (IncludeEmail && !contacts.m_strEmail.isEmpty()) {
        Bold(true);
        WriteText(QStringLiteral("\nEmail:\n"));
        Bold(false);
        // WriteRaw escapes nothing, so the address is encoded here twice, each in its own way: as
        // part of a mail URL and as visible text.
        WriteRaw(QStringLiteral("<A HREF=\"mailto:") + HtmlMailtoUrl(contacts.m_strEmail)
            + QStringLiteral("\">") + HtmlEscapeAttribute(contacts.m_strEmail) + QStringLiteral("</A>"));
        WriteText(QStringLiteral("\n"));
    }
    if (IncludeAddress && !contacts.m_strReturnAddress.isEmpty()) {
        Bold(true);
        WriteText(QStringLiteral("\nPostal mail:\n"));
        Bold(false);
        // The title belongs to the postal address and is not shown without one.
        if (!contacts.m_strTitle.isEmpty())
            WriteText(contacts.m_strTitle + QLatin1Char('\n'));
        WriteText(contacts.m_strReturnAddress + QLatin1Char('\n'));
    }
    if (IncludePhone && !contacts.m_strPhone.isEmpty()) {
        Bold(true);
        WriteText(QStringLiteral("\nPhone:\n"));
        Bold(false);
        WriteText(contacts.m_strPhone + QLatin1Char('\n'));
    }
    Center(false);
}

void CWebPageGenerator::WriteFooter()
{
    Rule();
    WriteRaw(QStringLiteral("<ADDRESS>"));
    WriteText(QStringLiteral(" Created ") + GetToday(DATESTYLE_MONTH_D_YYYY) + QStringLiteral(" with "));
    Link(m_strProductPageUrl, Latin(kFooterLinkText));
    WriteRaw(QStringLiteral("</ADDRESS>"));
    // Closes the font and small tags that Generate opened before the first heading.
    WriteRaw(QStringLiteral("</font></small>"));
    for (int i = 0; i < 4; ++i)
        Paragraph();
}

QString CWebPageGenerator::PageFileFor(const QString& pagePath)
{
    // Staged last, so that where files are renamed one by one the page follows the pictures it
    // refers to.
    return m_staged.StageLast(pagePath);
}

QString CWebPageGenerator::UniquePictureName(const QString& name)
{
    QString candidate = name;
    const QString stem = StripExtension(name);
    const QString ext = GetExtension(name);
    // When "map.jpg" is taken the next names tried are "map2.jpg" and "map3.jpg". The comparison
    // heeds case, so callers pass lower-case names.
    for (int n = 2; m_usedPictureNames.count(candidate) != 0; ++n)
        candidate = stem + QString::number(n) + QLatin1Char('.') + ext;
    m_usedPictureNames.insert(candidate);
    return candidate;
}

bool CWebPageGenerator::Fail()
{
    // The page is dropped first, as its file belongs to the staging folder that Discard removes.
    // PagePath still holds the path afterwards for the message. The result is false throughout, so
    // Generate can return this call directly.
    CancelPage();
    m_staged.Discard();
    m_ui.ShowMessage(Latin(kCannotWritePage) + QStringLiteral("\n\n") + PagePath());
    return false;
}

bool CWebPageGenerator::IsUsablePicture(const QString& source, const QString& shownPath)
{
    const QFileInfo info(source);
    // An existing source must be a picture file and not a link. The message shows the path as the
    // user gave it, not the one found on disk.
    if (!info.exists() || (!info.isSymLink() && IsPictureFile(source)))
        return true; // a missing file is reported by the copy or conversion
    m_ui.ShowMessage(Latin(kPictureNotAFile) + QStringLiteral("\n\n") + shownPath);
    return false;
}

bool CWebPageGenerator::StageCopy(const QString& target, const QString& source)
{
    // target is a path in the project folder, but the bytes go to its staged counterpart.
    return FileCopy(m_staged.StageFirst(target), source);
}

void CWebPageGenerator::CopyPicture(QString& path)
{
    const QString source = FindFileNoCase(path);
    const QString name = GetFileName(path);
    // Only the last three letters are compared: "photo.JPG" is copied byte for byte, while
    // "photo.jpeg" ends in "peg" and is converted. Five characters are the least a name like
    // "a.jpg" can have.
    const bool isJpg
        = name.size() >= 5 && name.right(3).compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0;
    // "Photo.BMP" becomes "photo.jpg", or "photo2.jpg" when that name is taken, so two pictures
    // that differ only in extension do not overwrite each other.
    const QString newPath
        = m_szFolder + UniquePictureName(StrLower(SetExtension(name, QStringLiteral("jpg"))));

    if (!IsUsablePicture(source, path)) {
        m_bFailed = true;
    } else if (isJpg) {
        if (!StageCopy(newPath, source))
            m_bFailed = true;
    } else {
        PICTUREINFO info;
        const QImage image = GetPictureInfo(source, &info) ? LoadPicture(source) : QImage();
        QByteArray jpeg;
        // The steps run in order and stop at the first failure, so a name is staged only once the
        // picture has been loaded and encoded.
        if (image.isNull() || !EncodeJpeg(OnWhite(image), JpegQuality(kWebPictureQualityFactor), &jpeg)
            || !WriteWholeFile(m_staged.StageFirst(newPath), jpeg)) {
            m_ui.ShowMessage(Latin(kCannotConvertPicture) + QStringLiteral("\n\n") + path);
            m_bFailed = true;
        }
    }
    // Set even after a failure: the caller can go on writing its image tag, and m_bFailed sees to
    // it that the page is discarded.
    path = newPath;
}
