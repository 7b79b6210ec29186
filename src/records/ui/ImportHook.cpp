#include "records/ui/ImportHook.h"

namespace {

ImportHandler& Handler()
{
    static ImportHandler handler;
    return handler;
}

} // namespace

void SetImportHandler(ImportHandler handler)
{
    Handler() = std::move(handler);
}

bool HasImportHandler()
{
    return static_cast<bool>(Handler());
}

bool RunImportHandler(QWidget* parent)
{
    // A copy: the handler may replace itself while it runs.
    const ImportHandler handler = Handler();
    return handler ? handler(parent) : false;
}
