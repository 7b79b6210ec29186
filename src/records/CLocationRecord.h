#pragma once
// The LOCATION record: where the reunion is held and its reservation.

#include <QString>

class CInfoLayout;
class CReunionInfoTable;

struct CLocationRecord {
    QString m_strWhere; // at most 100
    QString m_strDirections; // multi-line, at most 2000
    QString m_strMap; // path of a map picture, at most 300
    QString m_strAddress; // multi-line, at most 500
    QString m_strContact; // at most 70
    QString m_strPhone; // at most 50
    QString m_strFax; // at most 50
    bool m_bReserved = false; // stored as "T" or "F"

    static const CInfoLayout& Layout();
    void FromText(const QString& memo);
    QString ToText() const;
    void Load(CReunionInfoTable& table);
    int Save(CReunionInfoTable& table) const;
};
