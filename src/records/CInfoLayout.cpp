#include "records/CInfoLayout.h"

#include "util/TextUtil.h"

QStringList CInfoLayout::Split(const QString& memo) const
{
    QStringList parts;
    for (int i = 0; i < partCount(); ++i)
        parts.append(GetPart(memo, i + 1, maxLength(i)));
    return parts;
}

QString CInfoLayout::Join(const QStringList& values) const
{
    // A one-part text gets no separator either: GetPart would cut it there.
    QStringList parts;
    for (int i = 0; i < partCount(); ++i)
        parts.append(i < values.size() ? values.at(i) : QString());
    return JoinParts(parts);
}
