#pragma once
// "Check Spelling": shows each unknown word of a spell session with the
// suggestions and lets the user ignore, add or change it.
//
// Test seam: decisions queued with setNextDecision are applied in order
// without showing the dialog.

#include <QDialog>
#include <QString>

#include <functional>

class CSpellSession;
class QLineEdit;
class QListWidget;
class QPushButton;

class CCheckSpellingDlg : public QDialog {
    Q_OBJECT
public:
    enum class Action { Ignore, IgnoreAll, Add, Change, ChangeAll, Cancel };
    struct Decision {
        Action action = Action::Cancel;
        QString replacement; // Change and Change All; empty: the first suggestion
        // The text of the dialog's Change To box, used as it stands (empty
        // removes the word), rather than a queued answer.
        bool bTyped = false;
    };

    CCheckSpellingDlg(CSpellSession& session, QWidget* parent = nullptr);

    // Checks the whole text; returns false when the user cancelled. Each
    // stop calls onStop with the word's position and length, so the caller
    // can show it; the session's text holds the changes made. A change the
    // session refuses as too long is reported and the same word asked again.
    bool Run(const std::function<void(int pos, int length)>& onStop = {});

    static void setNextDecision(const Decision& decision);
    static void clearDecisions();

    QLineEdit* wordEdit() const { return m_edWord; }
    QLineEdit* changeToEdit() const { return m_edChangeTo; }
    QListWidget* suggestionList() const { return m_lstSuggestions; }

private:
    void ShowCurrent();
    void Decide(Action action);
    enum class Outcome { Next, Again, Cancelled };
    Outcome Apply(const Decision& decision);

    CSpellSession& m_session;
    QLineEdit* m_edWord = nullptr; // owned by the dialog
    QLineEdit* m_edChangeTo = nullptr;
    QListWidget* m_lstSuggestions = nullptr;
    Decision m_decision;
};
