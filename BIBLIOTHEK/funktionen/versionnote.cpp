// The version note of this build and the reader of such notes in other files.
#include "versionnote.h"

#include "kl_version.h"

#include <QFile>

#include <cstring>

namespace kl {

namespace {

// The note as the linker lays it out: header, owner name (padded to 4 bytes),
// description. "used" keeps it in every program that links this file.
struct alignas(4) VersionNoteLayout {
    // Three words, eight name bytes and five words make 40 bytes without gaps, so the object in
    // memory is exactly the byte sequence that findNote walks.
    std::uint32_t nameSize;
    std::uint32_t descSize;
    std::uint32_t type;
    char name[8];
    std::uint32_t desc[5];
};
// The note below spells out the size 8 and the letters by hand; an owner name of another length
// stops the build here.
static_assert(sizeof(kKLVersionNoteOwner) == 8);

// The words are stored in the byte order of the target machine, which the reader takes from the
// ELF header. ReadVersionNote selects sections by their type and the note by owner and type; it
// does not compare the section name.
[[gnu::used, gnu::section(".note.vantrel.version"), gnu::aligned(4)]] const VersionNoteLayout kBuildVersionNote = {
    8, 20, kKLVersionNoteType, {'V', 'a', 'n', 't', 'r', 'e', 'l', '\0'},
    {KL_VERSION_MAJOR, KL_VERSION_MINOR, KL_VERSION_RELEASE, KL_VERSION_BUILD, KL_VERSION_FLAGS}};

// Reads numbers from an ELF file in the file's own width and byte order. readHeader must succeed
// before section, word or sectionCount mean anything, because it sets both and the place of the
// section table. A failed read clears m_ok for good, so several reads can run in a row and be
// checked once at the end. The QFile is held by reference and must outlive the reader.
class ElfReader {
public:
    explicit ElfReader(QFile &file) : m_file(file) {}

    bool readHeader()
    {
        unsigned char ident[16];
        if (!readAt(0, ident, sizeof ident) || std::memcmp(ident, "\177ELF", 4) != 0)
            return false;
        if (ident[4] != 1 && ident[4] != 2)
            return false;
        if (ident[5] != 1 && ident[5] != 2)
            return false;
        // Width and byte order must be known before the first multi-byte read, since number()
        // depends on m_little and the field offsets on m_64.
        m_64 = ident[4] == 2;
        m_little = ident[5] == 1;
        if (m_64) {
            m_shoff = u64(0x28);
            m_shentsize = u16(0x3A);
            m_shnum = u16(0x3C);
            m_shstrndx = u16(0x3E);
        } else {
            m_shoff = u32(0x20);
            m_shentsize = u16(0x2E);
            m_shnum = u16(0x30);
            m_shstrndx = u16(0x32);
        }
        // 64 and 40 bytes are the sizes of a section header in the two widths. Larger entries are
        // accepted because section() steps by the size the file states.
        return m_ok && m_shoff != 0 && m_shnum > 0 && m_shstrndx < m_shnum
               && m_shentsize >= (m_64 ? 64u : 40u);
    }

    struct Section {
        std::uint32_t name = 0, type = 0;
        std::uint64_t offset = 0, size = 0;
    };

    bool section(unsigned index, Section &s)
    {
        // With the table at 1000 and entries of 64 bytes, section 3 is read at 1192.
        const std::uint64_t at = m_shoff + std::uint64_t(index) * m_shentsize;
        s.name = u32(at);
        s.type = u32(at + 4);
        s.offset = m_64 ? u64(at + 0x18) : u32(at + 0x10);
        s.size = m_64 ? u64(at + 0x20) : u32(at + 0x14);
        return m_ok;
    }

    QByteArray bytes(std::uint64_t offset, std::uint64_t size)
    {
        // A section above 1 MiB or reaching past the end of the file comes back empty without
        // clearing m_ok, so the search goes on with the next section. A failed read further down
        // does clear it and ends the search.
        if (size > (1u << 20) || offset + size > std::uint64_t(m_file.size()))
            return {};
        QByteArray data(qsizetype(size), '\0');
        if (!readAt(offset, data.data(), size))
            return {};
        return data;
    }

