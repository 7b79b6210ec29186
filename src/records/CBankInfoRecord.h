#pragma once
// The BANKINFO record: the reunion's bank account.

#include <QString>

class CInfoLayout;
class CReunionInfoTable;

struct CBankInfoRecord {
    QString m_strBank; // at most 100
    QString m_strAddress; // multi-line, at most 500
    QString m_strContact; // at most 100
    QString m_strPhone; // at most 50
    QString m_strAccount; // at most 50

    static const CInfoLayout& Layout();
    void FromText(const QString& memo);
    QString ToText() const;
    void Load(CReunionInfoTable& table);
    int Save(CReunionInfoTable& table) const;
};
