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
    QString memo;
    for (int i = 0; i < partCount(); ++i) {
        QString value = i < values.size() ? values.at(i) : QString();
        if (partCount() > 1)
            value.replace(kPartSeparator, QLatin1Char(' '));
        if (i > 0)
            memo += kPartSeparator;
        memo += value;
    }
    return memo;
}
