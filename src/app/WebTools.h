#pragma once

// Registers the web page wizard under its checklist step and Internet menu
// command.  Called once at start-up.
void RegisterWebTools();
