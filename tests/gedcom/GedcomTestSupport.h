#pragma once
// Shared pieces of the GEDCOM tests: files written from bytes, and an
// interface that answers from queues and records what it was asked.

#include "gedcom/CGedcomUi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Writes bytes to path; false when it cannot.
bool WriteBytes(const QString& path, const QByteArray& bytes);

class CScriptedGedcomUi : public CGedcomUi {
public:
    std::deque<bool> answers; // Yes/OK (true) or No/Cancel; the default (false) when empty
    std::deque<QString> files; // chosen in order; cancelled when empty
    QStringList asked; // every question and message, in order
    QStringList fileCaptions;

    bool AskYesNo(const QString& text) override { return Take(text); }
    bool AskOkCancel(const QString& text) override { return Take(text); }
    void Tell(const QString& text) override { asked << text; }
    QString AskOpenFile(const QString& caption, const QString&, const QString&) override
    {
        fileCaptions << caption;
        if (files.empty())
            return QString();
        QString f = files.front();
        files.pop_front();
        return f;
    }
    void BeginCounter() override { }
    void SetIndividuals(long) override { }
    void SetFamilies(long) override { }
    void EndCounter() override { }
    std::unique_ptr<CProgressSink> BeginProgress(const QString&) override { return nullptr; }

private:
    bool Take(const QString& text)
    {
        asked << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};
