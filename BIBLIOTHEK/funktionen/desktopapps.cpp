// The desktop's programs for files: desktop entries, mimeapps.list and xdg-open.
#include "desktopapps.h"

#include "cmdline.h"
#include "fileutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace kl {

namespace {

// Finds out which installed program belongs to a file and builds the command that starts it.
// readKeyFile parses desktop entries and mimeapps.list files into nested hashes,
// installedApplications turns the entries into records, and defaultApplication weighs these
// against the user's lists. The chosen record's Exec line then goes through splitExec and
// DesktopExecArguments and ends as an argument list for StartProgram. Neither records nor lists
// are kept between calls, so a changed entry counts at the next query, at the price of reading the
// folders again. ShellOpenFile takes a separate path and leaves the choice of program to xdg-open.
const QString kDesktopGroup = QStringLiteral("Desktop Entry");
const QString kDefaultGroup = QStringLiteral("Default Applications");
const QString kAddedGroup = QStringLiteral("Added Associations");
const QString kRemovedGroup = QStringLiteral("Removed Associations");
const QString kTextPlain = QStringLiteral("text/plain");

// Groups of key=value lines (desktop entries and mimeapps.list share the form).
using TKeyFile = QHash<QString, QHash<QString, QString>>;

// A file that cannot be opened gives an empty result, the same as one without groups. Groups of
// the same name are merged, and a group enters the result only with its first key=value line.
TKeyFile readKeyFile(const QString &fileName)
{
    TKeyFile result;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return result;
    QString group;
    while (!in.atEnd()) {
        // Trimming also takes off the line end, with or without a carriage return, so that the
        // tests below see the bare text.
        const QString line = QString::fromUtf8(in.readLine(65536)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // An '=' in front would mean an empty key, and lines before the first header belong to no
        // group. Only the first '=' divides: "Exec=app --a=b" keeps "app --a=b" as its value.
        if (eq <= 0 || group.isEmpty())
            continue;
        QHash<QString, QString> &values = result[group];
        const QString key = line.left(eq).trimmed();
        if (!values.contains(key))   // the first of repeated keys counts
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return result;
}

// A list value ("a;b;") as its pieces.
QStringList listValue(const QString &value)
{
    QStringList result;
    // Blanks around a piece and pieces of nothing but blanks vanish: "a; ;b;" gives "a" and "b".
    for (const QString &piece : value.split(u';', Qt::SkipEmptyParts)) {
        const QString item = piece.trimmed();
        if (!item.isEmpty())
            result << item;
    }
    return result;
}

// The string escapes of a desktop-entry value undone (\s \n \t \r \\).
QString unescapeValue(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': result += u' '; break;
        case 'n': result += u'\n'; break;
        case 't': result += u'\t'; break;
        case 'r': result += u'\r'; break;
        case '\\': result += u'\\'; break;
        // Other escapes stay whole, because the quoting escapes of an Exec value, such as \" or
        // \$, are resolved later by splitExec.
        default:
            result += u'\\';
            result += next;
            break;
        }
    }
    return result;
}

// Qt names the user's own folder before the system folders; the precedence in the lookups below
// rests on that order.
QStringList configFolders() { return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation); }

// The paths are put together without a look at the disk; both users of the list test for
// themselves what exists.
QStringList applicationFolders()
{
    QStringList result;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        result << data + QStringLiteral("/applications");
    return result;
}

