/*
 * Moves text between table fields and QString through Windows-1252, and ties the lifetime of field
 * members to that of their table: both are let go together, fields first.
 */
#include "store/TableSupport.h"

#include "util/Cp1252.h"
#include "util/TextUtil.h"

#include <QFile>

QString TrimmedText(const Field4& field)
{
    // An unbound field reads as empty text.
    if (!field.isValid())
        return {};
    return FromCp1252(TrimBytes(field.str()));
}

std::string TableBytes(const QString& text)
{
    return ToCp1252String(text);
}

std::string TableBytes(const QString& text, int* changed)
{
    return ToCp1252String(FitCp1252(text, changed));
}

std::string EnginePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

int BindFields(Data4& table, std::initializer_list<FieldBinding> bindings)
{
    for (const FieldBinding& b : bindings) {
        if (b.first->init(table, b.second) < 0 || !b.first->isValid()) {
            // Releases the members already bound too, so none still refers to the table once it is
            // closed.
            for (const FieldBinding& r : bindings)
                r.first->release();
            table.close();
            return e4fieldName;
        }
    }
    return r4success;
}

int CloseAndRelease(Data4& table, std::initializer_list<Field4*> fields)
{
    for (Field4* f : fields)
        f->release();
    // A table that is not valid counts as success.
    return table.isValid() ? table.close() : r4success;
}
