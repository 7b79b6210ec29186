#pragma once
// A fresh reunion file in a private folder for each test, with headless
// message boxes and file dialogs, and helpers that write families and
// people straight into the tables.

#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

struct FamilyRow {
    const char* surname = "";
    const char* given = "";
    const char* address1 = "";
    const char* city = "";
    const char* state = "";
    const char* postCode = "";
    const char* phone = "";
    const char* email = "";
};

struct PersonRow {
    const char* given = "";
    const char* surname = "";
    const char* sex = " ";
    int member = 0;
    const char* birthday = ""; // stored form, eight digits or empty
};

class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a family (table F closed before and after); its FAMILY_ID.
    long AddFamily(const FamilyRow& row);
    // Appends a person of the family (table P closed before and after); its PERSON_ID.
    long AddPerson(long familyId, const PersonRow& row);
    // The record number of the family with that identifier (F closed), 0 if none.
    long FamilyRecNo(long familyId);
    // "Given Surname" of every live person of the family, in FAMILY_ID tag order.
    QStringList MembersOf(long familyId);
    // Every live person's FAMILY_ID by "Given": for checks of moves.
    long FamilyOfPerson(const QString& given);
    // How many live records table letter ('P', 'F', 'T', 'M') holds.
    int LiveRecords(char letter);

    kftest::TempFolder m_dir;
    QStringList m_engineErrors;
};
