#pragma once

#include <QString>

class QWidget;

// The web page command: runs the wizard with the reunion's title proposed
// and, when it ends with Finish, generates the page.  productPageUrl is the
// address the page's footer links to.
void RunWebsiteCommand(QWidget* parent, const QString& productPageUrl);
