#pragma once
// The 8-bit code pages that older GEDCOM files name besides ANSEL and
// Windows-1252: IBM PC code pages 437 (the original) and 850 (its Western
// European successor), and Mac Roman.  Bytes below 0x80 are ASCII in all
// three; every byte above is defined.

enum class GedcomCodePage { Cp437, Cp850, MacRoman };

// The character of one byte.
char16_t CodePageChar(GedcomCodePage page, unsigned char byte);
