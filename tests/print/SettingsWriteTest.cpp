#include "TestSupport.h"

#include "print/SettingsWrite.h"
#include "util/CIniFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteOption(const QString& iniPath, int value)
{
    return WriteSettingsFile(iniPath, [value](const QString& copy) {
        return CIniFile(copy).WriteInt(QStringLiteral("Phone List"), QStringLiteral("PrintTo"), value);
    });
}

// The file's mode; the "user" flags say what this process may do instead.
QFile::Permissions Mode(QFile::Permissions permissions)
{
    constexpr QFile::Permissions kUser = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    return permissions & ~kUser;
}

QFile::Permissions Mode(const QString& path)
{
    return Mode(QFileInfo(path).permissions());
}

} // namespace

TEST(SettingsWrite, AReadOnlyFileIsRefusedAndKeptWithItsMode)
{
    kftest::TempFolder dir;
    const QString ini = dir.file(QStringLiteral("DEDODAV.INI"));
    const QByteArray before("[Phone List]\r\nPrintTo=0\r\n");
    ASSERT_TRUE(WriteAll(ini, before));
    const QFile::Permissions readOnly
        = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini, readOnly));

    EXPECT_TRUE(IsReadOnlySettingsFile(ini));
    EXPECT_FALSE(WriteOption(ini, 2));
    EXPECT_EQ(kftest::readFile(ini), before);
    EXPECT_EQ(Mode(ini), Mode(readOnly));
    EXPECT_FALSE(QFileInfo::exists(ini + QStringLiteral(".new")));
    const QString message = SettingsWriteFailure(ini, QString());
    EXPECT_TRUE(message.contains(ini)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("read-only"))) << message.toStdString();
}

TEST(SettingsWrite, AWritableFileIsReplacedAndKeepsItsMode)
{
    kftest::TempFolder dir;
    const QString ini = dir.file(QStringLiteral("DEDODAV.INI"));
    ASSERT_TRUE(WriteAll(ini, "[Phone List]\r\nPrintTo=0\r\n"));
    const QFile::Permissions mode
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(ini, mode));

    EXPECT_FALSE(IsReadOnlySettingsFile(ini));
    EXPECT_TRUE(WriteOption(ini, 2));
    EXPECT_EQ(CIniFile(ini).GetInt(QStringLiteral("Phone List"), QStringLiteral("PrintTo"), -1), 2);
    EXPECT_EQ(Mode(ini), Mode(mode));
    EXPECT_FALSE(SettingsWriteFailure(ini, QString()).contains(QStringLiteral("read-only")));

    // A file not there yet is written.
    const QString fresh = dir.file(QStringLiteral("NEW.INI"));
    EXPECT_FALSE(IsReadOnlySettingsFile(fresh));
    EXPECT_TRUE(WriteOption(fresh, 1));
}
