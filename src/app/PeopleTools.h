#pragma once

// Registers the address book and the reunion information dialogs with the
// checklist's tool registry (called once at start-up).
void RegisterPeopleTools();
