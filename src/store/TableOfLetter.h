#pragma once
// The one place that turns a table letter of the reunion file into its
// global table object, for code that does the same to each table in turn.

#include "store/CActivityTable.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTaskTable.h"

#include <utility>

// Calls visit with the table object of letter (R, P, F, A, M or T) and
// gives what it returns; unknown for any other letter.
template <class Result, class Visit> Result WithTableOf(char letter, Visit&& visit, Result unknown)
{
    switch (letter) {
    case 'R':
        return std::forward<Visit>(visit)(g_ReunionInfoTable);
    case 'P':
        return std::forward<Visit>(visit)(g_PersonTable);
    case 'F':
        return std::forward<Visit>(visit)(g_FamilyTable);
    case 'A':
        return std::forward<Visit>(visit)(g_ActivityTable);
    case 'M':
        return std::forward<Visit>(visit)(g_MoneyTable);
    case 'T':
        return std::forward<Visit>(visit)(g_TaskTable);
    default:
        return unknown;
    }
}
