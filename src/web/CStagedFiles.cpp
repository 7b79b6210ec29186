#include "web/CStagedFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

CStagedFiles::~CStagedFiles()
{
    Discard();
}

QString CStagedFiles::Stage(const QString& target)
{
    const QFileInfo info(target);
    const QString staged
        = info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new%1").arg(m_files.size());
    QFile::remove(staged);
    m_files.emplace_back(staged, target);
    return staged;
}

bool CStagedFiles::Commit()
{
    while (!m_files.empty()) {
        const auto [staged, target] = m_files.front();
        if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
            Discard();
            return false;
        }
        m_files.erase(m_files.begin());
    }
    return true;
}

void CStagedFiles::Discard()
{
    for (const auto& file : m_files)
        QFile::remove(file.first);
    m_files.clear();
}
