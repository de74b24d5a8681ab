/*
 * Builds the header columns of the project items list from a fixed table and decides which of them
 * are offered, shown or hidden. The table is indexed by header position, while the offered set
 * holds list members; KLProjectItemsColumnAt and KLProjectItemsHeaderColumnOf translate between
 * the two. Nothing is kept between calls: the rights and the installation come in with the
 * environment, and the narrowing changes the offered set its caller passes in.
 */
#include "projectitemscolumns.h"

#include "userfieldcaptions.h"

namespace kl {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// One column as made: caption (empty for the user fields), width, minimum,
// maximum (-1: none), alignment.
struct TColumnDef {
    const char *caption;
    int width, minWidth, maxWidth;
    Qt::Alignment alignment;
};

// By position.
const TColumnDef kColumns[KLProjectItemsHeaderColumnCount] = {
    {"Leistung", 200, 100, 600, kLeft},
    {"Nr.", 50, 50, 600, kLeft},
    {"Art", 80, 60, -1, kLeft},
    {"Projektname", 100, 50, 600, kLeft},
    {"Kategorie", 100, 50, 200, kLeft},
    {"Erbracht", 80, 60, -1, kLeft},
    {"Abrechnungsdatum", 110, 50, -1, kLeft},
    {"Mitarbeiter", 100, 50, 400, kLeft},
    {"Ort", 100, 50, 400, kLeft},
    {"Einkaufspreis", 90, 60, -1, kRight},
    {"Verkaufspreis", 90, 60, -1, kRight},
    {"Menge", 70, 50, -1, kRight},
    {"Gesamt(EK)", 80, 60, -1, kRight},
    {"Gesamt(VK)", 80, 60, -1, kRight},
    {"Gewinn", 80, 60, -1, kRight},
    {"Mwst.%", 60, 60, 80, kRight},
    {"", 120, 50, -1, kLeft},
    {"", 120, 50, -1, kLeft},
    {"", 120, 50, -1, kLeft},
    {"", 120, 50, -1, kLeft},
    {"", 120, 50, -1, kLeft},
    {"Kommentar", 400, 100, -1, kLeft},
};

// The range is tested before the cast because the column chooser passes a plain int; -1 or 22 is
// simply no money column.
bool isMoneyColumn(int position)
{
    return position >= 0 && position < KLProjectItemsHeaderColumnCount
           && KLProjectItemsMoneyColumns.contains(TqvKLTreeProjectItemsHeaderColumn(position));
}

} // namespace

TKLProjectItemsUserfield KLProjectItemsUserfield(const QStringList &captions, int n)
{
    // Works on a copy padded with empty lines until line n exists: one caption and n = 3 gives two
    // more lines. A list that is long enough stays as it is.
    QStringList lines = captions;
    while (lines.size() < n)
        lines.append(QString());
    TKLProjectItemsUserfield field;
    KLGetUserfieldCaptionEx(lines, n, field.caption, field.shown);
    return field;
}

QList<TKLProjectItemsHeaderColumn> KLProjectItemsHeaderColumns(const TqvKLTreeProjectItemsColumns &available,
                                                               const TKLProjectItemsEnv &env)
{
    QList<TKLProjectItemsHeaderColumn> columns;
    for (int p = 0; p < KLProjectItemsHeaderColumnCount; ++p) {
        const auto position = TqvKLTreeProjectItemsHeaderColumn(p);
        const TColumnDef &d = kColumns[p];
        TKLProjectItemsHeaderColumn c;
        c.position = position;
        c.caption = QString::fromUtf8(d.caption);
        c.width = d.width;
        c.minWidth = d.minWidth;
        c.maxWidth = d.maxWidth;
        c.alignment = d.alignment;
        // A rule that clears mayShow keeps the column away for good. A user field hidden by its
        // caption only loses shownByRule, so mayShow stays true and the user can still switch it
        // on.
        bool shownByRule = true;
        if (position == vtcpiProjectItemType)
            shownByRule = c.mayShow = false;
        else if (position == vtcpiUsername)
            shownByRule = c.mayShow = !env.singleUser;
        else if (isMoneyColumn(p))
            shownByRule = c.mayShow = env.pricesVisible;
        else if (position >= vtcpiUserdefined1 && position <= vtcpiUserdefined5) {
            // Positions count on from the first user field, captions from 1: the third user column
            // gives 2 + 1 = 3.
            const TKLProjectItemsUserfield field = KLProjectItemsUserfield(env.userfieldCaptions, p - vtcpiUserdefined1 + 1);
            c.caption = field.caption;
            shownByRule = field.shown;
        }
        c.visible = shownByRule && available.contains(KLProjectItemsColumnAt(position));
        columns.append(c);
    }
    return columns;
}

TqvKLTreeProjectItemsColumns KLProjectItemsDefaultColumnsAvailable()
{
    TqvKLTreeProjectItemsColumns columns;
    // Runs over the enum values, so moving a member into or out of this range changes what a new
    // list offers.
    for (int c = klpiProjectItemname; c <= klpiTotalAccountable; ++c)
        columns.include(TqvKLTreeProjectItemsColumn(c));
    columns.exclude(klpiProjectItemType);
    return columns;
}

TqvKLTreeProjectItemsColumns KLProjectItemsColumnsAvailableLoaded(TqvKLTreeProjectItemsColumns value)
{
    value.exclude(klpiProjectItemType);
    return value;
}

TqvKLTreeProjectItemsHeaderColumns KLNarrowProjectItemsColumns(TqvKLTreeProjectItemsColumns &available,
                                                               const TKLProjectItemsEnv &env)
{
    TqvKLTreeProjectItemsHeaderColumns hidden;
    // Takes the member out of the offered set and notes its header column in one step, so the two
    // results agree. The column is reported even if it was not offered before.
    const auto drop = [&](TqvKLTreeProjectItemsColumn member) {
        available.exclude(member);
        hidden.include(KLProjectItemsHeaderColumnOf(member));
    };
    drop(klpiProjectItemType);
    if (env.singleUser || env.anonymousNames)
        drop(klpiUsername);
    // These members are listed by hand, apart from KLProjectItemsMoneyColumns; a new money column
    // has to be entered in both.
    if (!env.pricesVisible)
        for (TqvKLTreeProjectItemsColumn m : {klpiPricePayable, klpiPriceAccountable, klpiTotalPayable, klpiTotal,
                                              klpiTotalAccountable})
            drop(m);
    return hidden;
}

TKLProjectItemsChooserItem KLProjectItemsColumnChooserItem(int position, const QString &caption,
                                                           const TKLProjectItemsEnv &env)
{
    // The order of the tests matters: the item name is decided before the caption is looked at, so
    // it stays listed but locked even with an empty caption.
    if (position == vtcpiProjectItemType)
        return klpiciHidden;
    if (isMoneyColumn(position) && !env.pricesVisible)
        return klpiciHidden;
    if (position == vtcpiProjectItemname)
        return klpiciDisabled;
    if (caption.isEmpty())
        return klpiciHidden;
    return klpiciNormal;
}

} // namespace kl
