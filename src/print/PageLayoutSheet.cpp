/*
 * Shows a two-tab dialog for editing a page layout and has the result written to the settings file
 * before it is accepted. EditPageLayout passes the layout to SetLayout, which spreads it over the
 * members of the two pages, and OnInitDialog copies those into the controls. On OK the controls go
 * back into the members, TakeLayout builds a layout from them and m_commit writes it; if that
 * fails, the dialog stays open. Pages and sheet exchange values through the members, so controls
 * and members must be brought into step with ToControls and FromControls.
 */
#include "print/PageLayoutSheet.h"

#include "controls/Cp1252Validator.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "platform/windowing/WindowPlacement.h"
#include "print/ChooseFontSpec.h"
#include "print/PageLayoutValues.h"
#include "print/PrintDoc.h"
#include "print/SettingsWrite.h"
#include "print/Units.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives a control an object name made from its number, so that id 12 becomes "IDC_12" and the
// widget can be found by name.
QString IdName(int id)
{
    return QStringLiteral("IDC_%1").arg(id);
}

int Hundredths(double inches)
{
    return static_cast<int>(std::lround(inches * 100.0));
}

// The length limit and the validator work while the user types, which is why the second page needs
// no check when it is left. The validator belongs to the entry and is deleted with it.
QLineEdit* NewTextEntry(QWidget* parent, int id, int maxLen)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(IdName(id));
    edit->setMaxLength(maxLen);
    edit->setValidator(new Cp1252Validator(edit));
    return edit;
}

QLineEdit* NewNumberEntry(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(IdName(id));
    edit->setMaximumWidth(70);
    return edit;
}

} // namespace

// ---------------------------------------------------------------------------

CSpinButton::CSpinButton(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // With auto-repeat a held button keeps emitting clicked, so holding an arrow goes on stepping
    // the number.
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // Both arrows together are as tall as the entry beside them.
    const int half = std::max(8, buddy->sizeHint().height() / 2);
    // An entry 24 pixels high gets two arrows of 12. Below 16 pixels each arrow stays at 8, and
    // the pair is then taller than the entry.
    m_up->setFixedSize(18, half);
    m_down->setFixedSize(18, half);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_up);
    box->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

// Only stores the limits; a number already in the entry stays until the next step. nMin must not
// be above nMax, since std::clamp in StepBy requires ordered bounds.
void CSpinButton::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
}

void CSpinButton::StepBy(int steps)
{
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(m_buddy->text().trimmed(), &ok);
    // The number is brought into the range before the step, and text that is no number counts as
    // the minimum. With a range of 1 to 10, "25" and the down arrow give 9, and an empty entry and
    // the up arrow give 2.
    const qlonglong from = ok ? std::clamp<qlonglong>(value, m_nMin, m_nMax) : m_nMin;
    // The sum is formed in 64 bits, so a step beyond a limit near the end of int cannot overflow
    // before it is clamped.
    const qlonglong to = std::clamp<qlonglong>(from + steps, m_nMin, m_nMax);
    m_buddy->setText(QString::number(to));
}

// ---------------------------------------------------------------------------

