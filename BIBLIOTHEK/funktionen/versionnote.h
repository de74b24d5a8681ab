#pragma once
// The version of a program file of the suite, read from the file without
// running it: every program that links the version routines carries an ELF
// note (section ".note.vantrel.version", owner "Vantrel", type 1) with five
// 32-bit words: major, minor, release, build and the file flags.

#include <QString>

#include <cstdint>

namespace kl {

inline constexpr char kKLVersionNoteSection[] = ".note.vantrel.version";
inline constexpr char kKLVersionNoteOwner[] = "Vantrel";
inline constexpr std::uint32_t kKLVersionNoteType = 1;

struct TKLVersionNote {
    int major = 0, minor = 0, release = 0, build = 0, flags = 0;
};

// Reads the version note of an ELF file (32 or 64 bit, either byte order);
// false when the file is missing, no ELF file or has no such note.
bool ReadVersionNote(const QString &fileName, TKLVersionNote &version);

} // namespace kl
