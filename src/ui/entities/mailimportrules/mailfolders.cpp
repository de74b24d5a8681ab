/*
 * Keeps the configured mail sources in the user's settings and turns them into the tree of folders
 * a user picks from. KLReadMailSources and KLWriteMailSources share one numbered key scheme, so a
 * change to one needs the same change in the other. KLLoadMailFolderTree opens each source in turn
 * and hangs its folders below a node that cannot be chosen itself. KLMailFolderCaption later
 * searches that tree for a stored reference.
 */
#include "mailfolders.h"

#include "kluserparams.h"
#include "mailftpsettings.h"

namespace kl {

namespace {

QString section() { return QString::fromUtf16(kMailSourcesSection); }

// Entries count from 1 and the number follows without a separator: key("Port", 2) gives "Port2".
QString key(const char *name, int n) { return QString::fromLatin1(name) + QString::number(n); }

// Copies a folder and, by recursion, everything below it. The count is shared by the whole walk,
// so nested folders are counted too: a folder with two children adds 3.
TKLMailFolderNode folderNode(const QString &source, const TKLMailFolder &folder, int &count)
{
    TKLMailFolderNode node;
    node.caption = folder.name;
    node.folder = {source, folder.path};
    ++count;
    for (const TKLMailFolder &child : folder.children)
        node.children.append(folderNode(source, child, count));
    return node;
}

// Searches depth first and returns a pointer into the given tree, valid only while that tree is
// unchanged. `above` is the node whose children are being searched, null at the top; `parent` is
// written only on a match.
const TKLMailFolderNode *findNode(const QList<TKLMailFolderNode> &nodes, const TKLMailFolderRef &folder,
                                  const TKLMailFolderNode **parent, const TKLMailFolderNode *above)
{
    for (const TKLMailFolderNode &node : nodes) {
        if (node.selectable && node.folder == folder) {
            *parent = above;
            return &node;
        }
        if (const TKLMailFolderNode *found = findNode(node.children, folder, parent, &node))
            return found;
    }
    return nullptr;
}

} // namespace

QList<TKLMailSourceSettings> KLReadMailSources()
{
    QList<TKLMailSourceSettings> out;
    const int count = KLReadUserParam(section(), QStringLiteral("Count"), TVariant(0)).toInt();
    for (int n = 1; n <= count; ++n) {
        TKLMailSourceSettings s;
        const int kind = KLReadUserParam(section(), key("Kind", n), TVariant(0)).toInt();
        // An entry with an unknown kind is skipped before the cast, while the numbering of the
        // others stays as stored.
        if (kind < 0 || kind > int(TKLMailSourceKind::Imap))
            continue;
        s.kind = TKLMailSourceKind(kind);
        s.name = KLReadUserParam(section(), key("Name", n), TVariant(QString())).toString();
        s.location = KLReadUserParam(section(), key("Location", n), TVariant(QString())).toString();
        s.host = KLReadUserParam(section(), key("Host", n), TVariant(QString())).toString();
        s.port = KLReadUserParam(section(), key("Port", n), TVariant(993)).toInt();
        s.user = KLReadUserParam(section(), key("User", n), TVariant(QString())).toString();
        s.scrambledPassword = KLReadUserParam(section(), key("Password", n), TVariant(QString())).toString();
        if (!s.name.isEmpty())
            out.append(s);
    }
    return out;
}

void KLWriteMailSources(const QList<TKLMailSourceSettings> &sources)
{
    // The reader stops at Count, so keys with higher numbers are not read after the list has
    // become shorter.
    KLWriteUserParam(section(), QStringLiteral("Count"), TVariant(int(sources.size())));
    for (int n = 1; n <= sources.size(); ++n) {
        const TKLMailSourceSettings &s = sources[n - 1];
        KLWriteUserParam(section(), key("Kind", n), TVariant(int(s.kind)));
        KLWriteUserParam(section(), key("Name", n), TVariant(s.name));
        KLWriteUserParam(section(), key("Location", n), TVariant(s.location));
        KLWriteUserParam(section(), key("Host", n), TVariant(s.host));
        KLWriteUserParam(section(), key("Port", n), TVariant(s.port));
        KLWriteUserParam(section(), key("User", n), TVariant(s.user));
        KLWriteUserParam(section(), key("Password", n), TVariant(s.scrambledPassword));
    }
}

QString KLNoMailSourceText()
{
    return QStringLiteral("Es ist keine E-Mail-Quelle eingerichtet. Bitte tragen Sie unter "
                          "\"Einstellungen » E-Mail-Quellen\" einen Maildir-Ordner, eine mbox-Datei, "
                          "einen Ordner mit .eml-Dateien oder ein IMAP-Postfach ein.");
}

TKLMailFolderTree KLLoadMailFolderTree(const QList<TKLMailSourceSettings> &sources)
{
    TKLMailFolderTree tree;
    for (const TKLMailSourceSettings &settings : sources) {
        TKLMailFolderNode root;
        root.caption = settings.name;
        root.folder = {settings.name, QString()};
        root.bold = true;
        // The path is empty here, and findNode passes over nodes that are not selectable, so a
        // reference to a source alone finds nothing.
        root.selectable = false;
        QList<TKLMailFolder> folders;
        QString error;
        const auto source = KLMakeMailSource(settings);
        if (source && source->folders(folders, error)) {
            for (const TKLMailFolder &folder : folders)
                root.children.append(folderNode(settings.name, folder, tree.count));
        } else {
            tree.errors << QStringLiteral("%1: %2").arg(settings.name, error);
        }
        // Appended on success and failure alike, which keeps one root per source in the given
        // order.
        tree.roots.append(root);
    }
    return tree;
}

// The result points into the caller's list, so the list must outlive it. The comparison is exact,
// and the first of several equal names wins.
const TKLMailSourceSettings *KLFindMailSource(const QList<TKLMailSourceSettings> &sources, const QString &name)
{
    for (const TKLMailSourceSettings &s : sources)
        if (s.name == name)
            return &s;
    return nullptr;
}

QString KLMailFolderCountText(int count) { return QStringLiteral("Gefundene Ordner: %1").arg(count); }

// Gives an empty text when the folder is not in the tree, for instance because its source could
// not be read. Only the direct parent is named: "A/B/C" is shown as "B » C".
QString KLMailFolderCaption(const TKLMailFolderTree &tree, const TKLMailFolderRef &folder)
{
    const TKLMailFolderNode *parent = nullptr;
    const TKLMailFolderNode *node = findNode(tree.roots, folder, &parent, nullptr);
    if (!node)
        return {};
    return (parent ? parent->caption : folder.source) + QStringLiteral(" » ") + node->caption;
}

} // namespace kl
