/*
 * Describes the survey as a list of form items, which the paper-form base class takes under the
 * section "Survey" with the title "Kinfold Survey". Nothing is drawn or measured here. The form
 * holds no stored family data, only printed questions and room for handwritten answers, so
 * changing the survey means changing this list.
 */
#include "reports/SurveyReport.h"

CSurveyReport::CSurveyReport()
    : CPaperFormReport(kSection, "Kinfold Survey")
{
}

FORMITEMS CSurveyReport::Content() const
{
    using namespace formitems;
    // Join takes lists, so single items stand in braces to match what AddressBlock, Numbered and
    // Blanks return. The groups follow each other as listed, so moving one moves its questions on
    // the paper.
    return Join({
        { Heading("Please help us keep our records up to date.") },
        AddressBlock(),
        { SectionHeading("Family member names and birthdates (use back if needed)") },
        Numbered(8),
        {
            SectionHeading("What would you like to see in a family reunion?"),
            Line("We are considering holding a family reunion, and would like your input."),
            Line("Would you and your family attend a family reunion?  ____Yes  ____No  ____Don't know"),
            Line("How long should the reunion be?  ____1 day  ____Weekend  ____Long weekend  ____Longer"),
            Line("How often?  ____Every year  ____Every other year  ____Just once  ____Other"),
            Line("What meal options would you prefer? ____Potluck  ____Catered  ____Buffet  ____Other"),
            Line("Would you be willing to help with the reunion planning? ____Yes  ____No  ____Depends"),
            Line("In what area(s)? ____Planning  ____Food  ____Activities ____Setup  ____Other"),
            SectionHeading("Do you have any ideas for our reunion? (use back if needed)"),
            FillIn("Location ideas"),
            FillIn("Best time of year"),
            FillIn("Food ideas"),
            FillIn("Activity ideas"),
            FillIn("Any additional ideas"),
        },
        Blanks(2),
        {
            SectionHeading("Financial Considerations"),
            Line("What would be a reasonable cost per family? ____________"),
            FillIn("Do you have any good fund raising ideas?"),
        },
        Blanks(1),
        { SectionHeading("Do you have names and addresses of families we might be missing?") },
        Numbered(4),
    });
}
