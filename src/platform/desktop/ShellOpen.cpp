/*
 * Turns a text into a URL and hands it to the desktop, or to a replacement handler while one is
 * set. ShellOpen reads that handler from the single static object in installed(), and
 * SetShellOpenHandler swaps it.
 */
#include "platform/desktop/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

ShellOpenHandler& installed()
{
    static ShellOpenHandler handler;
    return handler;
}

bool isAddress(const QString& target)
{
    // The colon is part of each prefix, so a relative file name such as "httpd.conf" still counts
    // as a local file.
    static const char* const kSchemes[] = { "http:", "https:", "ftp:", "mailto:", "file:" };
    for (const char* scheme : kSchemes)
        if (target.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QUrl ShellOpenUrl(const QString& target)
{
    if (isAddress(target))
        return QUrl(target);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool ShellOpen(const QString& target)
{
    if (target.isEmpty())
        return false;
    const QUrl url = ShellOpenUrl(target);
    if (const ShellOpenHandler& handler = installed())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler)
{
    ShellOpenHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}
