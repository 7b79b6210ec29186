#pragma once
// Latin letters for text in another script ("Иван" gives "Ivan",
// "Ἀλέξανδρος" gives "Alexandros", "李" gives "Li"), through ICU's
// transliterator: each script to Latin by its own rules, then the Latin
// marks and letters beyond ASCII to their plain ASCII forms.  A script
// without capital letters (Han, kana, Hangul, Arabic, ...) gets a capital at
// the start of each word, as names are written in Latin letters.

#include <QString>

// The text in Latin letters; what the transliterator has no Latin form for
// (a symbol, an emoji) stays as it was.  Empty text when the transliterator
// cannot be made.
QString LatinTransliteration(const QString& text);
