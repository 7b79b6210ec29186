#pragma once
// Find, find again, replace and replace all over any text holder with a
// selection. The holder (the editor, or a plain string in tests) implements
// Target; the texts of the questions and messages come from here.

#include <QString>

class CFindReplace {
public:
    // The find state: the last texts and options of a control.
    struct State {
        QString find; // at most 39 characters
        QString replace; // at most 39 characters
        bool replaceAll = false;
        bool replaceMode = false; // false: the last command was Find
        bool matchCase = false;
        bool prompt = false;
    };

    class Target {
    public:
        virtual ~Target() = default;
        virtual QString text() const = 0;
        virtual int selectionStart() const = 0;
        virtual int selectionEnd() const = 0;
        // Selects [from, to), scrolls it into view and takes the focus
        // without collapsing the selection.
        virtual void select(int from, int to) = 0;
        // Puts text in place of the selection; the caret ends after it.
        // False (nothing changed) when the holder refuses the text, for
        // instance because the result would be longer than it may be.
        virtual bool replaceSelection(const QString& text) = 0;
        // Caret to the start of the text.
        virtual void moveToTop() = 0;
        // Shows a message box and returns its answer (IDOK, IDYES, ...).
        virtual int message(const QString& text, unsigned type) = 0;
    };

    // Finds from start (-1: the end of the selection), selects the match and
    // returns its position, or -1.
    static int FindNext(Target& target, int start, const QString& find, bool matchCase);
    // One Find, one Replace, or a whole Replace all run. A replacement the
    // holder refuses is reported and ends the run with that occurrence
    // selected, so the user knows the rest was not replaced.
    static void DoFindReplace(Target& target, const State& state, bool fromTop);

    static QString NotFoundText(const QString& find); // "'text' not found"
    static QString ReplaceQuestion(); // "Replace this text?"
    static QString RefusedText(); // a replacement that would make the text too long
};
