// Reunion names beyond plain letters: each is created, renamed, copied,
// backed up and restored, reopened from the remembered path, and always has
// exactly its 19 files; a name that cannot be kept is refused up front.

#include "StoreTestSupport.h"

#include "platform/xbase/Xbase.h"
#include "store/Backup.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/ReunionNames.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"
#include "util/CIniFile.h"
#include "util/Cp1252.h"
#include "util/PathUtil.h"

#include <QDir>

namespace {

// The 19 files of the reunion whose header is headerName.
QStringList NineteenFiles(const QString& headerName)
{
    // Only the last extension goes: Smith.2024.kfx gives the stem Smith.2024 and table files such
    // as Smith.2024P.DBF.
    const QString stem = StripExtension(headerName);
    QStringList names { headerName };
    // Six letters times three extensions make 18 files, and the header makes 19. Letter and
    // extension are upper case whatever the case of the header's own extension.
    for (const char letter : { 'R', 'M', 'P', 'F', 'A', 'T' })
        for (const char* ext : { ".CDX", ".DBF", ".FPT" })
            names << stem + QLatin1Char(letter) + QLatin1String(ext);
    // List comparison depends on order, and the loops do not produce names in sorted order.
    names.sort();
    return names;
}

class ReunionNamesTest : public StoreTest {
protected:
    static void AddPerson(const QString& given)
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        g_PersonTable.AppendNew();
        // The field takes Windows-1252 bytes, so the text is converted from Unicode first.
        g_PersonTable.m_Given.assign(ToCp1252String(given));
        ASSERT_EQ(g_PersonTable.append(), r4success);
    }

    // Selects no tag of its own, so callers should not rely on the order. The tests here add one
    // person per reunion.
    static QStringList Persons()
    {
        QStringList names;
        CTableOpen<CPersonTable> p(g_PersonTable);
        EXPECT_TRUE(p);
        for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
            names << g_PersonTable.GetGiven();
        return names;
    }

    // Joins the name straight onto the test folder's path, which must therefore end in a slash.
    // The result ends in one too, so callers can append a file name directly.
    QString Folder(const QString& name) const
    {
        EXPECT_TRUE(QDir(m_dir.path()).mkpath(name));
        return m_dir.path() + name + QLatin1Char('/');
    }
};

// One name on its way through New and Rename. A typed name without the extension gains .KFX, while
// one that already ends in .kfx keeps it as typed.
struct NameCase {
    QString typed; // as typed for New
    QString header; // the header it gives
    QString renamed; // typed for Rename
    QString renamedHeader;
};

