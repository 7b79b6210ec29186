#pragma once
// What the blank paper forms share (the survey, the evaluation form and
// the sign-in sheet): no records are read, the section holds only the
// output target and the report font, and the body is a fixed sequence of
// headings, questions and fill-in lines printed in that font on as many
// pages as it takes.

#include "reports/Report.h"

#include <QString>

#include <initializer_list>
#include <vector>

// One item of a form's body.
struct FORMITEM {
    enum class Kind {
        Heading, // slot 0, the text, a line break, back to slot 1
        Section, // slot 0, an empty line, the text, a line break, slot 1
        Line, // the text and a line break ("____" blanks stay as typed)
        FillIn, // the label and a line to write on
    };
    Kind kind = Kind::Line;
    QString text;
    // Fill-ins: the width is the text width divided by this.
    int divisor = 1;
    // Fill-ins: false leaves the line open for the next item, which
    // begins where this one's width ends.
    bool newline = true;
};
using FORMITEMS = std::vector<FORMITEM>;

namespace formitems {

FORMITEM Heading(const char* text);
FORMITEM SectionHeading(const char* text);
FORMITEM Line(const char* text);
// A fill-in over the width divided by divisor.
FORMITEM FillIn(const char* label, int divisor = 1, bool newline = true);
// Fill-ins "1." to "n." over the whole width.
FORMITEMS Numbered(int count);
// Fill-ins without label over the whole width.
FORMITEMS Blanks(int count);
// The name, address, phone and web site lines all three forms begin with.
FORMITEMS AddressBlock();
// The items of the lists, one after the other.
FORMITEMS Join(std::initializer_list<FORMITEMS> parts);

} // namespace formitems

// The settings of a form's section: PrintTo and the font keys only.
class CFormSettings : public CSettingsOf<CFormSettings> {
public:
    using CSettingsOf::CSettingsOf;

protected:
    void Keys(CSettingsKeys& keys) override;
};

class CPaperFormReport : public CReportWith<CFormSettings> {
public:
    static constexpr int kPointSize = 12;

    bool Build(CPrintDoc* pDoc) override;

    // The body of the form, in order.
    virtual FORMITEMS Content() const = 0;

protected:
    CPaperFormReport(const char* section, const char* title);

    CFormSettings DefaultSettings() const override;

private:
    void PrintItem(const FORMITEM& item);
    void PrintFillIn(const FORMITEM& item);
};
