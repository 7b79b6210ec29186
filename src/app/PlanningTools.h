#pragma once

// Registers the planning list windows (committee, assignments, schedule,
// budget, expense log, income list, shopping list) behind their checklist
// commands.  Called once at start-up.
void RegisterPlanningTools();
