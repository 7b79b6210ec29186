#pragma once
// The layout of one reunion information record in table R: its key and the
// maximum length of each of its parts.  The record's memo holds the parts in
// order, joined by single form feeds; every part is written, empty ones
// included.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class CInfoLayout {
public:
    CInfoLayout(const char* key, std::initializer_list<int> maxLengths)
        : m_key(QString::fromLatin1(key))
        , m_max(maxLengths)
    {
    }

    const QString& key() const { return m_key; }
    int partCount() const { return static_cast<int>(m_max.size()); }
    int maxLength(int index) const { return m_max.at(static_cast<std::size_t>(index)); }

    // The parts of a memo text, each cut to its maximum; absent parts empty.
    QStringList Split(const QString& memo) const;
    // The memo text of the values (missing values are empty).  A form feed
    // inside a value of a record with several parts becomes a blank, so that
    // it never shifts the parts after it; a record of one part is written as
    // its text alone.
    QString Join(const QStringList& values) const;

private:
    QString m_key;
    std::vector<int> m_max;
};
