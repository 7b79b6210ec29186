/*
 * Proposes the open reunion's title to the wizard and, once that is accepted, passes its settings
 * to a generator made for this one run.
 */
#include "web/WebsiteCommand.h"

#include "records/CContactsRecord.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "web/CCreateWeb2.h"
#include "web/CCreateWebsite.h"
#include "web/CWebPageDialogsUi.h"
#include "web/CWebPageGenerator.h"

#include <QDialog>

void RunWebsiteCommand(QWidget* parent, const QString& productPageUrl)
{
    CCreateWebsite wizard(parent);
    {
        // The inner scope ends the table's use before the wizard waits for the user.
        CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
        CContactsRecord contacts;
        if (info)
            contacts.Load(g_ReunionInfoTable);
        wizard.m_pPage2->m_strTitle = contacts.m_strTitle.left(CCreateWeb2::kTitleMax);
    }
    if (wizard.DoModal() != QDialog::Accepted)
        return;
    CWebPageDialogsUi ui(parent);
    CWebPageGenerator generator(ui, productPageUrl);
    // The cast assigns the settings base alone.
    static_cast<WEBPAGESETTINGS&>(generator) = wizard.Settings();
    generator.Generate();
}
