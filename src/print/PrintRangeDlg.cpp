/*
 * Asks for a page range, an odd or even filter and a number of copies, and hands the answers back
 * in the dialog's own members. The caller fills those members first; OnInitDialog copies them into
 * the controls, and OnOK checks the controls and copies them back. The dialog closes as accepted
 * only once OnOK finds the values in range; otherwise it shows a message, puts the focus on the
 * field concerned and stays open.
 */
#include "print/PrintRangeDlg.h"

#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr const char* kInvalidValue = "Please enter a valid value.";

// The copies box: its arrows and page keys move within 1 to the largest
// number of copies, while any whole number can be typed, so that OnOK can
// refuse one out of range with its message.
class CCopiesSpinBox : public QSpinBox {
public:
    explicit CCopiesSpinBox(QWidget* parent)
        : QSpinBox(parent)
    {
        // Wider than the range of the arrows on purpose: with limits of 1 and kMaxCopies the box
        // itself would block or correct such typing before OnOK could see it.
        setRange(0, 99999);
    }

    void stepBy(int steps) override
    {
        // The sum is taken in 64 bits, so it cannot overflow. A typed number above the limit comes
        // down to the limit at the first step.
        const long long next = static_cast<long long>(value()) + steps;
        setValue(static_cast<int>(std::clamp<long long>(next, 1, CPrintRangeDlg::kMaxCopies)));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        // Without this override the arrows would follow the wider typing range and offer a step
        // from 1 down to 0.
        StepEnabled enabled = StepNone;
        if (value() < CPrintRangeDlg::kMaxCopies)
            enabled |= StepUpEnabled;
        if (value() > 1)
            enabled |= StepDownEnabled;
        return enabled;
    }
};

} // namespace

int LeadingNumber(const QString& text)
{
    // Reads an optional sign and the digits after it, and ignores the rest: "12abc" gives 12,
    // "7-9" gives 7. Text without leading digits gives 0, which OnOK refuses as a page number.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    long long value = 0;
    // The value is capped after each digit, so the next multiplication stays far inside 64 bits
    // and the result, negated or not, fits an int.
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (t[i].unicode() - u'0'), 0x7FFFFFFF);
    return static_cast<int>(negative ? -value : value);
}

