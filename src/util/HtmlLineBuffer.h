#pragma once
// The pending output line of an HTML file and the fixed rules that break it
// into lines, so that the same calls always produce the same bytes.
//
// Markup and text are collected in a pending line that is written, followed by
// CR LF, when a line ends.  Output is ASCII: every character above 126 of a
// text becomes a numeric character reference by its Unicode code point.
//
// Raw markup: a CR or LF (a CR LF or LF CR pair counts once) ends the line; a
// pending line of 250 characters or more is written out right after a tag
// closes; at the end of the markup a pending line of more than 75 characters
// is written out when the markup ended with a complete tag.  A line is never
// broken inside a tag (its quoted values included) or inside raw text.
//
// Text: "&", "<", ">" and '"' become entities; control characters other than
// line breaks and tabs are left out; a line break becomes a line end, "<BR>"
// and a line end; a blank met while the pending line holds more than 75
// characters is dropped and ends the line; a word is never broken, however
// long; the rest stays pending for the next call.

#include <QString>

#include <string>
#include <string_view>

class QIODevice;

class CHtmlLineBuffer {
public:
    static constexpr int kWrapColumn = 75;
    static constexpr int kMaxLine = 250;

    CHtmlLineBuffer() = default;
    explicit CHtmlLineBuffer(QIODevice* out)
        : m_pOut(out)
    {
    }

    // Starts over on another device (null: nothing is written); the pending
    // line is emptied and the failure flag cleared.
    void SetDevice(QIODevice* out);

    void Raw(const QString& markup);
    void Text(const QString& text);
    // Writes the pending line and a line end when it is not empty.
    void Flush();
    // Writes text straight to the device, each LF as CR LF, past the pending
    // line (which should have been flushed first).
    void WriteDirect(std::string_view text);

    const std::string& Pending() const { return m_line; }
    // A write to the device failed (or there was no device to write to).
    bool Failed() const { return m_failed; }

private:
    void EndLine();
    void Put(std::string_view bytes);
    void AppendChar(char32_t c);
    // Follows raw markup in and out of tags and their quoted values.
    void TrackMarkup(char32_t c);
    // The pending line ends with a complete tag.
    bool AtTagEnd() const;

    QIODevice* m_pOut = nullptr;
    std::string m_line;
    bool m_failed = false;
    bool m_bInTag = false;
    char32_t m_chQuote = 0;
};
