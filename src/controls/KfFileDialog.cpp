/*
 * Answers requests for file and folder names, either from a queue of prepared names or through
 * Qt's dialogs. Each getter packs its arguments into a Request and hands it to answeredBySeam,
 * which records it and decides whether a window is needed; if so, the dialog opens at the path
 * startPathFor gives. An empty string means cancelled on both routes. The queue, the headless
 * flag, the last request and the default folder provider sit in one static object, so they are
 * shared by all callers and last from call to call.
 */
#include "controls/KfFileDialog.h"

#include "util/PathUtil.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "util/SeamQueues.h"

#include <optional>

namespace {

struct Seam {
    CSeamQueue<QString> names { "KfFileDialog file names" };
    bool headless = false;
    KfFileDialog::Request last;
    std::function<QString()> defaultFolder;
};

Seam& seam()
{
    static Seam s;
    return s;
}

// Records the request; returns true (and the queued name in *name) when the
// seam answers instead of a window.
bool answeredBySeam(KfFileDialog::Request request, QString* name)
{
    Seam& s = seam();
    request.startPath = KfFileDialog::startPathFor(request.initialPath);
    // Stored before the queue is looked at, so lastRequest also describes requests that go on to
    // open a window.
    s.last = request;
    // An empty queued name still counts as an answer and returns true, which is how a cancelled
    // dialog is played back.
    if (std::optional<QString> queued = s.names.Take()) {
        *name = std::move(*queued);
        return true;
    }
    // Reached only with an empty queue, so queued names win over the headless cancel.
    if (s.headless) {
        name->clear();
        return true;
    }
    return false;
}

// Sets up an open or save dialog, runs it and returns the chosen file, or an
// empty string.
QString runFileDialog(
    QFileDialog& dialog, const QString& initialPath, const QString& filter, const QString& defaultExt)
{
    KfFileDialog::prepareDialog(dialog, initialPath, filter, defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace

KfOpenFileDialog::KfOpenFileDialog(QWidget* parent, const QString& caption, const QString& directory)
    : QFileDialog(parent, caption, directory)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

void KfOpenFileDialog::accept()
{
    const QStringList typed = selectedFiles();
    // Only a single name that does not exist as typed is looked up; an exact match is never
    // swapped for one in another case.
    if (typed.size() == 1 && !QFileInfo::exists(typed.front())) {
        const QString found = FindFileNoCase(typed.front());
        // With no match, or a folder as the match, the typed name stays and the base class's
        // accept deals with it.
        if (QFileInfo(found).isFile()) {
            // selectFile leaves the name edit as typed while it has the focus.
            if (QWidget* focused = focusWidget())
                focused->clearFocus();
            selectFile(found);
        }
    }
    QFileDialog::accept();
}

QString KfFileDialog::convertFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    QStringList parts = filter.split(QLatin1Char('|'));
    // "A|*.a||" splits into "A", "*.a" and two empty parts; the empty ones are dropped so that
    // they do not form a filter of their own.
    while (!parts.isEmpty() && parts.back().isEmpty())
        parts.pop_back();
    QStringList out;
    // Parts are taken in pairs, and a last description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // As a Qt wildcard "*.*" needs a dot in the name, while "*" also shows files without
            // an extension.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        const QString joined = patterns.join(QLatin1Char(' '));
        // Qt reads the patterns from the parentheses; keep a description that
        // already shows them, otherwise add them.
        if (description.contains(QLatin1Char('(')))
            description = description.left(description.indexOf(QLatin1Char('(')));
        description = description.trimmed();
        // The parentheses are rebuilt from the patterns in either case: "Images (all)|*.png;*.jpg"
        // becomes "Images (*.png *.jpg)". Passing both values in one arg call keeps a "%2" inside
        // a description from being replaced.
        out << QStringLiteral("%1 (%2)").arg(description, joined);
    }
    return out.join(QStringLiteral(";;"));
}

QString KfFileDialog::applyDefaultExtension(const QString& name, const QString& defaultExt)
{
    if (name.isEmpty() || defaultExt.isEmpty())
        return name;
    // Without a slash this is -1, and mid(0) then takes the whole name.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString file = name.mid(slash + 1);
    // Only the file part is tested, so with "kfx" the name "/data.old/smith" becomes
    // "/data.old/smith.kfx". A dot anywhere in the file part counts as an extension.
    if (file.isEmpty() || file.contains(QLatin1Char('.')))
        return name;
    QString ext = defaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return name + QLatin1Char('.') + ext;
}

void KfFileDialog::prepareDialog(
    QFileDialog& dialog, const QString& initialPath, const QString& filter, const QString& defaultExt)
{
    dialog.setNameFilter(convertFilter(filter));
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt);
    // The start path, not the caller's text: an empty initial path opens the
    // default folder rather than the file system's root list.
    const QFileInfo info(startPathFor(initialPath));
    // An existing folder is opened as it is; anything else is split into the folder to open and a
    // proposed name. A pattern such as "*.kfx" gives only the folder, since it is no name to
    // propose.
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
    } else {
        dialog.setDirectory(info.absolutePath());
        if (!info.fileName().contains(QLatin1Char('*')))
            dialog.selectFile(info.fileName());
    }
}

