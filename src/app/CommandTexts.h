#pragma once

#include <QString>

// The status-bar prompt and tooltip of a command ("prompt\ntooltip" in the
// string table); empty texts when the command has none.
struct COMMANDTEXT {
    QString prompt;
    QString tooltip;
};

COMMANDTEXT CommandText(int nId);
