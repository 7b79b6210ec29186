// The GEDCOM line reader: the input is a GEDCOM file, read line by line to
// its trailer, skipping every other record with its log.

#include "FuzzSupport.h"

#include "gedcom/CGedcomLineReader.h"
#include "gedcom/CGedcomUi.h"
#include "gedcom/GedcomLog.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        kffuzz::EnsureQtApplication();
        return true;
    }();
    (void)ready;
    kffuzz::ClearFolder();
    const QString path = QString::fromStdString(kffuzz::WriteFile("FAMILY.GED", data, size));
    CSilentGedcomUi ui; // no continuation file is given
    CGedcomLog log;
    if (!log.Open(QString::fromStdString(kffuzz::Folder() + "import.log")))
        return 0;
    CGedcomLineReader reader(ui, log);
    if (!reader.Open(path))
        return 0;
    // Every line is read; each second level-0 record is skipped whole.
    int records = 0;
    for (long steps = 0; steps < 100000; ++steps) {
        reader.ReadLine();
        const GedcomLine& line = reader.Current();
        if (line.IsTrailer())
            break;
        if (line.level == 0 && ++records % 2 == 0)
            reader.SkipRecord(0, true);
    }
    reader.Close();
    log.Close();
    return 0;
}
