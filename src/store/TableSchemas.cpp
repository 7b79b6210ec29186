/*
 * Holds the layout of the six tables as constant lists and looks them up by table letter.
 * TableFields and TableTags both go through SchemaOf, which pairs each letter with its two lists,
 * and return references to them, so nothing is copied and callers must not expect a list of their
 * own. The lists are filled during static initialization, so static initializers in other files
 * must not rely on them.
 */
#include "store/TableSchemas.h"

namespace {

constexpr char kNotDeleted[] = ".NOT. DELETED()";
// Surname, comma, given name, then the record number padded to 10: Smith, Ann in record 7 gives
// "SMITH,ANN" followed by nine blanks and "7". The number keeps namesakes apart and in record
// order.
constexpr char kNameKey[] = "UPPER(TRIM(SURNAME))+','+UPPER(TRIM(GIVEN))+STR(RECNO(),10,0)";

TAG4INFO Tag(const char* name, const char* expression)
{
    // The filter keeps records marked as deleted out of the index, so a walk along a tag does not
    // meet them.
    return TAG4INFO { name, expression, kNotDeleted, 0, 0 };
}

// Returned for an unknown letter; they have to be static because the lookups return references.
const std::vector<FIELD4INFO> kNoFields;
const std::vector<TAG4INFO> kNoTags;

// Each entry gives name, type letter, width and decimals. A memo field (M) takes 10 bytes in the
// record, which refer to text kept in the FPT file.
const std::vector<FIELD4INFO> kFieldsR = {
    { "NAME", 'C', 10, 0 },
    { "NOTE", 'M', 10, 0 },
};
const std::vector<FIELD4INFO> kFieldsP = {
    { "PERSON_ID", 'N', 10, 0 },
    { "FAMILY_ID", 'N', 10, 0 },
    { "SURNAME", 'C', 40, 0 },
    { "GIVEN", 'C', 65, 0 },
    { "SEX", 'C', 1, 0 },
    { "MEMBER", 'N', 1, 0 },
    { "BIRTHDAY", 'D', 8, 0 },
    { "EMAIL", 'C', 50, 0 },
    { "NOTE", 'M', 10, 0 },
};
const std::vector<FIELD4INFO> kFieldsF = {
    { "FAMILY_ID", 'N', 10, 0 },
    { "SURNAME", 'C', 40, 0 },
    { "GIVEN", 'C', 65, 0 },
    { "ADDRESS1", 'C', 40, 0 },
    { "ADDRESS2", 'C', 40, 0 },
    { "CITY", 'C', 40, 0 },
    { "STATE", 'C', 20, 0 },
    { "POST_CODE", 'C', 20, 0 },
    { "COUNTRY", 'C', 25, 0 },
    { "PHONE", 'C', 30, 0 },
    { "INVITED", 'L', 1, 0 },
    { "RSVP", 'C', 1, 0 },
    { "EMAIL", 'C', 50, 0 },
    { "WEBSITE", 'C', 100, 0 },
    { "NOTE", 'M', 10, 0 },
};
const std::vector<FIELD4INFO> kFieldsA = {
    { "ID", 'N', 10, 0 },
    { "TYPE", 'C', 1, 0 },
    { "NAME", 'C', 80, 0 },
    { "START_DATE", 'D', 8, 0 },
    { "END_DATE", 'D', 8, 0 },
    { "START_TIME", 'C', 4, 0 },
    { "END_TIME", 'C', 4, 0 },
    { "NOTE", 'M', 10, 0 },
};
const std::vector<FIELD4INFO> kFieldsM = {
    { "ID", 'N', 10, 1 },
    { "RECTYPE", 'C', 1, 0 },
    { "CHECKNUM", 'C', 10, 0 },
    { "DATE", 'D', 8, 0 },
    { "DESCRIPT", 'C', 40, 0 },
    { "AMOUNT", 'N', 9, 0 },
    { "PAID", 'C', 1, 0 },
    { "CATEGORY", 'N', 10, 0 },
    { "NOTE", 'M', 10, 0 },
};
const std::vector<FIELD4INFO> kFieldsT = {
    { "ID", 'N', 10, 0 },
    { "ASSIGNTYPE", 'C', 1, 0 },
    { "DESCRIPT", 'C', 50, 0 },
    { "PRIORITY", 'N', 1, 0 },
    { "STATUS", 'C', 1, 0 },
    { "OWNER_TYPE", 'C', 1, 0 },
    { "OWNER_ID", 'N', 10, 0 },
    { "ASSIGNDATE", 'D', 8, 0 },
    { "COMP_DATE", 'D', 8, 0 },
    { "NOTE", 'M', 10, 0 },
};

const std::vector<TAG4INFO> kTagsR = { Tag("NAME", "UPPER(NAME)") };
// The FAMILY_ID tag gathers a family, then orders it by MEMBER and birthday. Family 12, member 1,
// born 2 March 1950 gives "12" padded to 10, " 1" and "19500302"; the fixed widths make text order
// match number order.
const std::vector<TAG4INFO> kTagsP = {
    Tag("PERSON_ID", "PERSON_ID"),
    Tag("FAMILY_ID", "STR(FAMILY_ID,10,0)+STR(MEMBER,2,0)+DTOS(BIRTHDAY)"),
    Tag("NAME", kNameKey),
};
const std::vector<TAG4INFO> kTagsF = { Tag("FAMILY_ID", "FAMILY_ID"), Tag("NAME", kNameKey) };
// DTOS writes the year first, so the TIME tag sorts by date as plain text; its key is 8+4+8+4 = 24
// characters.
const std::vector<TAG4INFO> kTagsA = {
    Tag("ID", "ID"),
    Tag("NAME", "UPPER(TRIM(NAME))"),
    Tag("TIME", "DTOS(START_DATE)+START_TIME+DTOS(END_DATE)+END_TIME"),
};
// RECTYPE leads the DATE and CATEGORY keys, so records of one type stand together and can be
// walked as a block.
const std::vector<TAG4INFO> kTagsM = {
    Tag("ID", "ID"),
    Tag("DATE", "RECTYPE+DTOS(DATE)+CHECKNUM"),
    Tag("CATEGORY", "RECTYPE+STR(CATEGORY,10,0)"),
};
const std::vector<TAG4INFO> kTagsT = { Tag("ID", "ID"), Tag("ASSIGNTYPE", "ASSIGNTYPE") };

// Each table's fields and tags under its letter.
struct Schema {
    char letter;
    // References to the lists above, which live as long as the program.
    const std::vector<FIELD4INFO>& fields;
    const std::vector<TAG4INFO>& tags;
};

const Schema* SchemaOf(char letter)
{
    static const Schema kSchemas[] = {
        { 'R', kFieldsR, kTagsR },
        { 'P', kFieldsP, kTagsP },
        { 'F', kFieldsF, kTagsF },
        { 'A', kFieldsA, kTagsA },
        { 'M', kFieldsM, kTagsM },
        { 'T', kFieldsT, kTagsT },
    };
    for (const Schema& schema : kSchemas)
        if (schema.letter == letter)
            return &schema;
    // Both callers turn null into an empty list, so an unknown letter is not reported as an error.
    return nullptr;
}

} // namespace

const std::vector<FIELD4INFO>& TableFields(char letter)
{
    const Schema* schema = SchemaOf(letter);
    return schema ? schema->fields : kNoFields;
}

const std::vector<TAG4INFO>& TableTags(char letter)
{
    const Schema* schema = SchemaOf(letter);
    return schema ? schema->tags : kNoTags;
}