// The mimeapps.list files in their order of precedence: per folder (config
// home, config dirs, applications of data home and data dirs) the lists of the
// current desktops first, then the plain one.
QStringList mimeappsLists()
{
    QStringList desktops;
    // The variable may name several desktops: "One:Two" gives one-mimeapps.list, then
    // two-mimeapps.list, then the plain list. When it is unset, just the plain list remains.
    for (const QString &name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << name.toLower() + QStringLiteral("-mimeapps.list");
    desktops << QStringLiteral("mimeapps.list");
    QStringList result;
    // Folders form the outer loop, so the plain list of an earlier folder outranks a desktop's own
    // list in a later one.
    for (const QString &folder : configFolders() + applicationFolders()) {
        for (const QString &name : desktops) {
            const QString file = folder + u'/' + name;
            if (QFileInfo(file).isFile())
                result << file;
        }
    }
    return result;
}

// The installed application entries by id, the first folder's entry of an id counting.
QList<TDesktopApplication> installedApplications()
{
    QList<TDesktopApplication> result;
    QSet<QString> seen;
    for (const QString &folder : applicationFolders()) {
        if (!QFileInfo(folder).isDir())
            continue;
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The directory iterator promises no order. Sorting keeps the result repeatable, which
        // matters because defaultApplication takes the first entry that lists a type.
        files.sort();
        for (const QString &file : files) {
            // A subfolder becomes part of the id: "sub/editor.desktop" below the folder gives
            // "sub-editor.desktop".
            const QString id = QDir(folder).relativeFilePath(file).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // The id is noted before the entry is read. A hidden or unusable entry in the user's
            // folder thereby still masks the system entry of the same id.
            seen.insert(id);
            TDesktopApplication app;
            if (ReadDesktopApplication(file, app)) {
                // ReadDesktopApplication knows just the bare file name; the id with its subfolder
                // part replaces it here.
                app.id = id;
                result << app;
            }
        }
    }
    return result;
}

// The type and its aliases, canonical name first.
QStringList typeNames(const QString &mimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // A type the MIME database does not know is looked for under the given name alone, since lists
    // and entries may still mention it.
    if (!type.isValid())
        return {mimeType};
    QStringList result{type.name()};
    for (const QString &alias : type.aliases())
        if (!result.contains(alias))
            result << alias;
    if (!result.contains(mimeType))
        result << mimeType;
    return result;
}

// The ids a group of the mimeapps.list files gives the type, in precedence order.
QStringList listedIds(const QList<TKeyFile> &lists, const QString &group, const QStringList &types)
{
    QStringList result;
    // The order of the lists outranks that of the names: an id found under an alias in the first
    // list comes before one found under the canonical name in the second.
    for (const TKeyFile &list : lists) {
        const QHash<QString, QString> values = list.value(group);
        for (const QString &type : types)
            for (const QString &id : listValue(values.value(type)))
                if (!result.contains(id))
                    result << id;
    }
    return result;
}

// On a miss `app` is left untouched, so defaultApplication can go on trying further ids with the
// same variable.
bool lookUp(const QList<TDesktopApplication> &installed, const QString &id, TDesktopApplication &app)
{
    for (const TDesktopApplication &candidate : installed) {
        if (candidate.id == id) {
            app = candidate;
            return true;
        }
    }
    return false;
}

// Compares exact text, so `types` must already contain the aliases that typeNames supplies.
bool listsAny(const TDesktopApplication &app, const QStringList &types)
{
    return std::any_of(types.cbegin(), types.cend(),
                       [&app](const QString &type) { return app.mimeTypes.contains(type); });
}

bool defaultApplication(const QList<TDesktopApplication> &installed, const QString &mimeType,
                        TDesktopApplication &app)
{
    QList<TKeyFile> lists;
    for (const QString &file : mimeappsLists())
        lists << readKeyFile(file);
    const QStringList types = typeNames(mimeType);
    // An id whose program is not installed is passed over and the next one tried. The removed
    // associations play no part for an explicit default.
    for (const QString &id : listedIds(lists, kDefaultGroup, types))
        if (lookUp(installed, id, app))
            return true;
    // Removals are gathered from all lists before they are applied, so one in any list bars the id
    // from the two steps below, wherever its association stands.
    const QStringList removed = listedIds(lists, kRemovedGroup, types);
    for (const QString &id : listedIds(lists, kAddedGroup, types))
        if (!removed.contains(id) && lookUp(installed, id, app))
            return true;
    for (const TDesktopApplication &candidate : installed) {
        if (!removed.contains(candidate.id) && listsAny(candidate, types)) {
            app = candidate;
            return true;
        }
    }
    return false;
}

// The four codes are treated alike because one file is passed per start; %u and %U receive the
// plain path, not a URL.
bool isFileCode(QChar c) { return c == u'f' || c == u'F' || c == u'u' || c == u'U'; }

bool isDroppedCode(QChar c)
{
    return c == u'd' || c == u'D' || c == u'n' || c == u'N' || c == u'v' || c == u'm';
}

// A word after splitting. The quotes are gone from `text` by then, so `quoted` records that the
// word had some, even around a part of it: DesktopExecArguments expands such a word differently
// and keeps it when empty.
struct ExecWord {
    QString text;
    bool quoted = false;
};

// Splits the unescaped Exec value into words; false for an open quote.
bool splitExec(const QString &exec, QList<ExecWord> &words)
{
    ExecWord word;
    bool inWord = false;
    bool inQuote = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuote) {
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar next = exec.at(i + 1);
                // Inside quotes only these four characters lose their backslash; before any other
                // character it stays in the text.
                if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                    word.text += next;
                    ++i;
                    continue;
                }
            }
            // The closing quote ends the quoting but not the word: "a b"c becomes the single word
            // a bc.
            if (c == u'"') {
                inQuote = false;
                continue;
            }
            word.text += c;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            // Several blanks in a row produce no empty words, since inWord is already false at the
            // second one.
            if (inWord)
                words << word;
            word = ExecWord();
            inWord = false;
            continue;
        }
        // Set before the quote test, so that an empty pair of quotes still counts as a word and
        // yields an empty argument.
        inWord = true;
        if (c == u'"') {
            inQuote = true;
            word.quoted = true;
            continue;
        }
        word.text += c;
    }
    if (inQuote)
        return false;
    if (inWord)
        words << word;
    return true;
}

} // namespace

