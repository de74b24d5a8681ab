#pragma once
// The addresses the contact views hand to the desktop: a contact's web site
// (with "https://" in front when it names no scheme), a "mailto:" address
// and the search page of the web map service for a postal address. Only web
// and mail addresses come out: a stored "file:" value, another scheme or a
// mail address that would carry parameters of its own gives an empty text,
// so that nothing is opened.

#include <QString>

namespace kl {

// The web map service's search page (without the query).
inline constexpr char16_t KLContactMapService[] = u"https://www.openstreetmap.org/search";

// The web site as an http or https address; empty when it names another scheme.
QString KLContactWebsiteUrl(const QString &website);
// "mailto:" and the address (percent-encoded), with a subject when given;
// empty when the address is empty or carries "?" or a line break.
QString KLContactMailtoUrl(const QString &email, const QString &subject = QString());
// The map service's search for the address: "/?q=" and the URL-encoded text;
// empty for an empty address.
QString KLContactMapUrl(const QString &address);

} // namespace kl
