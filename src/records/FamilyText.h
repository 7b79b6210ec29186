#pragma once
// The texts that show a family or a person of the address book: the address
// pane of the address book and the previews of the pickers and selection
// lists.  Each reads the current record of an open table.  Lines end with
// CR LF as stored texts do.

#include <QString>

class CFamilyTable;
class CPersonTable;
struct FAMILYADDRESS;

// The city, then the state after ", " and the postal code after " ", each
// separator only when something precedes it.
QString CityLine(const FAMILYADDRESS& address);

// The address book's address pane: "Given Surname" and each non-empty
// address value on its own line, phone, e-mail and web site with their
// labels; every line ends with CR LF.
QString FamilyAddressPane(const CFamilyTable& family);

// A picker's preview of a family: "Given Surname", then each non-empty
// address value after CR LF, without labels and without a final line break.
QString FamilyPreview(const CFamilyTable& family);

// A picker's preview of a person: "Given Surname", the first character of
// the sex code and the birthday in words.
QString PersonPreview(const CPersonTable& person);

// The key of the NAME tags of F and P for a name typed as the lists show it,
// "Surname, Given": the blanks around the comma are dropped, as the key
// joins the surname and the given names with a bare comma ("MüLLER, L"
// seeks "MüLLER,L").
QString NameSearchKey(const QString& typed);

// The given names of every member of the family (table P, which must be
// open, is positioned by the walk), each followed by CR LF, in the order of
// the FAMILY_ID tag.  The tag selected before is selected again.
QString FamilyMembersPane(CPersonTable& person, long familyId);
