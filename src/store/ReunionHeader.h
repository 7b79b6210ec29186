#pragma once
// The header file (extension KFX) of a reunion file: 5008 bytes read and
// written in one piece.  Its first 32-bit little-endian integer is 1 in every
// file the program creates and doubles as the "a reunion file is open" flag.

#include <array>
#include <cstdint>

struct REUNIONHEADER {
    std::int32_t nValid = 0;
    std::array<std::uint8_t, 5004> reserved {};
};

inline constexpr std::size_t kReunionHeaderSize = 5008;

// The open file's header; all zero while none is open.
extern REUNIONHEADER g_ReunionHeader;

// Reads exactly kReunionHeaderSize bytes of g_szReunionDir + g_szReunionName
// (found regardless of case) into g_ReunionHeader.  False when the file is
// missing, not a regular file (a named pipe, a device, a folder), shorter
// or unreadable; g_ReunionHeader is then unchanged.
bool ReadReunionHeader();
// Writes g_ReunionHeader to g_szReunionDir + g_szReunionName, creating or
// replacing it (written beside it, then renamed into place).
bool WriteReunionHeader();
// nValid of g_ReunionHeader: nonzero while a reunion file is open.
long IsReunionOpen();
