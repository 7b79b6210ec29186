#pragma once
// Text rules of the text editor control, free of any window: searching,
// joining wrapped lines, and the bytes of imported and exported text files.

#include <QByteArray>
#include <QList>
#include <QString>

class WordProcText {
public:
    // Only the first characters of a text take part in a search.
    static constexpr int kMaxSearchText = 29999;
    // A loaded file is read up to this many bytes.
    static constexpr int kMaxImportBytes = 30000;
    // The control keeps at most this many characters of a find or replace text.
    static constexpr int kMaxFindText = 39;

    // The first position at or after start where find occurs (exactly, or
    // ignoring case), or -1; an empty find text gives -1.
    static int FindNext(const QString& text, int start, const QString& find, bool matchCase);

    // Joins the lines broken inside [selStart, selEnd): each single line break
    // (CR LF, CR or LF) becomes one space; a run of breaks that holds a
    // paragraph break (an empty line) stays as it is. *newSelEnd receives the
    // end of the selection in the result.
    static QString JoinLines(const QString& text, int selStart, int selEnd, int* newSelEnd = nullptr);

    // The length of a text when its line breaks are stored as CR LF.
    static int StoredLength(const QString& text);
    // LF or lone CR line breaks as CR LF.
    static QString ToCrLf(const QString& text);
    // CR LF and lone CR line breaks as LF (the editor's own form).
    static QString ToLf(const QString& text);

    // Decodes the bytes of a text file: UTF-8 when they are valid UTF-8 (an
    // incomplete sequence cut off at the end is dropped), else Windows-1252.
    static QString DecodeFile(const QByteArray& bytes);
    // Removes the characters that Windows-1252 cannot hold; *removed receives
    // how many were dropped.
    static QString KeepCp1252(const QString& text, int* removed = nullptr);

    // Text (with '\n' line breaks) as Windows-1252 can hold it, nothing
    // dropped, by the same fitting as typed text (FitCp1252: "ő" becomes
    // "o", "ł" "l", "ﬁ" "fi", "Иван" "Ivan"; a lone combining mark is
    // dropped).  *replaced receives how many characters were changed and
    // *lines the line numbers (1-based) where they were.
    static QString ToStorable(const QString& text, int* replaced = nullptr, QList<int>* lines = nullptr);

    // The editor document's raw text in the control's own form: paragraph
    // and line separators (Shift+Enter) as '\n', the non-breaking space
    // and every other character kept.
    static QString FromDocument(const QString& raw);
    // Text as the bytes of a file written for people and their editors:
    // UTF-8 without a byte-order mark, CR LF line breaks.
    static QByteArray EncodeFile(const QString& text);

    // "notes.doc" -> "notes.TXT"; an extension that differs from ext only in
    // case is kept, a missing one is added.
    static QString ForceExtension(const QString& path, const QString& ext);
};
