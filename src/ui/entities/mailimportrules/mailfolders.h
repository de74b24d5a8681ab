#pragma once
// The configured mail sources and the folder tree the folder picker shows.
// The sources are kept in the user's settings, section "MailSources"
// ("Count", then per source n from 1 "Kind<n>", "Name<n>", "Location<n>",
// "Host<n>", "Port<n>", "User<n>", "Password<n>", the password scrambled as
// the mail settings keep passwords). A chosen folder is kept as the pair of
// the source's name and the folder's path.

#include "mailsource.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

inline constexpr char16_t kMailSourcesSection[] = u"MailSources";

QList<TKLMailSourceSettings> KLReadMailSources();
void KLWriteMailSources(const QList<TKLMailSourceSettings> &sources);

// The message when no source is configured: names the setting.
QString KLNoMailSourceText();

// A chosen folder: the source's name and the path inside it.
struct TKLMailFolderRef {
    QString source;
    QString path;
    bool operator==(const TKLMailFolderRef &) const = default;
    bool isEmpty() const { return source.isEmpty(); }
};

struct TKLMailFolderNode {
    QString caption;
    TKLMailFolderRef folder;
    bool bold = false;        // a source at the top
    bool selectable = true;   // a folder (a source itself is none)
    QList<TKLMailFolderNode> children;
};

struct TKLMailFolderTree {
    QList<TKLMailFolderNode> roots;  // one per source, in the configured order
    QStringList errors;              // sources that could not be read, with why
    int count = 0;                   // the folders found
};

// Reads every source's folder tree (a source that fails stays as an empty
// top with its error).
TKLMailFolderTree KLLoadMailFolderTree(const QList<TKLMailSourceSettings> &sources);
// The source of the name; null when none is configured so.
const TKLMailSourceSettings *KLFindMailSource(const QList<TKLMailSourceSettings> &sources, const QString &name);
// "Gefundene Ordner: %d".
QString KLMailFolderCountText(int count);
// The caption of a folder for the import form: parent, " » ", folder
// ("Quelle » Ordner" for a top folder).
QString KLMailFolderCaption(const TKLMailFolderTree &tree, const TKLMailFolderRef &folder);

} // namespace kl
