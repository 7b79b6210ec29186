#pragma once

#include <QString>

// The maker's web service: its one base address and the pages the program
// opens there.
namespace webservice {

// Shown wherever the program names the service.
inline constexpr const char* kServiceName = "Kinfold Online";

// The address every page below is relative to (no trailing '/').
QString BaseAddress();

// The service's address of a page path ("/kinfold", "/registry.htm", ...);
// the empty path gives the home page.
QString PageUrl(const QString& path);

} // namespace webservice
