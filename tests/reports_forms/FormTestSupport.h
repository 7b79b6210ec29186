#pragma once
// The three paper forms as the tests expect them, and the records of a
// built preview read back as one token per text: "slot:text", with "_W",
// "_W/2" or "_W/4" after a fill-in's label for the width its line reaches.

#include "ReportTestSupport.h"

#include "reports/EvaluationReport.h"
#include "reports/RegistrationReport.h"
#include "reports/SurveyReport.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace formtest {

// One text of a built preview, with the fill-in line drawn just before it.
struct FormText {
    int page = 0;
    int slot = -1;
    QString text;
    int x = 0;
    int y = 0;
    bool line = false;
    int lineX = 0;
    int lineY = 0;
    int lineEnd = 0;
};

// Every text of every page in order.  A fill-in line left without its
// label at the end of a page comes back as a text "<line alone>".
std::vector<FormText> ReadForm(CPrintDoc& doc);
QStringList Tokens(const std::vector<FormText>& texts, int width);
const FormText* Find(const std::vector<FormText>& texts, const QString& text);
// The tokens with the pieces of each wrapped line joined again: a piece
// without a fill-in line that, with those after it, spells the expected
// token is taken as that token.  A fill-in label wider than its field comes
// back cut at the field and without a line; it is taken as its token when
// the whole label would not fit (fits says whether it does).
QStringList JoinedTokens(const std::vector<FormText>& texts, int width, const QStringList& expected,
    const std::function<bool(const QString& token)>& labelFits);

struct FormCase {
    const char* name;
    const char* section;
    const char* title;
    std::function<std::unique_ptr<CReport>()> make;
    QStringList expected; // the tokens of the preview
};
const std::vector<FormCase>& Forms();

} // namespace formtest