CPageLayout1::CPageLayout1(QWidget* parent)
    : QWidget(parent)
{
    // Records the widget under its id for control() and names it if it has no name yet. It returns
    // the widget so that the call can stand inside addWidget.
    auto add = [this](int id, QWidget* w) {
        if (w->objectName().isEmpty())
            w->setObjectName(IdName(id));
        m_controls[id] = w;
        return w;
    };
    auto* margins = new QGroupBox(QStringLiteral("Margins (inches)"), this);
    auto* grid = new QGridLayout(margins);
    const struct {
        int id;
        const char* label;
        int row;
        int column;
    } kMargins[] = {
        { IDC_LEFT, "&Left", 0, 0 },
        { IDC_RIGHT, "&Right", 0, 2 },
        { IDC_TOP, "&Top", 1, 0 },
        { IDC_BOTTOM, "&Bottom", 1, 2 },
    };
    for (const auto& m : kMargins) {
        auto* edit = NewNumberEntry(margins, m.id);
        auto* label = new QLabel(QString::fromLatin1(m.label), margins);
        // The buddy makes the label's mnemonic move the focus to the entry, as a QLabel cannot
        // take input itself.
        label->setBuddy(edit);
        grid->addWidget(label, m.row, m.column);
        grid->addWidget(add(m.id, edit), m.row, m.column + 1);
    }
    auto* reverse = new QCheckBox(QStringLiteral("Reverse left and right margins on &even pages"), margins);
    grid->addWidget(add(IDC_REVERSE, reverse), 2, 0, 1, 4);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationBox = new QVBoxLayout(orientation);
    // Both radio buttons have the same parent, which is what makes Qt treat them as exclusive.
    orientationBox->addWidget(add(IDC_PORTRAIT, new QRadioButton(QStringLiteral("&Portrait"), orientation)));
    orientationBox->addWidget(
        add(IDC_LANDSCAPE, new QRadioButton(QStringLiteral("Land&scape"), orientation)));

    auto* startRow = new QHBoxLayout;
    auto* start = NewNumberEntry(this, IDC_STARTPAGE);
    auto* startLabel = new QLabel(QStringLiteral("Starting page &number"), this);
    startLabel->setBuddy(start);
    m_pSpin = new CSpinButton(start, this);
    add(IDC_STARTPAGE, start);
    add(IDC_SPIN, m_pSpin);
    startRow->addWidget(startLabel);
    startRow->addWidget(start);
    startRow->addWidget(m_pSpin);
    startRow->addStretch();

    auto* note
        = new QLabel(QStringLiteral("Any changes made to this page layout only affect this printout type "
                                    "and will remain in affect until you change them again."),
            this);
    note->setWordWrap(true);
    auto* reset = new QPushButton(QStringLiteral("Reset &defaults..."), this);
    add(IDC_RESET, reset);
    connect(reset, &QPushButton::clicked, this, &CPageLayout1::OnResetDefaults);

    auto* top = new QHBoxLayout;
    top->addWidget(margins, 2);
    top->addWidget(orientation, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(startRow);
    box->addWidget(note);
    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(reset);
    box->addLayout(resetRow);
    box->addStretch();
}

// Gives null for an id that was never registered. The callers in this class cast the result
// without a check, so the ids and widget types they use must agree with what the constructor
// registered.
QWidget* CPageLayout1::control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CPageLayout1::OnInitDialog()
{
    // The limits are set here and not in the constructor, so the arrows have their proper range
    // only once OnInitDialog has run.
    m_pSpin->SetRange(pagelayout::kMinStartPage, pagelayout::kMaxStartPage);
    ToControls();
}

void CPageLayout1::ToControls()
{
    static_cast<QCheckBox*>(control(IDC_REVERSE))->setChecked(m_bReverseEven != 0);
    // Margins are held in inches but formatted from whole hundredths, the unit in which PAGELAYOUT
    // stores them.
    static_cast<QLineEdit*>(control(IDC_LEFT))->setText(pagelayout::FormatMargin(Hundredths(m_fLeft)));
    static_cast<QLineEdit*>(control(IDC_RIGHT))->setText(pagelayout::FormatMargin(Hundredths(m_fRight)));
    static_cast<QLineEdit*>(control(IDC_BOTTOM))->setText(pagelayout::FormatMargin(Hundredths(m_fBottom)));
    static_cast<QLineEdit*>(control(IDC_TOP))->setText(pagelayout::FormatMargin(Hundredths(m_fTop)));
    // Checking one button unchecks the other, so only the chosen one is set. Any orientation other
    // than 0 shows as landscape.
    static_cast<QRadioButton*>(control(m_nOrientation != 0 ? IDC_LANDSCAPE : IDC_PORTRAIT))->setChecked(true);
    static_cast<QLineEdit*>(control(IDC_STARTPAGE))->setText(QString::number(m_nStartPage));
}

bool CPageLayout1::FromControls(QString* message, QWidget** field)
{
    // The entries are checked in the order of the page's members; nothing
    // is taken until all of them pass.
    int left = 0;
    int right = 0;
    int bottom = 0;
    int startPage = 1;
    int top = 0;
    const struct {
        int id;
        int* target;
        bool margin;
    } kEntries[] = {
        { IDC_LEFT, &left, true },
        { IDC_RIGHT, &right, true },
        { IDC_BOTTOM, &bottom, true },
        { IDC_STARTPAGE, &startPage, false },
        { IDC_TOP, &top, true },
    };
    // The first refused entry ends the check: field then points to it, so that CheckPage can put
    // the focus there, and only the local variables have changed.
    for (const auto& e : kEntries) {
        auto* edit = static_cast<QLineEdit*>(control(e.id));
        const bool ok = e.margin ? pagelayout::ParseMargin(edit->text(), e.target, message)
                                 : pagelayout::ParseStartPage(edit->text(), e.target, message);
        if (!ok) {
            *field = edit;
            return false;
        }
    }
    // From here on nothing can fail, so the members change all together or not at all.
    m_bReverseEven = static_cast<QCheckBox*>(control(IDC_REVERSE))->isChecked() ? 1 : 0;
    m_fLeft = units::HundredthsToInches(left);
    m_fRight = units::HundredthsToInches(right);
    m_fBottom = units::HundredthsToInches(bottom);
    m_fTop = units::HundredthsToInches(top);
    m_nOrientation = static_cast<QRadioButton*>(control(IDC_LANDSCAPE))->isChecked() ? 1 : 0;
    m_nStartPage = startPage;
    return true;
}

void CPageLayout1::SetDefaults()
{
    // A default-constructed PAGELAYOUT is the one source of the defaults, here a left margin of
    // 100 hundredths and 50 for the other three. Only the members change; ToControls has to follow
    // to show them.
    const PAGELAYOUT d;
    m_fLeft = units::HundredthsToInches(d.LeftMargin);
    m_fRight = units::HundredthsToInches(d.RightMargin);
    m_fTop = units::HundredthsToInches(d.TopMargin);
    m_fBottom = units::HundredthsToInches(d.BottomMargin);
    m_bReverseEven = d.ReverseEven;
    m_nOrientation = d.Orientation;
    m_nStartPage = d.StartPage;
}

void CPageLayout1::OnResetDefaults()
{
    // A reset changes only the members and controls of the dialog. The settings file is not
    // written until OK, so Cancel still discards the reset.
    if (KfMessageBox::show(this, QStringLiteral("Reset all page layout settings to their default values?"),
            QString::fromLatin1(kProductCaption), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    SetDefaults();
    ToControls();
    // The page does not know its neighbour: the sheet sets this callback to reset the second page,
    // and without one only this page is reset.
    if (m_onReset)
        m_onReset();
}

// ---------------------------------------------------------------------------

CPageLayout2::CPageLayout2(QWidget* parent)
    : QWidget(parent)
{
    auto add = [this](int id, QWidget* w) {
        if (w->objectName().isEmpty())
            w->setObjectName(IdName(id));
        m_controls[id] = w;
        return w;
    };
    // Builds one header or footer section: a group with the text entry above the font button. The
    // button has no caption until SetFontLabel gives it the face and size.
    auto section = [&](QWidget* owner, const char* title, int editId, int fontId) {
        auto* group = new QGroupBox(QString::fromLatin1(title), owner);
        auto* box = new QVBoxLayout(group);
        box->addWidget(add(editId, NewTextEntry(group, editId, PAGELAYOUT::kMaxSection)));
        auto* font = new QPushButton(group);
        box->addWidget(add(fontId, font));
        // The handler runs long after the constructor has returned, so it takes fontId by value
        // and does not share the references of the lambda around it.
        connect(font, &QPushButton::clicked, this, [this, fontId] { OnFontButton(fontId); });
        return group;
    };
    // Builds the whole header or footer group on a grid of three columns: the print box across the
    // top, the three sections side by side, and the swap box across the bottom. Each pair in
    // sections holds the id of the text entry and then that of its font button.
    auto part = [&](const char* title, int printId, const char* printText, int switchId,
                    const char* switchText, std::array<std::pair<int, int>, 3> sections) {
        auto* group = new QGroupBox(QString::fromLatin1(title), this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(add(printId, new QCheckBox(QString::fromLatin1(printText), group)), 0, 0, 1, 3);
        const char* titles[3] = { "Left section", "Center section", "Right section" };
        for (int i = 0; i < 3; ++i)
            grid->addWidget(section(group, titles[i], sections[static_cast<size_t>(i)].first,
                                sections[static_cast<size_t>(i)].second),
                1, i);
        grid->addWidget(add(switchId, new QCheckBox(QString::fromLatin1(switchText), group)), 2, 0, 1, 3);
        return group;
    };
    auto* box = new QVBoxLayout(this);
    box->addWidget(part("Header", IDC_PRINT_HEADER, "Print &header", IDC_SWITCH_HEADER,
        "&Swap left and right header sections on even pages",
        { { { IDC_HEADER_LEFT, IDC_FONT_HL }, { IDC_HEADER_CENTER, IDC_FONT_HC },
            { IDC_HEADER_RIGHT, IDC_FONT_HR } } }));
    box->addWidget(part("Footer", IDC_PRINT_FOOTER, "Print &footer", IDC_SWITCH_FOOTER,
        "S&wap left and right footer sections on even pages",
        { { { IDC_FOOTER_LEFT, IDC_FONT_FL }, { IDC_FOOTER_CENTER, IDC_FONT_FC },
            { IDC_FOOTER_RIGHT, IDC_FONT_FR } } }));
}

QWidget* CPageLayout2::control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Maps the id of a font button to the page's own FONTSPEC, so writing through the pointer changes
// the page. Other ids give null, which OnFontButton checks for.
FONTSPEC* CPageLayout2::FontOf(int id)
{
    switch (id) {
    case IDC_FONT_HL:
        return &m_FontHL;
    case IDC_FONT_HC:
        return &m_FontHC;
    case IDC_FONT_HR:
        return &m_FontHR;
    case IDC_FONT_FL:
        return &m_FontFL;
    case IDC_FONT_FC:
        return &m_FontFC;
    case IDC_FONT_FR:
        return &m_FontFR;
    default:
        return nullptr;
    }
}

void CPageLayout2::OnInitDialog()
{
    ToControls();
}

void CPageLayout2::ToControls()
{
    static_cast<QCheckBox*>(control(IDC_PRINT_HEADER))->setChecked(m_bPrintHeader != 0);
    static_cast<QCheckBox*>(control(IDC_PRINT_FOOTER))->setChecked(m_bPrintFooter != 0);
    static_cast<QCheckBox*>(control(IDC_SWITCH_HEADER))->setChecked(m_bSwitchHeader != 0);
    static_cast<QCheckBox*>(control(IDC_SWITCH_FOOTER))->setChecked(m_bSwitchFooter != 0);
    static_cast<QLineEdit*>(control(IDC_HEADER_LEFT))->setText(m_strHeaderLeft);
    static_cast<QLineEdit*>(control(IDC_HEADER_CENTER))->setText(m_strHeaderCenter);
    static_cast<QLineEdit*>(control(IDC_HEADER_RIGHT))->setText(m_strHeaderRight);
    static_cast<QLineEdit*>(control(IDC_FOOTER_LEFT))->setText(m_strFooterLeft);
    static_cast<QLineEdit*>(control(IDC_FOOTER_CENTER))->setText(m_strFooterCenter);
    static_cast<QLineEdit*>(control(IDC_FOOTER_RIGHT))->setText(m_strFooterRight);
    // Each id in this list has a case in FontOf, so the result can be dereferenced directly. An id
    // added here needs its case there too.
    for (const int id : { IDC_FONT_HL, IDC_FONT_HC, IDC_FONT_HR, IDC_FONT_FL, IDC_FONT_FC, IDC_FONT_FR })
        SetFontLabel(*FontOf(id), id);
}

// Has no way to fail, unlike the first page. The fonts are not read here, because OnFontButton has
// already put each chosen font into its member and the buttons only show a caption.
void CPageLayout2::FromControls()
{
    m_bPrintHeader = static_cast<QCheckBox*>(control(IDC_PRINT_HEADER))->isChecked() ? 1 : 0;
    m_bPrintFooter = static_cast<QCheckBox*>(control(IDC_PRINT_FOOTER))->isChecked() ? 1 : 0;
    m_bSwitchHeader = static_cast<QCheckBox*>(control(IDC_SWITCH_HEADER))->isChecked() ? 1 : 0;
    m_bSwitchFooter = static_cast<QCheckBox*>(control(IDC_SWITCH_FOOTER))->isChecked() ? 1 : 0;
    m_strHeaderLeft = static_cast<QLineEdit*>(control(IDC_HEADER_LEFT))->text();
    m_strHeaderCenter = static_cast<QLineEdit*>(control(IDC_HEADER_CENTER))->text();
    m_strHeaderRight = static_cast<QLineEdit*>(control(IDC_HEADER_RIGHT))->text();
    m_strFooterLeft = static_cast<QLineEdit*>(control(IDC_FOOTER_LEFT))->text();
    m_strFooterCenter = static_cast<QLineEdit*>(control(IDC_FOOTER_CENTER))->text();
    m_strFooterRight = static_cast<QLineEdit*>(control(IDC_FOOTER_RIGHT))->text();
}

void CPageLayout2::SetFontLabel(const FONTSPEC& spec, int id)
{
    if (auto* button = qobject_cast<QPushButton*>(control(id)))
        button->setText(
            spec.FaceName + QStringLiteral(" (") + QString::number(spec.PointSize) + QStringLiteral(" pt)"));
}

void CPageLayout2::OnFontButton(int id)
{
    FONTSPEC* font = FontOf(id);
    if (!font)
        return;
    // The chooser works on a copy, so cancelling it leaves the section's font untouched. A
    // confirmed font goes into the member at once, while the texts wait for FromControls.
    FONTSPEC copy = *font;
    if (!ChooseFontSpec(this, &copy))
        return;
    *font = copy;
    SetFontLabel(*font, id);
}

// Takes the fonts along with the texts and switches: 16 points for the left header section and 10
// for the other five. The controls show the old values until ToControls runs.
void CPageLayout2::SetDefaults()
{
    const PAGELAYOUT d;
    m_bPrintHeader = d.PrintHeader;
    m_bPrintFooter = d.PrintFooter;
    m_bSwitchHeader = d.SwitchHeader;
    m_bSwitchFooter = d.SwitchFooter;
    m_strHeaderLeft = d.HeaderLeft;
    m_strHeaderCenter = d.HeaderCenter;
    m_strHeaderRight = d.HeaderRight;
    m_strFooterLeft = d.FooterLeft;
    m_strFooterCenter = d.FooterCenter;
    m_strFooterRight = d.FooterRight;
    m_FontHL = d.FontHL;
    m_FontHC = d.FontHC;
    m_FontHR = d.FontHR;
    m_FontFL = d.FontFL;
    m_FontFC = d.FontFC;
    m_FontFR = d.FontFR;
}

// ---------------------------------------------------------------------------

CPageLayout::CPageLayout(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page Layout"));
    setWindowModality(Qt::ApplicationModal);
    m_pTabs = new QTabWidget(this);
    // The pages are members of the sheet, although the tab widget becomes their parent. As members
    // they are destroyed before the QDialog base deletes its child widgets, so the tab widget
    // never deletes them itself.
    m_pTabs->addTab(&m_page1, QStringLiteral("Margins"));
    m_pTabs->addTab(&m_page2, QStringLiteral("Header / Footer"));
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPageLayout::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after both pages have been added, because adding the first tab already makes it
    // current and would call OnTabChanged during construction.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPageLayout::OnTabChanged);
    // Resetting on the first page also resets what the second page shows,
    // so OK takes the defaults and not the texts it showed before.
    m_page1.m_onReset = [this] {
        m_page2.SetDefaults();
        m_page2.ToControls();
    };
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_pTabs);
    box->addWidget(m_pButtons);
    setProperty("kfHelpTopic", 0x20000 + 254);
}

CPageLayout::~CPageLayout()
{
    // The pages leave the tab widget as they are destroyed: that is no
    // change of page to check.
    disconnect(m_pTabs, nullptr, this, nullptr);
}

QPushButton* CPageLayout::okButton() const
{
    return m_pButtons->button(QDialogButtonBox::Ok);
}

QPushButton* CPageLayout::cancelButton() const
{
    return m_pButtons->button(QDialogButtonBox::Cancel);
}

// Fills only the members of the pages, so it must run before OnInitDialog, which copies them into
// the controls. The layout is also kept in m_base, from which accept takes what the sheet does not
// edit.
void CPageLayout::SetLayout(const PAGELAYOUT& l)
{
    m_base = l;
    m_page1.m_fLeft = units::HundredthsToInches(l.LeftMargin);
    m_page1.m_fRight = units::HundredthsToInches(l.RightMargin);
    m_page1.m_fTop = units::HundredthsToInches(l.TopMargin);
    m_page1.m_fBottom = units::HundredthsToInches(l.BottomMargin);
    m_page1.m_bReverseEven = l.ReverseEven;
    m_page1.m_nOrientation = l.Orientation;
    m_page1.m_nStartPage = l.StartPage;
    m_page2.m_bPrintHeader = l.PrintHeader;
    m_page2.m_bPrintFooter = l.PrintFooter;
    m_page2.m_bSwitchHeader = l.SwitchHeader;
    m_page2.m_bSwitchFooter = l.SwitchFooter;
    m_page2.m_strHeaderLeft = l.HeaderLeft;
    m_page2.m_strHeaderCenter = l.HeaderCenter;
    m_page2.m_strHeaderRight = l.HeaderRight;
    m_page2.m_strFooterLeft = l.FooterLeft;
    m_page2.m_strFooterCenter = l.FooterCenter;
    m_page2.m_strFooterRight = l.FooterRight;
    m_page2.m_FontHL = l.FontHL;
    m_page2.m_FontHC = l.FontHC;
    m_page2.m_FontHR = l.FontHR;
    m_page2.m_FontFL = l.FontFL;
    m_page2.m_FontFC = l.FontFC;
    m_page2.m_FontFR = l.FontFR;
}

// Reads the members of the pages and not their widgets, so FromControls of both pages must have
// run for the latest entries to be included. What the sheet does not edit comes from base.
PAGELAYOUT CPageLayout::TakeLayout(const PAGELAYOUT& base) const
{
    PAGELAYOUT l = base;
    l.LeftMargin = Hundredths(m_page1.m_fLeft);
    l.RightMargin = Hundredths(m_page1.m_fRight);
    l.TopMargin = Hundredths(m_page1.m_fTop);
    l.BottomMargin = Hundredths(m_page1.m_fBottom);
    l.ReverseEven = m_page1.m_bReverseEven;
    l.Orientation = m_page1.m_nOrientation;
    l.StartPage = m_page1.m_nStartPage;
    l.PrintHeader = m_page2.m_bPrintHeader;
    l.PrintFooter = m_page2.m_bPrintFooter;
    l.SwitchHeader = m_page2.m_bSwitchHeader;
    l.SwitchFooter = m_page2.m_bSwitchFooter;
    l.HeaderLeft = m_page2.m_strHeaderLeft;
    l.HeaderCenter = m_page2.m_strHeaderCenter;
    l.HeaderRight = m_page2.m_strHeaderRight;
    l.FooterLeft = m_page2.m_strFooterLeft;
    l.FooterCenter = m_page2.m_strFooterCenter;
    l.FooterRight = m_page2.m_strFooterRight;
    // The sheet never changes the superscript flag, which is not stored.
    auto font = [](const FONTSPEC& chosen, const FONTSPEC& old) {
        FONTSPEC f = chosen;
        f.Superscript = old.Superscript;
        return f;
    };
    l.FontHL = font(m_page2.m_FontHL, base.FontHL);
    l.FontHC = font(m_page2.m_FontHC, base.FontHC);
    l.FontHR = font(m_page2.m_FontHR, base.FontHR);
    l.FontFL = font(m_page2.m_FontFL, base.FontFL);
    l.FontFC = font(m_page2.m_FontFC, base.FontFC);
    l.FontFR = font(m_page2.m_FontFR, base.FontFR);
    return l;
}

void CPageLayout::OnInitDialog()
{
    okButton()->setText(QStringLiteral("&OK"));
    cancelButton()->setText(QStringLiteral("Cancel"));
    m_page1.OnInitDialog();
    m_page2.OnInitDialog();
    // setCurrentIndex emits currentChanged before it returns. The flag keeps OnTabChanged from
    // taking this for a move by the user, and m_nCurrentTab is therefore set by hand below.
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(0);
    m_bSwitching = false;
    m_nCurrentTab = 0;
}

int CPageLayout::DoModal()
{
    return InitAndRunModal(*this);
}

// Returns true when the page may be left. For the first page this is more than a test: on success
// FromControls has also stored the entries in the page's members.
bool CPageLayout::CheckPage(int index)
{
    if (index != 0)
        return true; // the second page's entries limit themselves
    QString message;
    QWidget* field = nullptr;
    if (m_page1.FromControls(&message, &field))
        return true;
    // The refused entry is on the first tab, which may be hidden by now. It is brought back before
    // the message appears, so that the user sees the entry and it can take the focus.
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(0);
    m_bSwitching = false;
    m_nCurrentTab = 0;
    KfMessageBox::show(this, message, QString::fromLatin1(kProductCaption), MB_OK | MB_ICONEXCLAMATION);
    if (field) {
        // The focus is set after the message box has closed, and the text is selected so that
        // typing replaces the refused value.
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
    return false;
}

void CPageLayout::OnTabChanged(int index)
{
    if (m_bSwitching)
        return;
    // Leaving a page checks its entries; a refused entry keeps the page.
    const int previous = m_nCurrentTab;
    // Must be set before the check, because a refusal in CheckPage sets it back to 0. Going from
    // tab 0 to 1 with a bad margin makes it 1 and then 0 again; set afterwards, it would say 1
    // while tab 0 is shown.
    m_nCurrentTab = index;
    if (previous != index && !CheckPage(previous))
        return;
}

void CPageLayout::accept()
{
    // The first page is checked whichever tab is open, since its entries may have changed since it
    // was last left. This also stores them for TakeLayout below.
    if (!CheckPage(0))
        return;
    m_page2.FromControls();
    // The layout is handed to m_commit while the dialog is still open. If it returns false the
    // dialog stays, with all entries kept for another try; with no callback set, OK simply
    // accepts.
    if (m_commit && !m_commit(TakeLayout(m_base)))
        return;
    QDialog::accept();
}

// ---------------------------------------------------------------------------

bool EditPageLayout(CPrintDoc& doc, const QString& iniPath, const QString& section)
{
    // The sheet is filled from doc.m_Layout after this call, so the user edits what the call has
    // left there.
    doc.ReadPageLayout(iniPath, section);
    CPageLayout sheet(DialogOwner());
    sheet.SetLayout(doc.m_Layout);
    // The references are sound because the callback runs only inside DoModal, while sheet and both
    // parameters are still alive.
    sheet.m_commit = [&sheet, &iniPath, &section](const PAGELAYOUT& layout) {
        // All six texts and six face names are checked first. If one of them cannot be stored, the
        // && below skips the write and the same text goes into the failure message.
        const QString unstorable = FirstUnstorableText({ layout.HeaderLeft, layout.HeaderCenter,
            layout.HeaderRight, layout.FooterLeft, layout.FooterCenter, layout.FooterRight,
            layout.FontHL.FaceName, layout.FontHC.FaceName, layout.FontHR.FaceName, layout.FontFL.FaceName,
            layout.FontFC.FaceName, layout.FontFR.FaceName });
        // The layout is written to the path that WriteSettingsFile passes in, not to iniPath
        // directly.
        const bool written = unstorable.isEmpty() && WriteSettingsFile(iniPath, [&](const QString& copy) {
            return ::WritePageLayout(layout, copy, section);
        });
        if (!written)
            KfMessageBox::show(&sheet, SettingsWriteFailure(iniPath, unstorable));
        return written;
    };
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    // Reached only after the commit has succeeded, so a cancelled dialog or a failed write leaves
    // the document without the edited layout. The page members have not changed since, so this
    // takes the same values that were written.
    doc.m_Layout = sheet.TakeLayout(doc.m_Layout);
    return true;
}
