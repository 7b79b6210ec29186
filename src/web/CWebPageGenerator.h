#pragma once
// Writes the reunion's web page: a project folder inside the reunion file's
// folder holding one home page and its pictures.  The page shows the title, a
// bar of links to its sections, the family picture, the introduction and, as
// chosen, the dates and location with a map, the lodging information, the
// schedule as a table and contact information, then a footer with the date.

#include "web/CHtmlWriter.h"
#include "web/CStagedFiles.h"
#include "web/WebPageSettings.h"

#include <QString>

#include <set>

class CWebPageUi;

inline constexpr char kOverwriteProjectQuestion[]
    = "The project directory already exists.  Overwrite with new project?";
inline constexpr char kCannotCreateProject[] = "Couldn't create project directory";
inline constexpr char kCannotWritePage[] = "Couldn't write the web page:";
inline constexpr char kCannotConvertPicture[] = "Couldn't convert the picture:";
inline constexpr char kProjectFolderIsLink[]
    = "The project directory is a link to another place.  Please choose another project name.";
inline constexpr char kPictureNotAFile[] = "Couldn't use the picture, which is not a file of its own:";
inline constexpr char kBackgroundFileName[] = "backgrnd.gif";
inline constexpr char kFooterLinkText[] = "Kinfold 1.0";

class CWebPageGenerator : public CHtmlWriter, public WEBPAGESETTINGS {
public:
    // ui answers the questions and shows the messages; productPageUrl is the
    // address the footer links to.
    CWebPageGenerator(CWebPageUi& ui, QString productPageUrl);
    ~CWebPageGenerator() override;

    // True when the page was written; false when the user kept an existing
    // project folder, the folder could not be made or was a link, or the
    // page or one of its pictures could not be written (the folder's files
    // are then as they were).
    virtual bool Generate();

    // Puts a picture into the project folder as JPEG (a JPG file is copied,
    // anything else converted) and replaces path with the new file's path.
    // Each picture of a page gets a file name of its own.  The file is put
    // in place with the page; a picture that cannot be placed is reported
    // and fails the generation.
    void CopyPicture(QString& path);

    // Quality of the web pictures on the scale where lower is better (2 to
    // 255), and the same on Qt's scale (1 = smallest file, 100 = best).
    static constexpr int kWebPictureQualityFactor = 30;
    static int JpegQuality(int qualityFactor);

private:
    bool PrepareFolder();
    void WriteLinkBar();
    void WriteFamilyPicture();
    void WriteIntroduction();
    void WriteLocation();
    void WriteLodging();
    void WriteSchedule();
    void WriteContact();
    void WriteFooter();
    // The start of a section below the link bar: its anchor, a rule and its
    // heading in the heading color.
    void SectionHeading(const QString& anchor, const QString& title);
    void ScheduleCell(const QString& width, const QString& text, bool bold);
    QString UniquePictureName(const QString& name);
    // The picture file is a regular file and not a link (which could bring
    // any file of the system into the site); reported when not.
    bool IsUsablePicture(const QString& source, const QString& shownPath);
    // Stages a copy of source as target; false (reported) on failure.
    bool StageCopy(const QString& target, const QString& source);
    // Reports the page as not written and leaves the folder as it was.
    bool Fail();
    // The page goes into the staging folder with its pictures.
    QString PageFileFor(const QString& pagePath) override;

    CWebPageUi& m_ui;
    QString m_strProductPageUrl;
    std::set<QString> m_usedPictureNames;
    CStagedFiles m_staged;
    bool m_bFailed = false;
};
