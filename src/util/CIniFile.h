#pragma once
// One INI settings file, read and written by section and key with the
// semantics of Windows profile files:
// - section and key names match without regard to case; the first of two
//   equal sections or keys counts;
// - values are trimmed, and a value enclosed in matching quotes loses them;
// - a missing key gives the default;
// - a write changes that one line in place (a new key goes after the last key
//   of its section, a new section at the end) and keeps the rest of the file;
// - the file is Windows-1252 text, read with LF or CR LF line ends and
//   written with CR LF; every write goes to a file beside it that is then
//   renamed into place only when every byte reached the disk, so a failed
//   write (a full disk too) leaves the old file intact; the read-change-write
//   holds the lock of the file's folder, so two copies of the program writing
//   at once lose neither's change.
// Lines beginning with ";" are comments.
//
// Multi-line texts (GetText, WriteText) are stored in one value with every
// line break (CR LF, or a bare CR or LF) written as "~~".  A tilde of the
// text that would run into another tilde, a line break or a "^" is written
// "~^"; every other tilde stands as typed.  On reading, from left to right,
// each "~~" becomes CR LF and each "~^" one tilde, so that every text reads
// back exactly as written and files written before read as they always did.

#include <QString>

class CIniFile {
public:
    explicit CIniFile(const QString& path)
        : m_szPath(path)
    {
    }
    virtual ~CIniFile() = default;
    CIniFile(const CIniFile&) = default;
    CIniFile& operator=(const CIniFile&) = default;

    const QString& path() const { return m_szPath; }

    // The value as an integer: an optional sign and decimal digits (or "0x"
    // and hexadecimal digits), read up to the first other character; 0 when
    // the value holds no number; nDefault when the key is missing or empty.
    int GetInt(const QString& section, const QString& key, int nDefault) const;
    // Writes the value as decimal text.
    bool WriteInt(const QString& section, const QString& key, int value);

    // The trimmed value; strDefault when the key is missing.
    QString GetString(
        const QString& section, const QString& key, const QString& strDefault = QString()) const;
    // Writes a one-line value.  A value enclosed in its own quotes is written
    // inside one more pair, so that it reads back with them.  Refused (false, file unchanged) when the value
    // holds a line break or a character Windows-1252 cannot hold, when the
    // section or key is empty or could not be read back as written, or when
    // the file cannot be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);

    // A multi-line text: the value decoded as above; the default, unchanged,
    // when the key is missing.
    QString GetText(const QString& section, const QString& key, const QString& strDefault = QString()) const;
    // Writes a multi-line text encoded as above; a text with blanks at either
    // end is kept whole, blanks included.
    bool WriteText(const QString& section, const QString& key, const QString& text);

    // Removes a key (true also when it was missing).
    bool DeleteKey(const QString& section, const QString& key);

    // Makes the file UTF-8 text with a byte-order mark, every line kept, so
    // that it holds any character from then on (a missing file is created
    // empty); true also when it is one already.  For the program's own
    // files only: other programs may read the others as Windows-1252.
    bool ConvertToUtf8();

    // The tilde encoding on its own.
    static QString EncodeText(const QString& text);
    static QString DecodeText(const QString& value);

private:
    // Writes the value as it is to be stored (after any quoting).
    bool writeStored(const QString& section, const QString& key, const QString& stored);

    QString m_szPath;
};
