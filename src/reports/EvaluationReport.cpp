/*
 * Supplies the questions of the evaluation form as a list of items and leaves their layout and
 * printing to the base class. The order in Content is the order of the list.
 */
#include "reports/EvaluationReport.h"

// The base class takes the settings section and the form's title; nothing else is set up here.
CEvaluationReport::CEvaluationReport()
    : CPaperFormReport(kSection, "Kinfold Evaluation Form")
{
}

FORMITEMS CEvaluationReport::Content() const
{
    using namespace formitems;
    // Join takes a list of lists, so even a single item stands in its own braces, and AddressBlock
    // and Blanks, which are lists already, stand between the groups. A new question goes inside a
    // group. The underscores to tick and the five spaces that indent a follow-up question are part
    // of the text itself, so they must be typed out in each item.
    return Join({
        { Heading("Entering your name is optional if required to express your true feelings") },
        AddressBlock(),
        {
            SectionHeading("General feelings about this year's reunion"),
            Line("Did you enjoy the reunion this year?  ____ Yes  ____No"),
            FillIn("     Why or why not?"),
            Line("If you have children, did they enjoy the reunion?  ____ Yes  ____No"),
            FillIn("     Why or why not?"),
            Line("How was the reunion length?  ____Too long  ____Too short  ____Just right"),
            Line("How was the number of activities?  ____Too many  ____Too few  ____Just right"),
            FillIn("What was your favorite activity?"),
            FillIn("What was your least favorite activity?"),
            Line("Did you like the food?  ____Yes  ____No  ____Some of it  ____Most of it"),
            FillIn("     Which food would you have again?"),
            FillIn("     Which food would you *not* have again?"),
            FillIn("What one thing should we definitely do again next year?"),
        },
        Blanks(2),
        { FillIn("If you could change one thing about the reunion, what would it be?") },
        Blanks(2),
        {
            SectionHeading("Do you have any suggestions for future reunions?"),
            Line("How long should the reunion be?  ____One day  ____Weekend  ____Long weekend  ____Longer"),
            FillIn("Location ideas"),
            FillIn("Best time of year"),
            FillIn("Food ideas"),
            FillIn("Activity ideas"),
            FillIn("Any additional ideas"),
        },
        Blanks(3),
        {
            SectionHeading("The Bottom Line"),
            Line("Should we hold another family reunion?  ____Yes  ____No"),
            Line("How soon?  ____Next year  ____In 2 years  ____Longer"),
            Line("Do you plan on coming to our next family reunion?  ____Yes  ____No"),
        },
    });
}