    std::uint32_t word(const char *p) const
    {
        // Going through unsigned bytes prevents sign extension of values from 0x80 and lets the
        // word stand at any address.
        const auto *b = reinterpret_cast<const unsigned char *>(p);
        return m_little ? std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                              | std::uint32_t(b[3]) << 24
                        : std::uint32_t(b[3]) | std::uint32_t(b[2]) << 8 | std::uint32_t(b[1]) << 16
                              | std::uint32_t(b[0]) << 24;
    }

    unsigned sectionCount() const { return m_shnum; }

private:
    bool readAt(std::uint64_t offset, void *data, std::uint64_t size)
    {
        // A short read counts as a failure too, so no caller works with a half-filled buffer.
        if (!m_file.seek(qint64(offset)) || m_file.read(static_cast<char *>(data), qint64(size)) != qint64(size)) {
            m_ok = false;
            return false;
        }
        return true;
    }
    std::uint64_t number(std::uint64_t offset, int size)
    {
        unsigned char b[8] = {};
        if (!readAt(offset, b, std::uint64_t(size)))
            return 0;
        std::uint64_t value = 0;
        // The bytes 01 02 give 0x0201 in a little-endian file and 0x0102 in a big-endian one,
        // where the index runs backwards.
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(b[m_little ? i : size - 1 - i]) << (8 * i);
        return value;
    }
    std::uint16_t u16(std::uint64_t offset) { return std::uint16_t(number(offset, 2)); }
    std::uint32_t u32(std::uint64_t offset) { return std::uint32_t(number(offset, 4)); }
    std::uint64_t u64(std::uint64_t offset) { return number(offset, 8); }

    QFile &m_file;
    bool m_ok = true, m_64 = false, m_little = true;
    std::uint64_t m_shoff = 0;
    unsigned m_shentsize = 0, m_shnum = 0, m_shstrndx = 0;
};

// Walks the notes of one note section for ours.
bool findNote(const ElfReader &elf, const QByteArray &data, TKLVersionNote &version)
{
    qsizetype pos = 0;
    while (pos + 12 <= data.size()) {
        const std::uint32_t nameSize = elf.word(data.constData() + pos);
        const std::uint32_t descSize = elf.word(data.constData() + pos + 4);
        const std::uint32_t type = elf.word(data.constData() + pos + 8);
        const qsizetype nameAt = pos + 12;
        // Name and description are each padded to a multiple of 4: a size of 5 takes 8 bytes, a
        // size of 8 stays 8. For our own note at position 0 the description starts at 20 and the
        // next note at 40.
        const qsizetype descAt = nameAt + ((qsizetype(nameSize) + 3) & ~qsizetype(3));
        const qsizetype next = descAt + ((qsizetype(descSize) + 3) & ~qsizetype(3));
        // The sizes are the only way to the next note, so an implausible one ends the walk of this
        // section.
        if (nameSize > 256 || descSize > 4096 || next > data.size())
            return false;
        // At least 20 bytes guarantee the five words read below; a longer description is accepted
        // and its rest ignored.
        if (type == kKLVersionNoteType && nameSize == sizeof(kKLVersionNoteOwner) && descSize >= 20
            && std::memcmp(data.constData() + nameAt, kKLVersionNoteOwner, sizeof(kKLVersionNoteOwner)) == 0) {
            const char *d = data.constData() + descAt;
            version.major = int(elf.word(d));
            version.minor = int(elf.word(d + 4));
            version.release = int(elf.word(d + 8));
            version.build = int(elf.word(d + 12));
            version.flags = int(elf.word(d + 16));
            return true;
        }
        pos = next;
    }
    return false;
}

} // namespace

bool ReadVersionNote(const QString &fileName, TKLVersionNote &version)
{
    // Clears values of an earlier call, so a failure leaves zeros.
    version = {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ElfReader elf(file);
    if (!elf.readHeader())
        return false;
    constexpr std::uint32_t kNoteType = 7;   // SHT_NOTE
    // Entry 0 of an ELF section table is the reserved null section.
    for (unsigned i = 1; i < elf.sectionCount(); ++i) {
        ElfReader::Section s;
        if (!elf.section(i, s))
            return false;
        if (s.type != kNoteType)
            continue;
        const QByteArray data = elf.bytes(s.offset, s.size);
        if (findNote(elf, data, version))
            return true;
    }
    version = {};
    return false;
}

} // namespace kl
