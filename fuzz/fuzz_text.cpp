// Text files loaded into the editors: the input is the file's bytes, read up
// to the editor's import limit, decoded, made storable and written back as a
// file; wrapped lines are joined and the text searched.

#include "controls/WordProcText.h"
#include "util/Cp1252.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data),
        static_cast<qsizetype>(std::min<std::size_t>(size, WordProcText::kMaxImportBytes)));
    int replaced = 0;
    QList<int> lines;
    const QString text
        = WordProcText::ToStorable(WordProcText::ToLf(WordProcText::DecodeFile(bytes)), &replaced, &lines);
    // What the tables store: Windows-1252 only, the changes counted line by
    // line, and a file written from it (UTF-8) reads back as written.
    if (!IsCp1252(text) || lines.size() > replaced || !std::is_sorted(lines.begin(), lines.end()))
        __builtin_trap();
    const QString stored = WordProcText::ToCrLf(text);
    if (WordProcText::StoredLength(text) != stored.size()
        || QString::fromUtf8(WordProcText::EncodeFile(text)) != stored)
        __builtin_trap();
    int selEnd = 0;
    (void)WordProcText::JoinLines(text, 0, static_cast<int>(text.size()), &selEnd);
    (void)WordProcText::FindNext(text, 0, QStringLiteral("e\xe9"), false);
    (void)WordProcText::KeepCp1252(WordProcText::DecodeFile(bytes));
    return 0;
}
