/*
 * Turns a clicked link of the overview page back into a record kind and key, accepting only a
 * known table name followed by a GUID key.
 */
#include "overviewlinks.h"

#include "guidkeys.h"

#include <QStringList>

namespace kl {

TKLOverviewLink KLDecodeOverviewLink(const QString &link)
{
    const QStringList parts = link.split(u';');
    if (parts.size() != 2 || !KLIsGuidKeyText(parts.at(1)))
        return {};
    static const struct {
        const char16_t *table;
        TKLOverviewLinkKind kind;
    } kinds[] = {
        {u"projects", TKLOverviewLinkKind::Project}, {u"todo", TKLOverviewLinkKind::Todo},
        {u"notes", TKLOverviewLinkKind::Note},       {u"quotes", TKLOverviewLinkKind::Quote},
        {u"contacts", TKLOverviewLinkKind::Contact}, {u"invoices", TKLOverviewLinkKind::Invoice},
    };
    for (const auto &k : kinds)
        if (parts.at(0) == QStringView(k.table))
            return {k.kind, parts.at(1)};
    return {};
}

} // namespace kl
