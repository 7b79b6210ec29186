#pragma once
// The paper a machine is set up for, found the way other Linux programs find
// it (libpaper's rule), for printing when no print queue says otherwise.

#include <QPageSize>
#include <QString>

// The paper of a paper name as Linux systems write it ("a4", "letter",
// "legal", ...), without regard to case; invalid for a name it does not know.
QPageSize PaperFromName(const QString& name);

// The first word of a paper-size file's first line that is neither blank nor
// a comment ("#"); empty when the file cannot be read or holds none.
QString PaperNameInFile(const QString& path);

// The paper of the locale the environment names for paper (LC_ALL, then
// LC_PAPER, then LANG); invalid for the C and POSIX locales and for a locale
// that is not installed.
QPageSize LocalePaper();

// The system's paper: the PAPERSIZE variable; else the paper named in the
// file PAPERCONF names, or without PAPERCONF in papersizeFile
// (/etc/papersize); else the locale's paper; else US Letter, libpaper's own
// default.  A name that is not known counts as not given.
QPageSize SystemPaper(const QString& papersizeFile = QStringLiteral("/etc/papersize"));
