#pragma once
// The seven list models.  Each is CListTemp with its own description and
// the getters and accessors its list and report read.  The windows' models
// of the income, schedule, shopping and expense lists have the fixed table
// name KLD_TEMP; the others take theirs from the caller (KLDTEMP1 for a
// window, KLDTEMP2 for a report).

#include "records/CListTemp.h"

inline constexpr char kWindowTempName[] = "KLDTEMP1";
inline constexpr char kReportTempName[] = "KLDTEMP2";
inline constexpr char kFixedTempName[] = "KLD_TEMP";

class CAssignmentTemp : public CListTemp {
public:
    CAssignmentTemp();
    using CListTemp::Create;
    QString GetName() const { return Text(m_Name); }
    QString GetTitle() const { return Text(m_Title); }
    QString GetStartDate() const { return Text(m_StartDate); }
    QString GetDoneDate() const { return Text(m_DoneDate); }
    Field4& m_Name;
    Field4& m_Title;
    Field4& m_StartDate;
    Field4& m_DoneDate;
};

class CBudgetTemp : public CListTemp {
public:
    CBudgetTemp();
    using CListTemp::Create;
    QString GetDesc() const { return Text(m_Desc); }
    Field4& m_Id;
    Field4& m_Desc;
    Field4& m_Amount;
};

class CCommitteeTemp : public CListTemp {
public:
    CCommitteeTemp();
    using CListTemp::Create;
    QString GetName() const { return Text(m_Name); }
    QString GetTitle() const { return Text(m_Title); }
    Field4& m_Name;
    Field4& m_Title;
};

class CIncomeTemp : public CListTemp {
public:
    CIncomeTemp();
    bool Create() { return CListTemp::Create(QString::fromLatin1(kFixedTempName)); }
    QString GetDesc() const { return Text(m_Desc); }
    QString GetName() const { return Text(m_Name); }
    Field4& m_Desc;
    Field4& m_Amount;
    Field4& m_Date;
    Field4& m_Name;
};

class CScheduleTemp : public CListTemp {
public:
    CScheduleTemp();
    bool Create() { return CListTemp::Create(QString::fromLatin1(kFixedTempName)); }
    QString GetName() const { return Text(m_Name); }
    QString GetStartDate() const { return Text(m_StartDate); }
    QString GetStartTime() const { return Text(m_StartTime); }
    Field4& m_Name;
    Field4& m_StartDate;
    Field4& m_StartTime;
    Field4& m_Type;
};

class CShoppingTemp : public CListTemp {
public:
    CShoppingTemp();
    bool Create() { return CListTemp::Create(QString::fromLatin1(kFixedTempName)); }
    QString GetDesc() const { return Text(m_Desc); }
    Field4& m_Desc;
    Field4& m_Quantity;
    Field4& m_Amount;
};

class CExpenseTemp : public CListTemp {
public:
    CExpenseTemp();
    bool Create() { return CListTemp::Create(QString::fromLatin1(kFixedTempName)); }
    QString GetDesc() const { return Text(m_Desc); }
    Field4& m_Desc;
    Field4& m_Amount;
    Field4& m_Date;
};