QString FileMimeType(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).name();
}

bool ReadDesktopApplication(const QString &desktopFile, TDesktopApplication &app)
{
    // Cleared first, so that every false return leaves an empty record behind.
    app = TDesktopApplication();
    const TKeyFile file = readKeyFile(desktopFile);
    if (!file.contains(kDesktopGroup))
        return false;
    const QHash<QString, QString> entry = file.value(kDesktopGroup);
    if (entry.value(QStringLiteral("Type")) != QLatin1String("Application")
        || entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    const QString exec = unescapeValue(entry.value(QStringLiteral("Exec")));
    if (exec.trimmed().isEmpty())
        return false;
    const QString tryExec = unescapeValue(entry.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty()) {
        // With a slash TryExec is taken as a path, otherwise it is searched for in PATH.
        const bool found = tryExec.contains(u'/') ? QFileInfo(tryExec).isExecutable()
                                                 : !QStandardPaths::findExecutable(tryExec).isEmpty();
        if (!found)
            return false;
    }
    app.id = QFileInfo(desktopFile).fileName();
    app.fileName = QFileInfo(desktopFile).absoluteFilePath();
    const QString german = entry.value(QStringLiteral("Name[de]"));
    app.name = unescapeValue(german.isEmpty() ? entry.value(QStringLiteral("Name")) : german);
    // The string escapes are already undone here, so splitExec has just the quoting left to
    // resolve: \\$ in the file is stored as \$ and becomes $ inside quotes.
    app.exec = exec;
    app.icon = unescapeValue(entry.value(QStringLiteral("Icon")));
    app.mimeTypes = listValue(entry.value(QStringLiteral("MimeType")));
    return true;
}

bool FindDesktopApplication(const QString &id, TDesktopApplication &app)
{
    return lookUp(installedApplications(), id, app);
}

bool DefaultApplicationForMimeType(const QString &mimeType, TDesktopApplication &app)
{
    app = TDesktopApplication();
    if (mimeType.isEmpty())
        return false;
    return defaultApplication(installedApplications(), mimeType, app);
}

QList<TDesktopApplication> ApplicationsForMimeType(const QString &mimeType)
{
    QList<TDesktopApplication> result;
    if (mimeType.isEmpty())
        return result;
    const QList<TDesktopApplication> installed = installedApplications();
    // The type's own names and those of its ancestors go into one list, so a general editor is
    // offered for a special text type too.
    QStringList types = typeNames(mimeType);
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid())
        for (const QString &ancestor : type.allAncestors())
            types << typeNames(ancestor);

    QList<TDesktopApplication> others;
    for (const TDesktopApplication &candidate : installed)
        if (listsAny(candidate, types))
            others << candidate;
    TDesktopApplication preferred;
    // Asked for the type itself, not its ancestors. Without a default, preferred.id stays empty
    // and the comparison below drops no entry.
    if (defaultApplication(installed, mimeType, preferred))
        result << preferred;
    // The stable sort keeps entries of equal name in the order of their folders.
    std::stable_sort(others.begin(), others.end(), [](const TDesktopApplication &a, const TDesktopApplication &b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    for (const TDesktopApplication &app : others)
        if (app.id != preferred.id)
            result << app;
    return result;
}

bool EditorApplicationForFile(const QString &path, TDesktopApplication &app)
{
    return DefaultApplicationForMimeType(FileMimeType(path), app)
           || DefaultApplicationForMimeType(kTextPlain, app);
}

QStringList DesktopExecArguments(const TDesktopApplication &app, const QString &file)
{
    QList<ExecWord> words;
    if (!splitExec(app.exec, words) || words.isEmpty())
        return {};
    QStringList result;
    bool filePlaced = false;
    for (const ExecWord &word : words) {
        const QString &text = word.text;
        // A file code standing alone becomes exactly one argument, blanks in the path included.
        // For example, app "%%" %f with the file /tmp/a b gives the three arguments app, % and
        // /tmp/a b.
        if (!word.quoted && text.size() == 2 && text.at(0) == u'%') {
            const QChar code = text.at(1);
            if (isFileCode(code)) {
                result << file;
                filePlaced = true;
                continue;
            }
            if (code == u'i') {
                if (!app.icon.isEmpty())
                    result << QStringLiteral("--icon") << app.icon;
                continue;
            }
            // %%, %c and %k fall through to the general expansion below, which handles them at any
            // place in a word.
            if (code != u'%' && code != u'c' && code != u'k')
                continue;   // deprecated or unknown: dropped
        }
        QString expanded;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c != u'%' || i + 1 >= text.size()) {
                expanded += c;
                continue;
            }
            const QChar code = text.at(++i);
            if (code == u'%')
                expanded += u'%';
            else if (word.quoted)
                continue;   // a quoted argument takes no field but %%
            else if (isFileCode(code)) {
                expanded += file;
                filePlaced = true;
            } else if (code == u'c')
                expanded += app.name;
            else if (code == u'k')
                expanded += app.fileName;
            else if (code == u'i')
                expanded += app.icon;
            else if (!isDroppedCode(code))
                continue;
        }
        // A word whose codes all expanded to nothing disappears, while a quoted one remains as a
        // deliberate empty argument.
        if (!expanded.isEmpty() || word.quoted)
            result << expanded;
    }
    // The first element is the program to start; without it the arguments are of no use.
    if (result.isEmpty() || result.first().isEmpty())
        return {};
    if (!filePlaced)
        result << file;
    return result;
}

