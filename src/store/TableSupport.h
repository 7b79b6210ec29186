#pragma once
// What the table classes share: binding their field members and the
// conversions between field bytes (Windows-1252) and the program's text.

#include "platform/xbase/Xbase.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

// The field's text, trimmed at both ends.
QString TrimmedText(const Field4& field);
// Table bytes of a text for a field, key or path.  Text typed by the user
// holds only what Windows-1252 can (the entries refuse the rest).
std::string TableBytes(const QString& text);
// The same for text that came from a file or another program: characters
// Windows-1252 cannot hold become the nearest it can (FitCp1252), and
// *changed receives how many, for the caller to report with
// Cp1252ChangedMessage and the place they came from.
std::string TableBytes(const QString& text, int* changed);
// A path as the engine takes it (the file system's encoding).
std::string EnginePath(const QString& path);

using FieldBinding = std::pair<Field4*, const char*>;

// Binds each member to its field by name; on the first unknown field
// releases every member, closes the table and returns e4fieldName.
int BindFields(Data4& table, std::initializer_list<FieldBinding> bindings);
// Unbinds the members and closes the table.
int CloseAndRelease(Data4& table, std::initializer_list<Field4*> fields);
