// Every report built from a hostile report settings file: the input is the
// user's "DEDODAV.INI", and each report of the program is built from it on a
// test printer over the fixture's reunion file, as its launcher builds it.
// Page output is read back by the page-record reader (every line must be a
// record it knows); file output (Rich Text, text, mail merge) is checked for
// the structure its readers rely on.

#include "FuzzPrint.h"
#include "FuzzSupport.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "platform/printer/FixedPrinterDevice.h"
#include "print/PageRecords.h"
#include "print/PrintDoc.h"
#include "reports/AddressListReport.h"
#include "reports/AssignmentsReport.h"
#include "reports/BudgetListReport.h"
#include "reports/CertificateReport.h"
#include "reports/CommitteeListReport.h"
#include "reports/EvaluationReport.h"
#include "reports/ExpensesListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/IncomeListReport.h"
#include "reports/InvitationReport.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "reports/PhoneListReport.h"
#include "reports/RegistrationReport.h"
#include "reports/ReportServices.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "reports/SurveyReport.h"
#include "reports/ThankYouReport.h"
#include "reports/TriFoldReport.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Reports that poll for cancelling get false from every Step, so the wait display never stops a
// build part-way and each report runs as far as its data lets it.
class CNeverCancelled : public CReportWait {
public:
    bool Step(const QString&) override { return false; }
    void Close() override { }
};

// A page text: every line is a record the reader knows.
void CheckPage(const QString& page)
{
    // Counts the non-empty lines independently of the parser, so that a line it drops or splits
    // shows up as a difference below. For example "a\n\nb\n" splits into four pieces, two of them
    // empty, and must give exactly 2 records.
    int lines = 0;
    for (const QString& line : page.split(u'\n'))
        if (!line.isEmpty())
            ++lines;
    const auto records = pagerec::ParsePage(page);
    // Aborting is how a failed check is reported: the fuzzer sees the crash and keeps the input
    // that caused it.
    for (const auto& rec : records)
        if (rec.tag == pagerec::Tag::Unknown)
            std::abort();
    if (static_cast<int>(records.size()) != lines)
        std::abort();
}

// Checks the files directly in folder, which must end with '/' because the names are appended to
// it as they are. The extension tests are case-sensitive and expect upper case. A file of another
// kind, such as the settings file, only has to open.
void CheckOutput(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = file.readAll();
        if (name.endsWith(QLatin1String(".RTF")))
            kffuzz::CheckRichText(bytes);
        else if (name.endsWith(QLatin1String(".TXT")) || name.endsWith(QLatin1String(".MMF")))
            kffuzz::CheckTextFile(bytes);
    }
}

// Returns factories instead of finished reports, so that each input gets new objects and no state
// passes from one input to the next. The invitation class supplies two entries, the second made by
// MakeReminder.
std::vector<std::function<std::unique_ptr<CReport>()>> Reports()
{
    return {
        [] { return std::make_unique<CAddressListReport>(); },
        [] { return std::make_unique<CAssignmentsReport>(); },
        [] { return std::make_unique<CBudgetListReport>(); },
        [] { return std::make_unique<CCertificateReport>(); },
        [] { return std::make_unique<CCommitteeListReport>(); },
        [] { return std::make_unique<CEvaluationReport>(); },
        [] { return std::make_unique<CExpensesListReport>(); },
        [] { return std::make_unique<CFamilyDirectoryReport>(); },
        [] { return std::make_unique<CIncomeListReport>(); },
        [] { return std::make_unique<CInvitationReport>(); },
        [] { return CInvitationReport::MakeReminder(); },
        [] { return std::make_unique<CMailLabelsReport>(); },
        [] { return std::make_unique<CNameTagsReport>(); },
        [] { return std::make_unique<CPhoneListReport>(); },
        [] { return std::make_unique<CRegistrationReport>(); },
        [] { return std::make_unique<CScheduleReport>(); },
        [] { return std::make_unique<CShoppingListReport>(); },
        [] { return std::make_unique<CSurveyReport>(); },
        [] { return std::make_unique<CThankYouReport>(); },
        [] { return std::make_unique<CTriFoldReport>(); },
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // These outlive a single call, because the fixture is copied and opened once and then serves
    // all later inputs.
    static QTemporaryDir reunion;
    static QTemporaryDir program;
    static PrivateTempFolder* temp = nullptr;
    // As the initialiser of a function static, this block runs on the first input only. What has
    // to be fresh for each input is done after it.
    static const bool ready = [] {
        kffuzz::EnsureGuiApplication();
        temp = new PrivateTempFolder; // the page store and the mark tables go there
        if (!temp->isValid() || !reunion.isValid() || !program.isValid())
            std::abort();
        code4init(g_code4);
        // Errors raised by the table engine are dropped here, so they neither print nor stop the
        // run.
        g_code4.errorHandler = [](int, long, const std::string&) {};
        const QString fixture = QStringLiteral(KF_FUZZ_FIXTURE_DIR "/foxpro/");
        // The run works on a copy and leaves the fixture folder alone. QFile::copy does not
        // overwrite, but the target folder is new and empty, so a false result is a real failure.
        for (const QString& file : QDir(fixture).entryList(QDir::Files))
            if (!QFile::copy(fixture + file, reunion.filePath(file)))
                std::abort();
        // The reports only read the reunion file: it stays open throughout.
        if (!OpenReunionFile(reunion.filePath(QStringLiteral("SMITH.kfx"))))
            std::abort();
        // QTemporaryDir::path() has no trailing slash, so one is added. The folder stays empty of
        // program files, which leaves the input as the settings file under test.
        g_szProgramDir = program.path() + u'/';
        kffuzz::InstallFileServices();
        // Every answer is given at once: selections are accepted, messages are dropped and the
        // wait object shows nothing. No build can therefore block on a user.
        ReportServices services;
        services.selectFamilies = [](const QString&) { return true; };
        services.selectIndividuals = [](const QString&) { return true; };
        services.openWait = [] { return std::make_unique<CNeverCancelled>(); };
        services.message = [](const QString&) {};
        SetReportServices(std::move(services));
        return true;
    }();
    (void)ready;

    // The old files go first and the new settings are written before any report is made, so that
    // each layout is set up from this input.
    kffuzz::ClearFolder();
    const QString user = QString::fromStdString(kffuzz::Folder());
    g_szUserDataDir = user;
    kffuzz::WriteFile("DEDODAV.INI", data, size);
    for (const auto& make : Reports()) {
        const std::unique_ptr<CReport> report = make();
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>());
        // The reset comes before SetupPage, so the report's own section is applied to a layout in
        // its starting state.
        doc->ResetLayout();
        doc->SetupPage(report->LayoutSection());
        // A build that returns false skips only the page check. Files it left behind are still
        // checked below, so even an abandoned output must be well formed.
        if (report->Build(doc.get())) {
            for (int page = 1; page <= doc->m_nPageCount; ++page)
                CheckPage(doc->PageText(page));
        }
        doc.reset(); // a file output is complete now
        CheckOutput(user);
        // Removing the output keeps one report's files from being checked again as those of the
        // next. The settings file does not match the pattern and stays for the remaining reports.
        for (const QString& file : QDir(user).entryList({ QStringLiteral("out.*") }, QDir::Files))
            QFile::remove(user + file);
    }
    return 0;
}
