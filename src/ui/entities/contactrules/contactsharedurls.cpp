/*
 * Turns stored contact texts into addresses the desktop can open, and answers with an empty text
 * for input it refuses.
 */
#include "contactsharedurls.h"

#include "internet.h"

#include <QUrl>

namespace kl {

QString KLContactWebsiteUrl(const QString &website)
{
    const QString site = website.trimmed();
    if (site.isEmpty() || site.contains(u'\n') || site.contains(u'\r'))
        return QString();
    const qsizetype colon = site.indexOf(u':');
    const qsizetype slash = site.indexOf(u'/');
    // a scheme comes before the first slash and is letters only ("host:8080" is none)
    bool hasScheme = false;
    if (colon > 0 && (slash < 0 || colon < slash)) {
        hasScheme = true;
        for (const QChar c : QStringView(site).left(colon))
            if (!c.isLetter() && c != u'+' && c != u'-' && c != u'.')
                hasScheme = false;
        // A digit after the colon marks a port. "example.org:8080" passes the loop, since letters
        // and dots are allowed there, and only this test makes it a host.
        if (hasScheme && colon + 1 < site.size() && site.at(colon + 1).isDigit())
            hasScheme = false;
    }
    if (!hasScheme)
        return QStringLiteral("https://") + site;
    // Lower case serves the comparison only; the site is returned in its stored spelling.
    const QString scheme = site.left(colon).toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    return site;
}

QString KLContactMailtoUrl(const QString &email, const QString &subject)
{
    const QString address = email.trimmed();
    if (address.isEmpty() || address.contains(u'?') || address.contains(u'\n') || address.contains(u'\r'))
        return QString();
    QString url = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@.+-_"));
    if (!subject.isEmpty())
        url += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    return url;
}

QString KLContactMapUrl(const QString &address)
{
    if (address.trimmed().isEmpty())
        return QString();
    return QString::fromUtf16(KLContactMapService) + QStringLiteral("/?q=") + UrlEncodeText(address);
}

} // namespace kl