bool LaunchDesktopApplication(const TDesktopApplication &app, const QString &file)
{
    const QStringList arguments = DesktopExecArguments(app, file);
    if (arguments.isEmpty())
        return false;
    return StartProgram(arguments.first(), arguments.mid(1), QString());
}

int ShellOpenFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 2;
    // The absolute path begins with '/', so a file name starting with '-' is not read as an
    // option.
    const int code =
        RunProgramAndWait({QStringLiteral("xdg-open"), QFileInfo(path).absoluteFilePath()}, kShellOpenAnswerMs);
    // xdg-open may stay alive as long as the program it opened, so still running after the wait
    // counts as success.
    if (code == 0 || code == kStillActive)
        return kShellOpenDone;
    // -1 means that xdg-open could not be started; 2 is its own code for a missing file.
    if (code == -1 || code == 2)
        return 2;
    return kShellNoAssociation;
}

bool IsExecutableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    static const QStringList kExtensions{QStringLiteral("exe"), QStringLiteral("bat"), QStringLiteral("vbs"),
                                         QStringLiteral("cmd"), QStringLiteral("sh"), QStringLiteral("desktop")};
    // The name alone decides here, even for a file that does not exist; the tests below need a
    // real file.
    if (kExtensions.contains(info.suffix().toLower()))
        return true;
    if (!info.exists())
        return false;
    if (info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return true;
    static const QStringList kExecutableTypes{
        QStringLiteral("application/x-executable"),     QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),     QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),   QStringLiteral("application/x-bat")};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    // inherits also accepts types derived from the listed ones, and their aliases.
    return std::any_of(kExecutableTypes.cbegin(), kExecutableTypes.cend(),
                       [&type](const QString &name) { return type.inherits(name); });
}

} // namespace kl
