/*
 * Describes the sign-in sheet as a fixed list of form items, the same for every guest, since
 * Content reads no table and no setting.
 */
#include "reports/RegistrationReport.h"

CRegistrationReport::CRegistrationReport()
    : CPaperFormReport(kSection, "Sign-in Sheet")
{
}

FORMITEMS CRegistrationReport::Content() const
{
    using namespace formitems;
    // Join is given lists, so single items stand in braces of their own, while AddressBlock,
    // Numbered and Blanks are passed as they come. A new question belongs inside one of the braced
    // groups.
    return Join({
        { Heading("Please help us keep our records up to date.") },
        AddressBlock(),
        {
            FillIn("Anniversary:"),
            SectionHeading("Family member names and birthdates (use back if needed)"),
        },
        Numbered(8),
        {
            SectionHeading("Additional information"),
            Line("Would you be willing to help plan a future reunion?  ____ Yes  ____No  ____Depends"),
            Line("Would you be interested in a family directory?  ____ Yes  ____No  ____Depends"),
            Line("Would you be interested in a family cookbook?  ____ Yes  ____No  ____Depends"),
            Line("Would you be interested in a family newsletter?  ____ Yes  ____No  ____Depends"),
            FillIn("Any additional comments"),
        },
        Blanks(3),
        { SectionHeading("Do you have names and addresses of families we might be missing?") },
        Numbered(4),
    });
}
