#include "PrintTestSupport.h"

#include "print/DocWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace printtest;

// Each file mode letter gets its own writer, with the file kind its dialog
// offers, the letter the document then shows, and whether the finished file
// is opened; the pages and an unknown letter get none.
TEST(DocWriter, EachFileModeHasItsWriter)
{
    CPrintDoc doc(Printer());
    struct Case {
        char mode;
        char shown;
        const char* ext;
        const char* openKey;
    };
    const Case cases[] = {
        { 'R', 'R', "RTF", "AutoWordProc" },
        { 'T', 'T', "TXT", "AutoEditor" },
        { 'M', 'T', "MMF", "" },
        { 'H', 'H', "HTM", "" },
    };
    for (const Case& c : cases) {
        const auto writer = MakeDocWriter(c.mode, doc);
        ASSERT_TRUE(writer) << c.mode;
        EXPECT_EQ(writer->ModeLetter(), c.shown) << c.mode;
        EXPECT_STREQ(writer->FileKind().ext, c.ext) << c.mode;
        EXPECT_EQ(writer->OpenKey(), QString::fromLatin1(c.openKey)) << c.mode;
        EXPECT_EQ(writer->TakesParagraphWhole(), c.mode == 'H') << c.mode;
    }
    EXPECT_FALSE(MakeDocWriter('P', doc));
    EXPECT_FALSE(MakeDocWriter('Z', doc));
}
