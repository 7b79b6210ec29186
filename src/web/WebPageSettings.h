#pragma once
// The web page wizard's answers, as the generator takes them.

#include "util/Colorref.h"

#include <QString>

struct WEBPAGESETTINGS {
    QString ProjectName;
    int IncludeSchedule = 0;
    int IncludeLocation = 0;
    int IncludeLodging = 0;
    int IncludeAddress = 0;
    int IncludePhone = 0;
    int IncludeEmail = 0;
    QString Title;
    QString Introduction;
    QString Extension; // ".htm" or ".html"
    COLORREF TextColor = 0;
    COLORREF BackColor = 0;
    COLORREF HeadingColor = 0;
    int UseBackImage = 0;
    QString BackImagePath;
    QString FamilyPicturePath;
};

// Why a project name cannot name the project folder; the empty text when it
// can.  The folder is made as one folder inside the reunion's folder, so a
// name holding "/" or naming "." or ".." is refused.
QString ProjectNameProblem(const QString& name);

// The names the program makes from the project name, lower case: the project
// folder inside the reunion's folder (the reunion's folder as it is, ending
// with "/") and the home page (the name with its extension replaced by the
// chosen one, given with or without its dot).
QString ProjectFolderPath(const QString& reunionDir, const QString& projectName);
QString HomePageName(const QString& projectName, const QString& extension);
