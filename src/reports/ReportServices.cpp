/*
 * Holds the single set of services that reports call, starting with answers that need no window.
 * Reading and replacing both go through one static object.
 */
#include "reports/ReportServices.h"

#include "util/ServiceSlot.h"

#include <QDebug>

namespace {

class CNoWait : public CReportWait {
public:
    bool Step(const QString&) override { return false; }
    void Close() override { }
};

ReportServices Headless()
{
    ReportServices s;
    s.editSettings
        = [](const CReport&, CPrintDoc*, CReportSettings&, const SettingsCommit&) { return false; };
    s.selectFamilies = [](const QString&) { return false; };
    s.selectIndividuals = [](const QString&) { return false; };
    s.openWait = [] { return std::make_unique<CNoWait>(); };
    s.message = [](const QString& text) { qWarning().noquote() << text; };
    return s;
}

ReportServices& Current()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static ReportServices services = Headless();
    return services;
}

} // namespace

const ReportServices& GetReportServices()
{
    return Current();
}

ReportServices SetReportServices(ReportServices services)
{
    // A fresh headless set supplies the fallbacks; a member added to ReportServices belongs in
    // this list too.
    return ReplaceServices(Current(), std::move(services), Headless(), &ReportServices::editSettings,
        &ReportServices::selectFamilies, &ReportServices::selectIndividuals, &ReportServices::openWait,
        &ReportServices::message);
}
