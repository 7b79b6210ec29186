#pragma once
// Tells the user, without taking the focus, that text typed or pasted into
// an entry was changed on its way in: characters the tables cannot hold
// became the nearest they can ("Nguyễn" to "Nguyen", "Иван" to "Ivan"), or
// text past the field's length was left out.  One notice per window, a
// line at the field that carries the window's running count, so a name
// typed letter by letter is told with the right count and no box ever
// stands between the keys and the field.

#include <QString>

class QWidget;

// What a window's notice says: the characters changed and whether text was
// left out at a field's length, counted over the window's life.
class CTextFitTally {
public:
    void AddChanged(int changed) { m_nChanged += changed; }
    void AddCut(int maxLen)
    {
        ++m_nCuts;
        m_nLastMaxLen = maxLen;
    }
    int changed() const { return m_nChanged; }
    int cuts() const { return m_nCuts; }
    // The notice's lines; empty while nothing was changed.
    QString Text() const;

private:
    int m_nChanged = 0;
    int m_nCuts = 0;
    int m_nLastMaxLen = 0;
};

class TextFitNotice {
public:
    // Reports characters changed in text entered into field.
    static void Report(QWidget* field, int changed);
    // Reports that text entered into field was cut at its length of maxLen.
    static void ReportCut(QWidget* field, int maxLen);

    // What the notice of the window that holds widget says now (empty when
    // nothing was reported in it), and the line that shows it (none yet).
    static QString Text(const QWidget* widget);
    static QWidget* NoticeWidget(const QWidget* widget);

    // "1 character that Windows-1252 cannot hold was changed to the nearest
    // it can in the text you typed or pasted."
    static QString Message(int changed);
    // "Text past the length of the field (at most 20 characters) was left
    // out of what you typed or pasted."
    static QString CutMessage(int maxLen);
};
