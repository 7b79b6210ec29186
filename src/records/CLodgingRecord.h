#pragma once
// The LODGING record: where out-of-town visitors can stay, one text.

#include <QString>

class CInfoLayout;
class CReunionInfoTable;

struct CLodgingRecord {
    QString m_strText; // multi-line, at most 2000

    static const CInfoLayout& Layout();
    void FromText(const QString& memo);
    QString ToText() const;
    void Load(CReunionInfoTable& table);
    int Save(CReunionInfoTable& table) const;
};
