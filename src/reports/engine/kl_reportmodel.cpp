/*
 * Implements the ownership tree of a report and the searches by name over it. The report owns its
 * pages, a page its bands and a band its objects; adding hands over ownership and sets the back
 * pointer of a band or object, removing clears it and hands ownership back. Searches walk the tree
 * in order and return the first match as a pointer the caller does not own. Between BeginNameIndex
 * and EndNameIndex, band and object searches try a hash of names first and fall back to the walk.
 */
#include "kl_reportmodel.h"

#include <QHash>

#include <algorithm>

namespace kl::report {

namespace {

template <class T> std::unique_ptr<T> takeOut(std::vector<std::unique_ptr<T>> &items, T *item)
{
    // Matches by address, not by name; an item that is not in this list gives null and leaves the
    // list unchanged.
    const auto it = std::find_if(items.begin(), items.end(), [item](const auto &p) { return p.get() == item; });
    if (it == items.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the item; the others keep their
    // order.
    std::unique_ptr<T> taken = std::move(*it);
    items.erase(it);
    return taken;
}

} // namespace

// ---- bands

TKLReportObject *TKLBand::add(std::unique_ptr<TKLReportObject> object)
{
    object->band = this;
    m_objects.push_back(std::move(object));
    // The pointer stays valid when the vector grows, because only the owning pointers move, not
    // the objects.
    return m_objects.back().get();
}

std::unique_ptr<TKLReportObject> TKLBand::remove(TKLReportObject *object)
{
    std::unique_ptr<TKLReportObject> taken = takeOut(m_objects, object);
    if (taken)
        taken->band = nullptr;
    return taken;
}

// ---- pages

void TKLPage::SetPaper(int code)
{
    paper = code;
    switch (code) {
    case KLPaperLetter: paperWidthMm = 215.9; paperHeightMm = 279.4; break;
    case KLPaperA4: paperWidthMm = 210; paperHeightMm = 297; break;
    case KLPaperA5: paperWidthMm = 148; paperHeightMm = 210; break;
    // Any other code, not just the custom one, leaves the width and height as they were.
    default: break;
    }
}

QSizeF TKLPage::PageSize() const
{
    // The stored size is upright: A4 gives about 793.7 x 1122.5 pixels, and landscape swaps the
    // two.
    const QSizeF portrait(paperWidthMm * KLReportPixelsPerMm, paperHeightMm * KLReportPixelsPerMm);
    return orientation == TKLOrientation::Portrait ? portrait : portrait.transposed();
}

QSizeF TKLPage::PrintableSize() const
{
    const QSizeF page = PageSize();
    // Margins apply to the page as already turned, so left and right always reduce the printed
    // width. Upright A4 with 10 mm margins leaves about 718.1 x 1046.9 pixels.
    return QSizeF(page.width() - (leftMarginMm + rightMarginMm) * KLReportPixelsPerMm,
                  page.height() - (topMarginMm + bottomMarginMm) * KLReportPixelsPerMm);
}

TKLBand *TKLPage::add(std::unique_ptr<TKLBand> band)
{
    band->page = this;
    m_bands.push_back(std::move(band));
    return m_bands.back().get();
}

TKLBand *TKLPage::addBand(TKLBandType type, const QString &name)
{
    auto band = std::make_unique<TKLBand>(type);
    band->name = name;
    return add(std::move(band));
}

std::unique_ptr<TKLBand> TKLPage::remove(TKLBand *band)
{
    std::unique_ptr<TKLBand> taken = takeOut(m_bands, band);
    if (taken)
        taken->page = nullptr;
    return taken;
}

// ---- the report

struct TKLReport::TNameIndex {
    // These pointers own nothing: bands and objects must not be destroyed while the index exists.
    QHash<TKLReportNameKey, TKLBand *> bands;
    QHash<TKLReportNameKey, TKLReportObject *> objects;
};

// Constructor and destructor are defined here, where TNameIndex is complete, because the
// unique_ptr member needs the full type to delete it.
TKLReport::TKLReport() = default;
TKLReport::~TKLReport() = default;

void TKLReport::Clear()
{
    // The index goes first, as it points into the pages released below.
    m_nameIndex.reset();
    name.clear();
    tag = 0;
    doublePass = false;
    printIfEmpty = false;
    showOutline = false;
    dataPageName = QStringLiteral("Data");
    script.clear();
    variables.clear();
    styles.clear();
    dataSets.clear();
    m_pages.clear();
}

void TKLReport::SetVariable(const QString &name, const QString &value, TKLVariableKind kind)
{
    for (TKLReportVariable &v : variables)
        if (KLReportSameName(v.name, name)) {
            // An existing variable is changed in place, so it keeps its position and the spelling
            // of its name.
            v.value = value;
            v.kind = kind;
            return;
        }
    variables.append({name, kind, value});
}

const TKLReportVariable *TKLReport::FindVariable(const QString &name) const
{
    for (const TKLReportVariable &v : variables)
        if (KLReportSameName(v.name, name))
            return &v;
    return nullptr;
}

TKLReportStyle *TKLReport::FindStyle(const QString &name)
{
    for (TKLReportStyle &s : styles)
        if (KLReportSameName(s.name, name))
            return &s;
    return nullptr;
}

const TKLReportStyle *TKLReport::FindStyle(const QString &name) const
{
    return const_cast<TKLReport *>(this)->FindStyle(name);
}

TKLDataSetDef *TKLReport::FindDataSet(const QString &name)
{
    for (TKLDataSetDef &d : dataSets)
        if (KLReportSameName(d.name, name))
            return &d;
    return nullptr;
}

TKLPage *TKLReport::addPage(const QString &name)
{
    auto page = std::make_unique<TKLPage>();
    page->name = name;
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

// Pages are not in the name index; this search walks the list even while an index exists.
TKLPage *TKLReport::FindPage(const QString &name) const
{
    for (const auto &p : m_pages)
        if (KLReportSameName(p->name, name))
            return p.get();
    return nullptr;
}

void TKLReport::BeginNameIndex()
{
    // The first of a name wins, as in the search among them.
    auto index = std::make_unique<TNameIndex>();
    for (const auto &p : m_pages)
        for (const auto &b : p->bands()) {
            // QHash's insert replaces an existing value, so without this check the last of two
            // equal names would win and the index would disagree with the walk.
            if (!index->bands.contains({b->name}))
                index->bands.insert({b->name}, b.get());
            for (const auto &o : b->objects())
                if (!index->objects.contains({o->name}))
                    index->objects.insert({o->name}, o.get());
        }
    m_nameIndex = std::move(index);
}

void TKLReport::EndNameIndex()
{
    m_nameIndex.reset();
}

TKLBand *TKLReport::FindBand(const QString &name) const
{
    // Names are public and may change after the index was built, so a hit counts only if the band
    // still bears the name; otherwise the walk below decides.
    if (m_nameIndex)
        if (TKLBand *band = m_nameIndex->bands.value({name}); band && KLReportSameName(band->name, name))
            return band;
    for (const auto &p : m_pages)
        for (const auto &b : p->bands())
            if (KLReportSameName(b->name, name))
                return b.get();
    return nullptr;
}

TKLReportObject *TKLReport::FindObject(const QString &name) const
{
    if (m_nameIndex)
        if (TKLReportObject *object = m_nameIndex->objects.value({name});
            object && KLReportSameName(object->name, name))
            return object;
    for (const auto &p : m_pages)
        for (const auto &b : p->bands())
            for (const auto &o : b->objects())
                if (KLReportSameName(o->name, name))
                    return o.get();
    return nullptr;
}

bool TKLReport::NameExists(const QString &name) const
{
    // The data page's name counts as taken even when no page in the list carries it.
    return KLReportSameName(name, dataPageName) || FindPage(name) || FindBand(name) || FindObject(name);
}

QString TKLReport::UniqueName(const QString &base) const
{
    // Gaps are filled: with Memo1 and Memo3 in use, base "Memo" gives Memo2. Nothing is reserved,
    // so a second call returns the same name until something bears it.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!NameExists(candidate))
            return candidate;
    }
}

QList<TKLReportObject *> TKLReport::AllObjects() const
{
    // The list is a snapshot of pointers still owned by their bands; later additions do not appear
    // in it.
    QList<TKLReportObject *> all;
    for (const auto &p : m_pages)
        for (const auto &b : p->bands())
            for (const auto &o : b->objects())
                all.append(o.get());
    return all;
}

} // namespace kl::report
