#pragma once
// The THEMES record: the reunion's theme and its details.

#include <QString>

class CInfoLayout;
class CReunionInfoTable;

struct CThemeRecord {
    QString m_strTheme; // at most 100
    QString m_strDetails; // multi-line, at most 2000

    static const CInfoLayout& Layout();
    void FromText(const QString& memo);
    QString ToText() const;
    void Load(CReunionInfoTable& table);
    int Save(CReunionInfoTable& table) const;
};
