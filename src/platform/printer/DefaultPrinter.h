#pragma once

#include "platform/printer/PrinterDevice.h"

#include <functional>
#include <memory>

// Obtains the default printer without asking the user.  Tests install a
// factory that hands out a device with fixed metrics instead.
using PrinterFactory = std::function<std::unique_ptr<CPrinterDevice>()>;

// A new device for the default printer; null when there is none.
std::unique_ptr<CPrinterDevice> GetDefaultPrinter();

// Replaces the source of default printers; an empty factory restores the
// system's default printer.
void SetDefaultPrinterFactory(PrinterFactory factory);
