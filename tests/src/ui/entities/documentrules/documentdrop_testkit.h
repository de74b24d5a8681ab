#pragma once
// Dropped data as the tests build it: local files as a "text/uri-list", one
// mail as a "message/rfc822" payload.

#include "documentdrop.h"

#include <QMimeData>
#include <QUrl>

#include <memory>

namespace kl::test {

inline std::unique_ptr<QMimeData> droppedUris(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

inline std::unique_ptr<QMimeData> droppedMessage(const QByteArray &mail)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(KLMimeMessage), mail);
    return data;
}

} // namespace kl::test