QString KfFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& initialPath,
    const QString& filter, const QString& defaultExt)
{
    const Request request { Kind::Open, caption, initialPath, filter, defaultExt, QString() };
    QString name;
    // A queued name is returned exactly as queued; here the default extension acts only through
    // the real dialog's suffix.
    if (answeredBySeam(request, &name))
        return name;
    KfOpenFileDialog dialog(parent, caption);
    return runFileDialog(dialog, initialPath, filter, defaultExt);
}

QString KfFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& initialPath,
    const QString& filter, const QString& defaultExt, bool overwritePrompt)
{
    const Request request { Kind::Save, caption, initialPath, filter, defaultExt, QString() };
    QString name;
    if (answeredBySeam(request, &name))
        return applyDefaultExtension(name, defaultExt);
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog has the same suffix set, but a name that already got it contains a dot and is not
    // extended twice. A cancelled, empty result stays empty.
    return applyDefaultExtension(runFileDialog(dialog, initialPath, filter, defaultExt), defaultExt);
}

QString KfFileDialog::getExistingDirectory(
    QWidget* parent, const QString& caption, const QString& initialPath)
{
    const Request request { Kind::Folder, caption, initialPath, QString(), QString(), QString() };
    QString name;
    if (!answeredBySeam(request, &name))
        name = QFileDialog::getExistingDirectory(parent, caption, startPathFor(initialPath));
    // An empty name gets no slash, otherwise a cancel would look like the root folder.
    if (!name.isEmpty() && !name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    return name;
}

void KfFileDialog::setDefaultFolderProvider(std::function<QString()> provider)
{
    seam().defaultFolder = std::move(provider);
}

QString KfFileDialog::defaultFolder()
{
    QString folder;
    // The provider is asked on every call, so its folder may change between requests. Calling an
    // unset std::function would throw, hence the test.
    if (seam().defaultFolder)
        folder = seam().defaultFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A provider's folder that does not exist leads here to the home folder, not to the documents
    // folder, which is tried only for an empty answer.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString KfFileDialog::startPathFor(const QString& initialPath)
{
    // Not the program's working folder: a name without a folder goes to the
    // default one.
    if (initialPath.contains(QLatin1Char('/')))
        return initialPath;
    return defaultFolder() + initialPath;
}

void KfFileDialog::setNextFileName(const QString& name)
{
    seam().names.Push(name);
}

void KfFileDialog::clearNextFileNames()
{
    seam().names.Clear();
}

void KfFileDialog::setHeadless(bool headless)
{
    seam().headless = headless;
}

bool KfFileDialog::isHeadless()
{
    return seam().headless;
}

// The reference is to the shared record, which the next request overwrites; copy it to compare two
// requests.
const KfFileDialog::Request& KfFileDialog::lastRequest()
{
    return seam().last;
}
