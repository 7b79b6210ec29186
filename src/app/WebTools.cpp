#include "app/WebTools.h"

#include "app/CommandIds.h"
#include "app/ToolRegistry.h"
#include "app/WebService.h"
#include "web/WebsiteCommand.h"

void RegisterWebTools()
{
    // The page's footer links to the product page of the maker's service.
    CToolRegistry::Register(cmd::ID_WEBSITE, [](CToolContext& context) {
        RunWebsiteCommand(context.ParentWindow(), webservice::PageUrl(QStringLiteral("/kinfold")));
    });
}
