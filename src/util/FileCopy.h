#pragma once

#include <QString>

// The text FileCopy reports on failure.
inline constexpr char kFileCopyError[] = "Error copying file";

// Copies the bytes of src to dst.  The copy is written beside dst and renamed
// into place only when complete, so a failure leaves dst as it was (and
// creates nothing); copying a file onto itself changes nothing and succeeds.
// On failure reports "Error copying file" (ReportError) and returns false.
bool FileCopy(const QString& dst, const QString& src);
