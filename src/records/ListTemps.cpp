/*
 * Describes seven list tables as constant specs and builds one model class on each. A spec names
 * the columns with their type, width and source field, then the index tags with their key
 * expressions, and picks one of those tags by name. Each constructor hands its spec to CListTemp
 * and then binds its Field4 references by column name. A name passed to FieldNamed must therefore
 * stay the same as a column name in the spec.
 */
#include "records/ListTemps.h"

namespace {

using F = ListFill;

// Names and descriptions are ordered without regard to case or accents: their
// tags use the engine's folded key, which only these private tables carry
// (the reunion tables keep UPPER keys that other engines read).
const ListTempSpec kAssignmentSpec {
    { { "NAME", 'C', kNameLastFirstLen, F::OwnerName }, { "TITLE", 'C', 80, F::Copy, "DESCRIPT" },
        { "STARTDATE", 'D', 8, F::Copy, "ASSIGNDATE" }, { "DONEDATE", 'D', 8, F::Copy, "COMP_DATE" } },
    { { "NAME", "FOLD(NAME)" } },
    "NAME",
    ListSourceKind::Tasks,
    "A",
    "ASSIGNTYPE",
};

const ListTempSpec kBudgetSpec {
    { { "ID", 'N', 10, F::Copy, "ID" }, { "DESC", 'C', 40, F::Copy, "DESCRIPT" },
        { "AMOUNT", 'N', 9, F::Copy, "AMOUNT" } },
    { { "DESC", "FOLD(DESC)" }, { "ID", "ID" } },
    "DESC",
    ListSourceKind::Money,
    "B",
    "DATE",
};

// Draws on the same kind of source as kAssignmentSpec, but with the code "C" instead of "A" and
// without the two dates.
const ListTempSpec kCommitteeSpec {
    { { "NAME", 'C', kNameLastFirstLen, F::OwnerName }, { "TITLE", 'C', 80, F::Copy, "DESCRIPT" } },
    { { "NAME", "FOLD(NAME)" } },
    "NAME",
    ListSourceKind::Tasks,
    "C",
    "ASSIGNTYPE",
};

// DTOS turns a date into yyyymmdd text, so text order is date order: 20240109 sorts before
// 20240110.
const ListTempSpec kIncomeSpec {
    { { "DATE", 'D', 8, F::Copy, "DATE" }, { "DESC", 'C', 40, F::Copy, "DESCRIPT" },
        { "NAME", 'C', kNameLastFirstLen, F::PayerName }, { "AMOUNT", 'N', 9, F::Copy, "AMOUNT" } },
    { { "DATE", "DTOS(DATE)" } },
    "DATE",
    ListSourceKind::Money,
    "I",
    "DATE",
};

// The START_DATE tag joins the date and the time into one key, so activities of one day follow
// each other by time: 202407050930 comes before 202407051400. A blank time sorts ahead of the
// timed activities of its day.
const ListTempSpec kScheduleSpec {
    { { "TYPE", 'C', 1, F::Copy, "TYPE" }, { "NAME", 'C', 80, F::Copy, "NAME" },
        { "START_DATE", 'D', 8, F::Copy, "START_DATE" }, { "START_TIME", 'C', 4, F::Copy, "START_TIME" } },
    { { "NAME", "FOLD(NAME)" }, { "START_DATE", "DTOS(START_DATE)+START_TIME" } },
    "START_DATE",
    ListSourceKind::Activities,
    nullptr,
    "ID",
};

// QUANTITY is filled from the source field CATEGORY, not from a field of its own name.
const ListTempSpec kShoppingSpec {
    { { "DESC", 'C', 40, F::Copy, "DESCRIPT" }, { "QUANTITY", 'N', 10, F::Copy, "CATEGORY" },
        { "AMOUNT", 'N', 9, F::Copy, "AMOUNT" } },
    { { "DESC", "FOLD(DESC)" } },
    "DESC",
    ListSourceKind::Money,
    "S",
    "DATE",
};

const ListTempSpec kExpenseSpec {
    { { "DATE", 'D', 8, F::Copy, "DATE" }, { "DESC", 'C', 40, F::Copy, "DESCRIPT" },
        { "AMOUNT", 'N', 9, F::Copy, "AMOUNT" } },
    { { "DATE", "DTOS(DATE)" } },
    "DATE",
    ListSourceKind::Money,
    "T",
    "DATE",
};

} // namespace

// The base comes first because FieldNamed looks up the fields that the base sets up from the spec.
CAssignmentTemp::CAssignmentTemp()
    : CListTemp(kAssignmentSpec)
    , m_Name(FieldNamed("NAME"))
    , m_Title(FieldNamed("TITLE"))
    , m_StartDate(FieldNamed("STARTDATE"))
    , m_DoneDate(FieldNamed("DONEDATE"))
{
}

CBudgetTemp::CBudgetTemp()
    : CListTemp(kBudgetSpec)
    , m_Id(FieldNamed("ID"))
    , m_Desc(FieldNamed("DESC"))
    , m_Amount(FieldNamed("AMOUNT"))
{
}

CCommitteeTemp::CCommitteeTemp()
    : CListTemp(kCommitteeSpec)
    , m_Name(FieldNamed("NAME"))
    , m_Title(FieldNamed("TITLE"))
{
}

// Binding by name lets the members stand in another order than the columns, where DATE is first.
CIncomeTemp::CIncomeTemp()
    : CListTemp(kIncomeSpec)
    , m_Desc(FieldNamed("DESC"))
    , m_Amount(FieldNamed("AMOUNT"))
    , m_Date(FieldNamed("DATE"))
    , m_Name(FieldNamed("NAME"))
{
}

CScheduleTemp::CScheduleTemp()
    : CListTemp(kScheduleSpec)
    , m_Name(FieldNamed("NAME"))
    , m_StartDate(FieldNamed("START_DATE"))
    , m_StartTime(FieldNamed("START_TIME"))
    , m_Type(FieldNamed("TYPE"))
{
}

CShoppingTemp::CShoppingTemp()
    : CListTemp(kShoppingSpec)
    , m_Desc(FieldNamed("DESC"))
    , m_Quantity(FieldNamed("QUANTITY"))
    , m_Amount(FieldNamed("AMOUNT"))
{
}

CExpenseTemp::CExpenseTemp()
    : CListTemp(kExpenseSpec)
    , m_Desc(FieldNamed("DESC"))
    , m_Amount(FieldNamed("AMOUNT"))
    , m_Date(FieldNamed("DATE"))
{
}
