#pragma once
// Message boxes with the program's texts, caption, buttons, default button and
// icon, answering with the dialog result codes the rest of the program tests.
//
// Tests run headless: answers queued with setNextAnswer are returned in order
// without showing a window, and every box asked for is recorded.

#include <QString>

#include <vector>

class QWidget;

// Dialog results (the same numbers as the classic dialog result codes).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Box styles, combined with '|': one button set, at most one icon, at most one
// default button.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_TYPEMASK = 0x000F;

constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x0040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0x00F0;

constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_DEFMASK = 0x0F00;

// The caption of every box that names none.
inline constexpr const char* kProductCaption = "Kinfold";

class KfMessageBox {
public:
    // One box as it was asked for.
    struct Shown {
        QString text;
        QString caption;
        unsigned type = MB_OK;
        int answer = 0;
    };

    // Shows a box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
    // A box without an icon gets the exclamation icon. Closing the box with
    // Escape or the close box answers IDCANCEL where there is a Cancel button,
    // otherwise IDOK (OK box) or IDNO (Yes/No box).
    static int show(QWidget* parent, const QString& text,
        const QString& caption = QString::fromLatin1(kProductCaption), unsigned type = MB_OK);

    // The application-level box: product caption, owned by the active window.
    static int AfxMessageBox(const QString& text, unsigned type = MB_OK);

    // The button a box of this type has as its default (IDOK, IDYES, ...).
    static int defaultAnswer(unsigned type);
    // The icon style a box of this type shows (MB_ICONEXCLAMATION when none given).
    static unsigned effectiveIcon(unsigned type);

    // Test seam. Queued answers are returned in order without a window. In
    // headless mode a box with no queued answer returns its default button.
    static void setNextAnswer(int answer);
    static void clearAnswers();
    static void setHeadless(bool headless);
    static bool isHeadless();

    // Record of the boxes asked for since the last clearHistory().
    static const std::vector<Shown>& history();
    static void clearHistory();
    static QString lastText();
    static QString lastCaption();
    static unsigned lastType();
};
