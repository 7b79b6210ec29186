// The picture loaders as the dialogs, previews and thumbnails use them: size
// from the header, the whole picture within the memory budget, and the
// scaled read.

#include "FuzzSupport.h"

#include "platform/imaging/Imaging.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        LoadImagingLibraries();
        // Small budget: a fuzzed header must not make the run slow.
        SetPictureMemoryBudget(16 * 1024 * 1024);
        return true;
    }();
    (void)ready;
    if (size < 4)
        return 0;
    // The first byte picks the file name's extension, as the user's file would.
    static const char* const kExtensions[] = { "pcx", "tga", "jpg", "bmp", "png", "gif" };
    const std::string name = std::string("picture.") + kExtensions[data[0] % 6];
    const QString path = QString::fromStdString(kffuzz::WriteFile(name, data + 1, size - 1));
    PICTUREINFO info;
    (void)GetPictureInfo(path, &info);
    (void)LoadPicture(path, 24);
    (void)LoadPictureScaled(path, QSize(120, 120));
    return 0;
}
