/*
 * Turns a box type into buttons, default button and icon, and the pressed button back into a
 * result code. The show method looks for a queued answer first, then takes the default button in
 * headless mode, and only then opens a QMessageBox. All three routes add the box with its answer
 * to one shared history, which grows in normal runs too until clearHistory.
 */
#include "controls/KfMessageBox.h"

#include "platform/windowing/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "util/SeamQueues.h"

#include <algorithm>
#include <optional>

namespace {

struct Seam {
    CSeamQueue<int> answers { "KfMessageBox answers" };
    std::vector<KfMessageBox::Shown> history;
    bool headless = false;
};

Seam& seam()
{
    static Seam s;
    return s;
}

// The buttons of a box type, left to right, as result codes.
std::vector<int> buttonsOf(unsigned type)
{
    // Unknown button sets fall back to a lone OK, so the list is never empty and defaultAnswer can
    // rely on front().
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { IDOK, IDCANCEL };
    case MB_YESNOCANCEL:
        return { IDYES, IDNO, IDCANCEL };
    case MB_YESNO:
        return { IDYES, IDNO };
    default:
        return { IDOK };
    }
}

QMessageBox::StandardButton standardButton(int id)
{
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Gives 0 for a button without a code, which show takes as no button pressed.
int resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return 0;
    }
}

QMessageBox::Icon qtIcon(unsigned icon)
{
    switch (icon) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::Warning;
    }
}

} // namespace

int KfMessageBox::defaultAnswer(unsigned type)
{
    const std::vector<int> buttons = buttonsOf(type);
    std::size_t index = 0;
    if ((type & MB_DEFMASK) == MB_DEFBUTTON2)
        index = 1;
    else if ((type & MB_DEFMASK) == MB_DEFBUTTON3)
        index = 2;
    // A default beyond the last button falls back to the first: MB_YESNO with MB_DEFBUTTON3 has
    // index 2 but two buttons, so the answer is IDYES.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

unsigned KfMessageBox::effectiveIcon(unsigned type)
{
    const unsigned icon = type & MB_ICONMASK;
    return icon == 0 ? MB_ICONEXCLAMATION : icon;
}

int KfMessageBox::show(QWidget* parent, const QString& text, const QString& caption, unsigned type)
{
    Seam& s = seam();
    Shown shown { text, caption, type, 0 };

    // The answer is passed on without checking that the box has such a button.
    if (const std::optional<int> answer = s.answers.Take()) {
        shown.answer = *answer;
        s.history.push_back(shown);
        return shown.answer;
    }
    if (s.headless) {
        shown.answer = defaultAnswer(type);
        s.history.push_back(shown);
        return shown.answer;
    }

    QMessageBox box(qtIcon(effectiveIcon(type)), caption, text, QMessageBox::NoButton, parent);
    const std::vector<int> buttons = buttonsOf(type);
    // The buttons must be added before the default and escape buttons are set, because Qt looks
    // those up among the buttons already in the box.
    for (int id : buttons)
        box.addButton(standardButton(id));
    box.setDefaultButton(standardButton(defaultAnswer(type)));
    // Escape: Cancel where there is one, else the box's natural "no" answer.
    const bool hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
    const int escapeId = hasCancel ? IDCANCEL : ((type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK);
    box.setEscapeButton(standardButton(escapeId));
    // The text can be selected and copied (a file name, a web address).
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
    // If no button was clicked, the result is 0 and the escape answer stands in for it.
    int answer = resultOf(box.standardButton(box.clickedButton()));
    if (answer == 0)
        answer = escapeId;
    shown.answer = answer;
    // Recorded after the box closes, so a box opened while this one was up comes earlier in the
    // history.
    s.history.push_back(shown);
    return answer;
}

int KfMessageBox::AfxMessageBox(const QString& text, unsigned type)
{
    return show(DialogOwner(), text, QString::fromLatin1(kProductCaption), type);
}

void KfMessageBox::setNextAnswer(int answer)
{
    seam().answers.Push(answer);
}

void KfMessageBox::clearAnswers()
{
    seam().answers.Clear();
}

void KfMessageBox::setHeadless(bool headless)
{
    seam().headless = headless;
}

bool KfMessageBox::isHeadless()
{
    return seam().headless;
}

// This is the live list: a later box may move its entries, and clearHistory removes them, so do
// not hold references to entries across either.
const std::vector<KfMessageBox::Shown>& KfMessageBox::history()
{
    return seam().history;
}

void KfMessageBox::clearHistory()
{
    seam().history.clear();
}

QString KfMessageBox::lastText()
{
    return seam().history.empty() ? QString() : seam().history.back().text;
}

QString KfMessageBox::lastCaption()
{
    return seam().history.empty() ? QString() : seam().history.back().caption;
}

// MB_OK is 0, so an empty history gives the same value as a plain OK box; check history() to tell
// them apart.
unsigned KfMessageBox::lastType()
{
    return seam().history.empty() ? MB_OK : seam().history.back().type;
}
