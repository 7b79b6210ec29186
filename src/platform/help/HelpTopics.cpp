/*
 * Maps help topic numbers to page files in one folder, falling back to the contents page, and to
 * an empty text when that is missing too.
 */
#include "platform/help/HelpTopics.h"

#include <QDir>
#include <QFileInfo>

CHelpTopics::CHelpTopics(QString folder)
    : m_strFolder(std::move(folder))
{
    // An empty folder stays empty, as a slash alone would mean the root.
    if (!m_strFolder.isEmpty() && !m_strFolder.endsWith(QLatin1Char('/')))
        m_strFolder += QLatin1Char('/');
}

QString CHelpTopics::PageName(int nTopic)
{
    if (nTopic == kHelpContents)
        return QStringLiteral("index.html");
    // Unpadded hexadecimal: 300 gives topic-12c.html.
    return QStringLiteral("topic-%1.html").arg(static_cast<unsigned>(nTopic), 0, 16);
}

QString CHelpTopics::ContentsPath() const
{
    const QString path = m_strFolder + PageName(kHelpContents);
    return QFileInfo::exists(path) ? path : QString();
}

QString CHelpTopics::PagePath(int nTopic) const
{
    const QString path = m_strFolder + PageName(nTopic);
    if (nTopic != kHelpContents && QFileInfo::exists(path))
        return path;
    return ContentsPath();
}
