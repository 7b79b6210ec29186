#include "controls/CCheckSpellingDlg.h"

#include "controls/Cp1252Validator.h"
#include "controls/KfMessageBox.h"
#include "platform/spell/CSpellSession.h"
#include "util/SeamQueues.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace {

CSeamQueue<CCheckSpellingDlg::Decision>& decisions()
{
    static CSeamQueue<CCheckSpellingDlg::Decision> queue("CCheckSpellingDlg decisions");
    return queue;
}

} // namespace

CCheckSpellingDlg::CCheckSpellingDlg(CSpellSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Check Spelling"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Consider Changing:"), this), 0, 0);
    m_edWord = new QLineEdit(this);
    m_edWord->setReadOnly(true);
    grid->addWidget(m_edWord, 0, 1);
    auto* changeLabel = new QLabel(QStringLiteral("Change &To:"), this);
    m_edChangeTo = new QLineEdit(this);
    m_edChangeTo->setValidator(new Cp1252Validator(m_edChangeTo));
    changeLabel->setBuddy(m_edChangeTo);
    grid->addWidget(changeLabel, 1, 0);
    grid->addWidget(m_edChangeTo, 1, 1);
    auto* suggestLabel = new QLabel(QStringLiteral("S&uggestions:"), this);
    m_lstSuggestions = new QListWidget(this);
    suggestLabel->setBuddy(m_lstSuggestions);
    grid->addWidget(suggestLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_lstSuggestions, 2, 1, 6, 1);
    connect(m_lstSuggestions, &QListWidget::currentTextChanged, m_edChangeTo, &QLineEdit::setText);
    connect(m_lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { Decide(Action::Change); });

    struct ButtonDef {
        const char* text;
        Action action;
    };
    const ButtonDef defs[] = { { "&Ignore", Action::Ignore }, { "I&gnore All", Action::IgnoreAll },
        { "&Add", Action::Add }, { "&Change", Action::Change }, { "Change A&ll", Action::ChangeAll },
        { "Cancel", Action::Cancel } };
    int row = 0;
    for (const ButtonDef& def : defs) {
        auto* button = new QPushButton(QString::fromLatin1(def.text), this);
        const Action action = def.action;
        connect(button, &QPushButton::clicked, this, [this, action] { Decide(action); });
        grid->addWidget(button, row++, 2);
    }
}

void CCheckSpellingDlg::setNextDecision(const Decision& decision)
{
    decisions().Push(decision);
}

void CCheckSpellingDlg::clearDecisions()
{
    decisions().Clear();
}

void CCheckSpellingDlg::ShowCurrent()
{
    m_edWord->setText(m_session.CurrentWord());
    m_lstSuggestions->clear();
    const QStringList suggestions = m_session.Suggestions();
    m_lstSuggestions->addItems(suggestions);
    m_edChangeTo->setText(suggestions.isEmpty() ? m_session.CurrentWord() : suggestions.front());
    if (!suggestions.isEmpty())
        m_lstSuggestions->setCurrentRow(0);
}

void CCheckSpellingDlg::Decide(Action action)
{
    m_decision.action = action;
    m_decision.replacement = m_edChangeTo->text();
    m_decision.bTyped = true;
    if (action == Action::Cancel)
        reject();
    else
        accept();
}

CCheckSpellingDlg::Outcome CCheckSpellingDlg::Apply(const Decision& decision)
{
    QString replacement = decision.replacement;
    if ((decision.action == Action::Change || decision.action == Action::ChangeAll) && !decision.bTyped
        && replacement.isEmpty()) {
        const QStringList suggestions = m_session.Suggestions();
        replacement = suggestions.isEmpty() ? m_session.CurrentWord() : suggestions.front();
    }
    bool applied = true;
    switch (decision.action) {
    case Action::Ignore:
        m_session.Ignore();
        break;
    case Action::IgnoreAll:
        m_session.IgnoreAll();
        break;
    case Action::Add:
        if (!m_session.Add())
            KfMessageBox::show(this, QStringLiteral("The word could not be added to the user word list."),
                QString::fromLatin1(kProductCaption), MB_OK);
        break;
    case Action::Change:
        applied = m_session.Change(replacement);
        break;
    case Action::ChangeAll:
        applied = m_session.ChangeAll(replacement);
        break;
    case Action::Cancel:
        return Outcome::Cancelled;
    }
    if (applied)
        return Outcome::Next;
    KfMessageBox::show(this,
        QStringLiteral("The text would be longer than this field can hold with \"%1\" in place of \"%2\", "
                       "so the word is left as it is.")
            .arg(replacement, m_session.CurrentWord()),
        QString::fromLatin1(kProductCaption), MB_OK);
    return Outcome::Again;
}

bool CCheckSpellingDlg::Run(const std::function<void(int pos, int length)>& onStop)
{
    while (m_session.NextMisspelling()) {
        if (onStop)
            onStop(m_session.CurrentPos(), m_session.CurrentLength());
        Outcome outcome = Outcome::Again;
        while (outcome == Outcome::Again) {
            Decision decision;
            if (std::optional<Decision> queued = decisions().Take()) {
                decision = *queued;
            } else if (KfMessageBox::isHeadless()) {
                decision.action = Action::Cancel; // nobody to ask
            } else {
                ShowCurrent();
                m_decision = Decision {};
                if (exec() != QDialog::Accepted)
                    return false;
                decision = m_decision;
            }
            outcome = Apply(decision);
        }
        if (outcome == Outcome::Cancelled)
            return false;
    }
    return true;
}
