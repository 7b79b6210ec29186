#include "platform/desktop/PrivateTempFolder.h"

#include <QDir>

namespace {

PrivateTempFolder* g_current = nullptr;

} // namespace

PrivateTempFolder::PrivateTempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/kinfold-XXXXXX"))
    , m_previous(g_current)
{
    g_current = this;
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (g_current == this)
        g_current = m_previous;
}

QString PrivateTempFolder::path() const
{
    return m_dir.isValid() ? m_dir.path() + u'/' : QString();
}

QString TempTableDir()
{
    return g_current ? g_current->path() : QString();
}

QString TempTablePath(const QString& baseName)
{
    const QString dir = TempTableDir();
    return dir.isEmpty() ? QString() : dir + baseName;
}

void RemoveTempTableDir()
{
    if (g_current)
        g_current->remove();
}
