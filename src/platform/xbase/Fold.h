#pragma once
// The folded sort key of a Windows-1252 text, for tags whose order ignores
// case and accents: the tag expression FOLD(text) gives, for a text of n
// characters, n primary bytes (each letter as its unaccented capital, so
// "é", "É", "e" and "E" are all "E" and sort between "D" and "F") followed by
// the n bytes of the text itself, which order texts that differ only in case
// or accents the same way every time.
//
// FOLD is this engine's own function: other engines do not know it, so it
// belongs only in tags of private tables that no other program reads.
// Seeking on such a tag compares the primary bytes of the seek text with the
// start of the keys, so a text finds its entries whatever its case.

#include <string>
#include <string_view>

namespace xbase {

// The primary byte of one Windows-1252 byte.
unsigned char foldPrimary(unsigned char byte);
// Appends the primary bytes of a text.
void appendFoldPrimary(std::string_view text, std::string& out);

} // namespace xbase
