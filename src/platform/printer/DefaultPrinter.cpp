/*
 * Hands out printer devices from a replaceable factory kept in a function-local static, or a new
 * CQtPrinterDevice while that factory is empty.
 */
#include "platform/printer/DefaultPrinter.h"

#include "platform/printer/QtPrinterDevice.h"

namespace {

PrinterFactory& Factory()
{
    static PrinterFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<CPrinterDevice> GetDefaultPrinter()
{
    if (Factory())
        return Factory()();
    return std::make_unique<CQtPrinterDevice>();
}

void SetDefaultPrinterFactory(PrinterFactory factory)
{
    Factory() = std::move(factory);
}
