#pragma once
// Writes a small ELF file (64-bit, little endian) whose only content is the
// suite's version note, as a stand-in for a program file of a given version.
// `padding` bytes of filler make it as large as a test needs.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace kl::test {

inline QByteArray ElfWithVersionNote(int major, int minor, int release, int build, int flags = 0,
                                     int padding = 0)
{
    auto put = [](QByteArray &b, std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    QByteArray note;
    put(note, 8, 4);
    put(note, 20, 4);
    put(note, 1, 4);
    note.append("Vantrel\0", 8);
    for (int v : {major, minor, release, build, flags})
        put(note, std::uint32_t(v), 4);
    const QByteArray names = QByteArray("\0.note.vantrel.version\0.shstrtab\0", 33);
    const std::uint64_t noteAt = 64;
    const std::uint64_t namesAt = noteAt + std::uint64_t(note.size());
    const std::uint64_t fillAt = namesAt + std::uint64_t(names.size());
    std::uint64_t sectionsAt = fillAt + std::uint64_t(padding);
    sectionsAt = (sectionsAt + 7) & ~std::uint64_t(7);

    QByteArray elf("\177ELF\2\1\1", 7);
    elf.append(QByteArray(9, '\0'));
    put(elf, 2, 2);             // executable
    put(elf, 62, 2);            // x86-64
    put(elf, 1, 4);             // version
    put(elf, 0, 8);             // entry
    put(elf, 0, 8);             // program headers: none
    put(elf, sectionsAt, 8);    // section headers
    put(elf, 0, 4);             // flags
    put(elf, 64, 2);            // header size
    put(elf, 56, 2);
    put(elf, 0, 2);
    put(elf, 64, 2);            // section header size
    put(elf, 3, 2);             // sections: null, the note, the names
    put(elf, 2, 2);             // names section
    elf.append(note);
    elf.append(names);
    for (std::uint64_t i = fillAt; i < sectionsAt; ++i)   // filler that does not compress
        elf.append(char((i * 7919 + i / 251) % 251));
    auto section = [&](std::uint32_t name, std::uint32_t type, std::uint64_t offset, std::uint64_t size) {
        put(elf, name, 4);
        put(elf, type, 4);
        put(elf, type == 7 ? 2 : 0, 8);   // flags: allocated for the note
        put(elf, 0, 8);                   // address
        put(elf, offset, 8);
        put(elf, size, 8);
        put(elf, 0, 4);
        put(elf, 0, 4);
        put(elf, 4, 8);                   // alignment
        put(elf, 0, 8);
    };
    elf.append(QByteArray(64, '\0'));
    section(1, 7, noteAt, std::uint64_t(note.size()));
    section(23, 3, namesAt, std::uint64_t(names.size()));
    return elf;
}

inline bool WriteElfWithVersionNote(const QString &fileName, int major, int minor, int release, int build,
                                    int padding = 0)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = ElfWithVersionNote(major, minor, release, build, 0, padding);
    return f.write(data) == data.size() && f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace kl::test
