#pragma once
// The paper a machine is set up for, found the way other Linux programs find
// it (libpaper's rule), for printing when no print queue says otherwise.

#include <QPageSize>
#include <QString>

// The paper of a paper name as libpaper knows it ("a4", "letter", "note",
// "c5", "DL", ...), without regard to case, to the nearest point; invalid
// for a name libpaper does not know.
QPageSize PaperFromName(const QString& name);

// The first word of a paper-size file's first line that is neither blank nor
// a comment ("#"); empty when the file cannot be read or holds none.
QString PaperNameInFile(const QString& path);

// The paper of the locale the environment names for paper (LC_ALL, then
// LC_PAPER, then LANG); invalid for the C and POSIX locales and for a locale
// that is not installed.
QPageSize LocalePaper();

// The system's paper as libpaper reads it: the PAPERSIZE variable (one that
// holds a "/" is an old-style file name, and PAPERCONF then names the paper
// when it holds none); else the paper named in the file PAPERCONF names
// when it holds a "/" (with PAPERCONF set and naming no file, the file
// PAPERSIZE names), or else in papersizeFile (/etc/papersize); a file the
// environment names that is missing gives US Letter, libpaper's own paper;
// when the system's file names none, the locale's paper; else US Letter.  A
// name that is not known counts as not given.
QPageSize SystemPaper(const QString& papersizeFile = QStringLiteral("/etc/papersize"));
