#pragma once
// Writes one HTML page at a time into a file of a project folder: escaped
// text, raw markup and a few tag helpers, broken into lines by the fixed
// rules of CHtmlLineBuffer so that the same calls always give the same bytes.
//
// Attribute values (addresses, names, picture sources, alternative texts) are
// escaped here; references to local files are to be given percent-encoded
// (HtmlFileUrl), so no value can break the markup.

#include "util/Colorref.h"
#include "util/HtmlLineBuffer.h"

#include <QString>

#include <memory>

class CWholeFileWriter;

class CHtmlWriter {
public:
    // The colour argument of Heading that means "no colour".
    static constexpr COLORREF kNoColor = 2000000000;

    CHtmlWriter();
    virtual ~CHtmlWriter();
    CHtmlWriter(const CHtmlWriter&) = delete;
    CHtmlWriter& operator=(const CHtmlWriter&) = delete;

    // Creates m_szFolder + the file name lower-cased (the folder is taken as
    // it is) and writes the head and the opening body tag.  A background
    // image, when not empty, takes the place of the background colour.
    // False when the file cannot be created, or when a link stands in its
    // place (the page would land wherever it points); nothing is written then.
    bool OpenPage(const QString& fileName, const QString& title, COLORREF background, COLORREF textColor,
        const QString& backgroundImage = QString());
    // Flushes, ends the page and puts the file in place.  False when no page
    // was open or any write to it failed; the file is then left unchanged.
    bool ClosePage();
    // Drops the open page: the file of that name is left as it was.
    void CancelPage();

    void WriteText(const QString& text);
    void WriteRaw(const QString& markup);
    void Flush();
    void Paragraph();
    void Bold(bool on);
    void Center(bool on);
    void Rule();
    void Heading(int level, const QString& text, COLORREF color = kNoColor);
    void Link(const QString& href, const QString& text);
    void Anchor(const QString& name, const QString& text);
    void Image(const QString& source, const QString& alternativeText, bool middle = false);

    // Six upper-case hexadecimal digits: red, green, blue.
    static QString ColorToHex(COLORREF color);

    bool IsPageOpen() const { return m_pFile != nullptr; }
    // The path of the page being written (or last written).
    const QString& PagePath() const { return m_strPagePath; }

    // The home page's file name and the output folder (ending with "/").
    QString m_szHomePage;
    QString m_szFolder;

protected:
    // The file that the page at pagePath is written to; the page itself by
    // default, a staged file for a writer that puts several files in place
    // together.
    virtual QString PageFileFor(const QString& pagePath);

private:
    std::unique_ptr<CWholeFileWriter> m_pFile;
    CHtmlLineBuffer m_szLine;
    QString m_strPagePath;
};
