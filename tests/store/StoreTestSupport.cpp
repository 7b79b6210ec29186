#include "StoreTestSupport.h"

#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QMap>

void StoreTest::SetUp()
{
    code4initUndo(g_code4);
    code4init(g_code4);
    g_code4.accessMode = Access4::denyRW;
    g_code4.collatingSequence = Collate4::general;
    g_code4.codePage = 3;
    g_code4.memSizeMemo = 512;
    g_code4.singleOpen = true;
    g_code4.errorHandler = [this](int code, long, const std::string& text) {
        m_engineErrors << QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text));
    };
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

void StoreTest::TearDown()
{
    if (!m_engineErrorsExpected) {
        EXPECT_EQ(m_engineErrors.join(QLatin1Char('\n')).toStdString(), "");
    }
    code4initUndo(g_code4);
    g_code4.errorHandler = nullptr;
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

QStringList StoreTest::FilesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return names;
}

QMap<QString, QByteArray> StoreTest::Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : FilesIn(folder))
        files.insert(name, kftest::readFile(folder + name));
    return files;
}

bool MakePythonZip(const QString& zipPath, const std::vector<PyZipEntry>& entries)
{
    static const char* script = R"PY(
import sys, zipfile, base64
out = sys.argv[1]
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for item in sys.argv[2:]:
        kind, name, data = item.split(':', 2)
        name = base64.b64decode(name).decode('utf-8')
        data = base64.b64decode(data)
        info = zipfile.ZipInfo(name)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 3
        info.external_attr = ((0o120777 if kind == 'L' else 0o100644) << 16)
        z.writestr(info, data)
)PY";
    QStringList args { QStringLiteral("-c"), QString::fromLatin1(script), zipPath };
    for (const PyZipEntry& e : entries) {
        args << QStringLiteral("%1:%2:%3")
                    .arg(e.symlink ? QStringLiteral("L") : QStringLiteral("F"),
                        QString::fromLatin1(e.name.toUtf8().toBase64()),
                        QString::fromLatin1(e.data.toBase64()));
    }
    int status = -1;
    kftest::runCommand(QStringLiteral("/usr/bin/python3"), args, &status);
    return status == 0 && QFile::exists(zipPath);
}
