#pragma once
// The reunion's basic information as the letters, the mailer and the
// certificate print it.

#include "records/CContactsRecord.h"

// The contacts record of the open reunion file; empty when the reunion
// information table does not open.
CContactsRecord ReadReunionContacts();
