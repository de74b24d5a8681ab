#pragma once
// The stored form of a document's content: the file's bytes as a zlib stream
// at the fastest level; read back with a zlib or a gzip header.

#include <QByteArray>
#include <QString>

namespace kl {

// The file compressed as stored content. Raises kl::Exception when the file
// cannot be read.
QByteArray KLDocumentContentOfFile(const QString &path);
// Writes the inflated content into the target, replacing a file there; the
// file gets no rights for others. False for damaged content, which leaves the
// target as it was (none when there was none); raises kl::Exception when the
// target cannot be written.
bool KLInflateDocumentContent(const QByteArray &content, const QString &target);

} // namespace kl
