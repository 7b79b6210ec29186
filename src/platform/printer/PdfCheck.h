#pragma once
// Whether a PDF file was written to its end: its trailer points to a
// cross-reference table, and every object that table lists starts where it
// says.  A file that lost bytes anywhere (a full disk) or its end (a job cut
// short) fails the check.

#include <QByteArray>

bool IsWholePdf(const QByteArray& pdf);