CPrintRangeDlg::CPrintRangeDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QGridLayout(this);
    auto* group = new QButtonGroup(this);
    const char* captions[3] = { "&All pages", "&Current page", "&Pages:" };
    const int ids[3] = { IDC_ALL, IDC_CURRENT, IDC_PAGES };
    // The index of a button is also the value of m_nRange: 0 all, 1 current, 2 pages. Do not check
    // a button inside this loop, since its signal would reach OnRangeChange before the From and To
    // fields exist.
    for (int i = 0; i < 3; ++i) {
        m_pRadios[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_pRadios[i]->setObjectName(QStringLiteral("IDC_%1").arg(ids[i]));
        group->addButton(m_pRadios[i], i);
        layout->addWidget(m_pRadios[i], i, 0, 1, 2);
        connect(m_pRadios[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OnRangeChange();
        });
    }
    m_pFrom = new QLineEdit(this);
    m_pTo = new QLineEdit(this);
    auto* fromLabel = new QLabel(QStringLiteral("&From:"), this);
    auto* toLabel = new QLabel(QStringLiteral("&To:"), this);
    fromLabel->setBuddy(m_pFrom);
    toLabel->setBuddy(m_pTo);
    layout->addWidget(fromLabel, 3, 0);
    layout->addWidget(m_pFrom, 3, 1);
    layout->addWidget(toLabel, 4, 0);
    layout->addWidget(m_pTo, 4, 1);
    m_pFilter = new QComboBox(this);
    // The items stand in the order of the PageFilter values, as the index is stored unchanged in
    // m_nFilter.
    m_pFilter->addItems(
        { QStringLiteral("All pages in range"), QStringLiteral("Odd pages"), QStringLiteral("Even pages") });
    auto* filterLabel = new QLabel(QStringLiteral("P&rint:"), this);
    filterLabel->setBuddy(m_pFilter);
    layout->addWidget(filterLabel, 5, 0);
    layout->addWidget(m_pFilter, 5, 1);
    m_pCopies = new CCopiesSpinBox(this);
    auto* copiesLabel = new QLabel(QStringLiteral("C&opies:"), this);
    copiesLabel->setBuddy(m_pCopies);
    layout->addWidget(copiesLabel, 6, 0);
    layout->addWidget(m_pCopies, 6, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, 7, 0, 1, 2);
    // Goes to OnOK and not straight to accept, so that a refused entry keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintRangeDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QRadioButton* CPrintRangeDlg::radio(int range) const
{
    return range >= 0 && range < 3 ? m_pRadios[range] : nullptr;
}

void CPrintRangeDlg::OnInitDialog()
{
    m_strFrom = QString::number(m_nFromPage);
    m_strTo = QString::number(m_nToPage);
    if (QRadioButton* r = radio(m_nRange))
        r->setChecked(true);
    m_pFrom->setText(m_strFrom);
    m_pTo->setText(m_strTo);
    m_pFilter->setCurrentIndex(std::clamp(m_nFilter, 0, 2));
    m_pCopies->setValue(m_nCopies);
    m_pFrom->setEnabled(false);
    m_pTo->setEnabled(false);
    // Needed even though checking a button may already have run it: the two lines above have
    // disabled the fields since, and a button that was already checked sends no signal.
    OnRangeChange();
}

void CPrintRangeDlg::OnRangeChange()
{
    const bool pages = m_pRadios[2]->isChecked();
    m_pFrom->setEnabled(pages);
    m_pTo->setEnabled(pages);
    if (pages)
        m_pFrom->setFocus();
}

void CPrintRangeDlg::OnOK()
{
    // Turns text still being typed into the value before it is read.
    m_pCopies->interpretText();
    const int copies = m_pCopies->value();
    if (copies < 1 || copies > kMaxCopies) {
        KfMessageBox::show(this, QStringLiteral("Please enter an integer between 1 and %1.").arg(kMaxCopies),
            QString::fromLatin1(kProductCaption), MB_OK | MB_ICONEXCLAMATION);
        m_pCopies->setFocus();
        return;
    }
    // From here on the members change even if a page number is refused below; m_nFromPage and
    // m_nToPage are written only after both numbers pass.
    m_nCopies = copies;
    m_nFilter = m_pFilter->currentIndex();
    m_strFrom = m_pFrom->text();
    m_strTo = m_pTo->text();
    m_nRange = m_pRadios[0]->isChecked() ? 0 : m_pRadios[1]->isChecked() ? 1 : 2;
    if (m_nRange == 0) {
        m_nFromPage = 1;
        m_nToPage = m_nPageCount;
    } else if (m_nRange == 1) {
        m_nFromPage = m_nToPage = m_nCurPage;
    } else {
        const int from = LeadingNumber(m_strFrom);
        const int to = LeadingNumber(m_strTo);
        if (from < 1 || from > m_nPageCount) {
            KfMessageBox::show(
                this, QString::fromLatin1(kInvalidValue), QString::fromLatin1(kProductCaption), MB_OK);
            m_pFrom->setFocus();
            return;
        }
        if (to < 1 || to > m_nPageCount) {
            KfMessageBox::show(
                this, QString::fromLatin1(kInvalidValue), QString::fromLatin1(kProductCaption), MB_OK);
            m_pTo->setFocus();
            return;
        }
        // A reversed entry is accepted: 8 to 3 becomes 3 to 8, while m_strFrom and m_strTo keep
        // the text as typed.
        m_nFromPage = std::min(from, to);
        m_nToPage = std::max(from, to);
    }
    accept();
}

int CPrintRangeDlg::DoModal()
{
    return InitAndRunModal(*this);
}
