/*
 * Joins the two pages into one wizard and gathers their answers into a single settings value.
 * Settings reads the pages' members, not their controls, so it gives what each page last stored,
 * which validatePage brings up to date on Next and Finish.
 */
#include "web/CCreateWebsite.h"

#include "controls/ModalRun.h"
#include "web/CCreateWeb1.h"
#include "web/CCreateWeb2.h"

CCreateWebsite::CCreateWebsite(QWidget* parent)
    : QWizard(parent)
{
    setWindowTitle(QStringLiteral("Wizard"));
    setWindowModality(Qt::WindowModal);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    m_pPage1 = new CCreateWeb1(this);
    m_pPage2 = new CCreateWeb2(this);
    addPage(m_pPage1);
    addPage(m_pPage2);
    // F1 opens the help topic of the page shown.
    const auto showHelpTopic = [this] {
        setProperty("kfHelpTopic", currentPage() == m_pPage2 ? kPage2HelpTopic : kPage1HelpTopic);
    };
    // No page is current before the wizard starts, so this first call sets the first page's topic;
    // currentIdChanged keeps it in step afterwards.
    showHelpTopic();
    connect(this, &QWizard::currentIdChanged, this, showHelpTopic);
}

CCreateWebsite::~CCreateWebsite() = default;

int CCreateWebsite::DoModal()
{
    return RunModal(*this);
}

WEBPAGESETTINGS CCreateWebsite::Settings() const
{
    WEBPAGESETTINGS s;
    s.ProjectName = m_pPage1->m_strProjectName;
    s.IncludeSchedule = m_pPage2->m_bSchedule;
    s.IncludeLocation = m_pPage2->m_bLocation;
    s.IncludeLodging = m_pPage2->m_bLodging;
    s.IncludeAddress = m_pPage2->m_bAddress;
    s.IncludePhone = m_pPage2->m_bPhone;
    s.IncludeEmail = m_pPage2->m_bEmail;
    s.Title = m_pPage2->m_strTitle;
    s.Introduction = m_pPage2->m_strIntroduction;
    // The page stores the extension as an index, while the settings carry its text with the
    // leading dot.
    s.Extension = m_pPage1->m_nExtension == 1 ? QStringLiteral(".html") : QStringLiteral(".htm");
    s.TextColor = m_pPage1->m_clrText;
    s.BackColor = m_pPage1->m_clrBack;
    s.HeadingColor = m_pPage1->m_clrHeading;
    s.UseBackImage = m_pPage1->m_bUseBackImage;
    s.BackImagePath = m_pPage1->m_strBackImage;
    s.FamilyPicturePath = m_pPage2->m_strPicture;
    return s;
}