TEST_F(ReunionNamesTest, EveryNameLivesThroughEveryFileOperation)
{
    // The cases cover a dot inside the stem, accented letters whose case changes, a rename that
    // differs in case alone, and spaces.
    const NameCase cases[] = {
        { QStringLiteral("Smith.2024.kfx"), QStringLiteral("Smith.2024.kfx"),
            QStringLiteral("Smith.2025.kfx"), QStringLiteral("Smith.2025.kfx") },
        { QStringLiteral("M\u00fcller"), QStringLiteral("M\u00fcller.KFX"), QStringLiteral("M\u00dcLLER 2"),
            QStringLiteral("M\u00dcLLER 2.KFX") },
        { QStringLiteral("Jos\u00e9"), QStringLiteral("Jos\u00e9.KFX"), QStringLiteral("jos\u00c9"),
            QStringLiteral("jos\u00c9.KFX") },
        { QStringLiteral("\u00c6BLE"), QStringLiteral("\u00c6BLE.KFX"), QStringLiteral("\u00e6ble family"),
            QStringLiteral("\u00e6ble family.KFX") },
        { QStringLiteral("de la Cruz"), QStringLiteral("de la Cruz.KFX"), QStringLiteral("De La Cruz"),
            QStringLiteral("De La Cruz.KFX") },
    };
    int n = 0;
    for (const NameCase& c : cases) {
        const std::string what = c.typed.toStdString();
        // A folder of its own for each case, so that the exact file lists below contain one
        // reunion and nothing else.
        const QString home = Folder(QStringLiteral("home%1").arg(++n));
        ASSERT_TRUE(ReunionNameProblem(c.header).isEmpty()) << what;
        ASSERT_TRUE(CreateReunionFile(home + c.typed)) << what;
        EXPECT_EQ(g_szReunionName, c.header) << what;
        EXPECT_EQ(FilesIn(home), NineteenFiles(c.header)) << what;
        AddPerson(QStringLiteral("Anna"));

        // Rename; the remembered path then opens it again after a restart.
        ASSERT_TRUE(RenameReunionFile(c.renamed)) << what;
        EXPECT_EQ(g_szReunionName, c.renamedHeader) << what;
        // An exact match also shows that no file is left under the old name.
        EXPECT_EQ(FilesIn(home), NineteenFiles(c.renamedHeader)) << what;
        // The profile is kept outside the home folder, where it would count as a twentieth file.
        CIniFile profile(m_dir.file(QStringLiteral("KINFLD.INI")));
        ASSERT_TRUE(profile.WriteString(
            QStringLiteral("Startup"), QStringLiteral("LastOpen"), g_szReunionDir + g_szReunionName))
            << what;
        // A restart: nothing is open until the remembered file is opened.
        g_ReunionHeader = REUNIONHEADER {};
        g_szReunionDir.clear();
        g_szReunionName.clear();
        const QString remembered
            = profile.GetString(QStringLiteral("Startup"), QStringLiteral("LastOpen"), {});
        ASSERT_TRUE(OpenReunionFile(FindFileNoCase(remembered))) << what;
        EXPECT_EQ(Persons(), QStringList { QStringLiteral("Anna") }) << what;
        EXPECT_EQ(FilesIn(home), NineteenFiles(c.renamedHeader)) << what;

        // Copy into another folder under the first name.
        const QString copies = Folder(QStringLiteral("copies%1").arg(n));
        // The open reunion has its new name by now, so the copy has to give the header and all 18
        // table files the first name again.
        ASSERT_TRUE(CopyReunionFile(copies + c.header)) << what;
        EXPECT_EQ(FilesIn(copies), NineteenFiles(c.header)) << what;

        // Backup and restore into a third folder, then open the restored file.
        const QString zip = m_dir.file(QStringLiteral("backup%1.zip").arg(n));
        m_ui.fileNames = { zip };
        ASSERT_TRUE(BackupReunionFile()) << what;
        const QString restored = Folder(QStringLiteral("restored%1").arg(n));
        // Restoring needs two answers, in this order: the backup to read, then the folder to fill.
        m_ui.fileNames = { zip, restored };
        QString path;
        ASSERT_TRUE(RestoreReunionFile(path)) << what;
        // The backup was made after the rename, so the restored files carry the renamed header's
        // name, not the first one.
        EXPECT_EQ(FilesIn(restored), FilesIn(home)) << what;
        ASSERT_TRUE(OpenReunionFile(path)) << what;
        EXPECT_EQ(Persons(), QStringList { QStringLiteral("Anna") }) << what;
        ASSERT_TRUE(OpenReunionFile(copies + c.header)) << what;
        EXPECT_EQ(Persons(), QStringList { QStringLiteral("Anna") }) << what;
        // Opening upper-cases a to z only, so every table is found again.
        for (const char letter : { 'R', 'M', 'P', 'F', 'A', 'T' }) {
            DATA4* d = d4open(g_code4, EnginePath(GetTablePath(letter)));
            // EXPECT with a null check, rather than ASSERT, lets the loop go on and report every
            // table that fails to open.
            EXPECT_NE(d, nullptr) << what << " table " << letter;
            if (d)
                d4close(d);
        }
    }
}

TEST_F(ReunionNamesTest, NamesThatCannotBeKeptAreRefusedBeforeAnyFileIsMade)
{
    const QString folder = Folder(QStringLiteral("refused"));
    // A valid reunion stays open throughout, so the loop can show that a refusal neither adds
    // files nor changes which file is open.
    ASSERT_TRUE(CreateReunionFile(folder + QStringLiteral("Kept")));
    const QStringList kept = FilesIn(folder);
    // The remaining entries are a blank name, a bare extension, a path separator, and 300
    // characters, more than the 255 that common file systems allow in a name.
    const QString names[] = {
        QStringLiteral("\u0141\u00d3D\u017a REUNION"), // letters outside Windows-1252
        QStringLiteral("Family \U0001F600"), // outside the basic plane
        QStringLiteral("   "),
        QStringLiteral(".kfx"),
        QStringLiteral("back\\slash"),
        QString(300, u'a'),
    };
    for (const QString& name : names) {
        // Create and Rename get the name as typed, while Copy gets the finished header, so each
        // has to refuse it in the form it receives.
        const QString header = TypedReunionName(name);
        EXPECT_FALSE(ReunionNameProblem(header).isEmpty()) << name.toStdString();
        EXPECT_FALSE(CreateReunionFile(folder + name)) << name.toStdString();
        EXPECT_FALSE(RenameReunionFile(name)) << name.toStdString();
        EXPECT_FALSE(CopyReunionFile(folder + header)) << name.toStdString();
        EXPECT_EQ(FilesIn(folder), kept) << name.toStdString();
        EXPECT_EQ(g_szReunionName, QStringLiteral("Kept.KFX"));
    }
    // The message names the character that cannot be kept.
    EXPECT_TRUE(ReunionNameProblem(QStringLiteral("\u0141odz.KFX")).contains(QStringLiteral("\u0141")));
}

} // namespace
