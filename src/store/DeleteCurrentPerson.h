#pragma once

// With g_PersonTable open and on a person: opens g_TaskTable, marks deleted
// every task whose OWNER_ID is that person (assignments and committee
// memberships alike), closes it, then marks the person deleted.
// r4success, or the engine's error (the person is then left as it was).
int DeleteCurrentPerson();
