#pragma once
// The CONTACTS record: the basic reunion information (title, logo, return
// address and the reunion's own contact data).

#include <QString>

class CInfoLayout;
class CReunionInfoTable;

struct CContactsRecord {
    QString m_strTitle; // at most 100
    QString m_strLogo; // path of a picture, at most 300
    QString m_strReturnAddress; // multi-line, at most 500
    QString m_strWebSite; // at most 200
    QString m_strPhone; // at most 50
    QString m_strFax; // at most 50
    QString m_strEmail; // at most 200

    static const CInfoLayout& Layout();
    void FromText(const QString& memo);
    QString ToText() const;
    void Load(CReunionInfoTable& table);
    int Save(CReunionInfoTable& table) const;
};
