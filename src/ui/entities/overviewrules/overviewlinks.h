#pragma once
// The links of the overview page: "table;key" names the row a click opens.

#include <QString>

namespace kl {

// The kinds a click opens; every other kind opens nothing (the page is built
// again all the same).
enum class TKLOverviewLinkKind { None, Project, Todo, Note, Quote, Contact, Invoice };

struct TKLOverviewLink {
    TKLOverviewLinkKind kind = TKLOverviewLinkKind::None;
    QString key;
};

// The kind and key of a link value: "projects", "todo", "notes", "quotes",
// "contacts" or "invoices", ";" and a GUID key. Anything else ("clients",
// "ctilog", a key that is no GUID, more parts) gives kind None and no key.
TKLOverviewLink KLDecodeOverviewLink(const QString &link);

} // namespace kl
