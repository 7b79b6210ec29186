/*
 * One-letter strings and small integers that tell kinds of records apart. A letter has meaning
 * only together with its field: "A" is an assignment in one and an activity in another, "C" a
 * committee or a completed status.
 */
#pragma once
// Codes stored in the reunion tables.

// M.RECTYPE
inline constexpr char RECTYPE_BUDGET[] = "B";
inline constexpr char RECTYPE_EXPENSE[] = "T";
inline constexpr char RECTYPE_INCOME[] = "I";
inline constexpr char RECTYPE_SHOPPING[] = "S";
// T.ASSIGNTYPE
inline constexpr char ASSIGNTYPE_ASSIGNMENT[] = "A";
inline constexpr char ASSIGNTYPE_COMMITTEE[] = "C";
// T.STATUS
inline constexpr char STATUS_OPEN[] = "O";
inline constexpr char STATUS_COMPLETED[] = "C";
// T.OWNER_TYPE
inline constexpr char OWNER_TYPE_PERSON[] = "P";
// A.TYPE
inline constexpr char SCHED_ACTIVITY[] = "A";
inline constexpr char SCHED_MEAL[] = "M";
// P.MEMBER
inline constexpr int MEMBER_NONE = 0;
inline constexpr int MEMBER_FATHER = 1;
inline constexpr int MEMBER_MOTHER = 2;
inline constexpr int MEMBER_CHILD = 3;
