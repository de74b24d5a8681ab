// The document dialog's rules without a database: the checks of a new
// document against the administrator's settings, the warning labels, the
// types offered for a file of the temporary folder, the state of the
// controls, the targets in the stores and the presets handed through the hook.

#include "documenteditrules.h"

#include "kl_qstringprint.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Calls the dialog's rule functions with plain values: files in a temporary folder, a
// TSysConfiguration filled by hand and input structures. The same limits are looked at from three
// sides: KLDocumentEditCheckNew refuses with a caption and a text, KLDocumentEditWarnings gives
// the labels for extension and size, and KLDocumentEditControls turns a shown warning into a
// locked save button. Most of this runs through tables of cases in which a row names its input and
// the expected outcome. The last test covers the types offered, the target paths and the presets
// on their way into a list and back.
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000B1}");
const QString kFolder = QStringLiteral("{7F000000-0000-4000-8000-0000000000B1}");
// Has two meanings by its place: as a client it says that there is no link, as a folder it is the
// general folder, which counts as chosen and cannot be deleted.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// One bit for each type the administrator may allow, 79 in sum. 4 alone admits dtLink and 64 alone
// dtLinkServerHierarchic; the 16 of dtDatabaseTemplate is not part of it.
constexpr int kAllTypes = 1 | 2 | 4 | 8 | 64;

class DocumentEditRules : public ::testing::Test {
protected:
    QString write(const QString &name, qint64 size)
    {
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // resize gives the file its length without any data being written, so the 2 MB file costs
        // next to nothing.
        EXPECT_TRUE(f.resize(size));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DocumentEditRules, ChecksOfANewDocumentRefuseInTheirOrder)
{
    const QString folder = dir.path() + QStringLiteral("/Ablage");
    QDir().mkpath(folder);
    const QString small = write(QStringLiteral("brief.txt"), 100);
    // 2 * 1024 * 1024 is 2097152 bytes, twice the limit of 1048576 used below; the message shows
    // them as 2,0 MB and 1,0 MB.
    const QString big = write(QStringLiteral("scan.pdf"), 2 * 1024 * 1024);
    const QString zip = write(QStringLiteral("a.zip"), 10);
    // Lies in the temporary folder, because that is where an imported mail is recognised. The
    // fixture's folder does not cover it, so the test removes it by hand after the loop.
    const QString mail = GetTempDir() + QStringLiteral("email_documenteditrules.eml");
    {
        // The block ends the life of f and so closes the file before it is checked; an empty file
        // is enough.
        QFile f(mail);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Rows may stop early: members left out take the defaults given here, so a short row means all
    // types, no size limit, links allowed and an accepted document.
    struct Case {
        const char *name;
        TKLDocumentType type;
        QString file;
        int types = kAllTypes;
        // 0 sets no limit: the 10 bytes of the archive on a client pass into the data safe.
        int maxSize = 0;
        bool allowLink = true;
        QString table;
        QString include;
        QString caption;   // empty: accepted
        QString text;      // checked when set
    };
    const QString check = QStringLiteral("Eingabeprüfung");
    // The size limit concerns the two data safe types only; the same 2 MB pass as a link and into
    // the central store. The two archive rows differ in their table: on an invoice ".zip" is
    // refused even though the list of allowed endings names it, on a client it passes. A mail may
    // not become a link, but may be stored read-only.
    const Case cases[] = {
        {"folder as data safe", dtDatabase, folder, kAllTypes, 0, true, {}, {}, check,
         QStringLiteral("Ordner können nur über den Typ \"Verknüpfung\" hinzugefügt werden.")},
        {"folder as link", dtLink, folder},
        {"2 MB in the data safe", dtDatabase, big, kAllTypes, 1048576, true, {}, {},
         QStringLiteral("Unzulässige Dateigröße"),
         QStringLiteral("Der Administrator hat nur nur Dateien mit einer maximalen Größe von 1,0 MB zugelassen. Diese "
                        "Datei hat jedoch eine Größe von 2,0 MB.")},
        {"2 MB read-only in the data safe", dtDatabaseReadOnly, big, kAllTypes, 1048576, true, {}, {},
         QStringLiteral("Unzulässige Dateigröße")},
        {"2 MB as link", dtLink, big, kAllTypes, 1048576},
        {"2 MB into the central store", dtLinkServer, big, kAllTypes, 1048576},
        {"types 4: data safe", dtDatabase, small, 4, 0, true, {}, {}, check,
         QStringLiteral("Der Dateityp \"Datensafe\" wurde vom Administrator in der Konfiguration nicht zugelassen")},
        {"types 4: central store", dtLinkServer, small, 4, 0, true, {}, {}, check},
        {"types 4: project structure", dtLinkServerHierarchic, small, 4, 0, true, {}, {}, check},
        {"types 4: link", dtLink, small, 4},
        {"types 64: link", dtLink, small, 64, 0, true, {}, {}, check},
        {"types 64: read-only", dtDatabaseReadOnly, small, 64, 0, true, {}, {}, check},
        {"types 64: project structure", dtLinkServerHierarchic, small, 64},
        {"link not allowed here", dtLink, small, kAllTypes, 0, false, {}, {}, check,
         QStringLiteral("Der Dateityp \"Verknüpfung\" ist in diesem Fall nicht zulässig.")},
        {"a mail as link", dtLink, mail, kAllTypes, 0, true, {}, {}, check,
         QStringLiteral("Der Typ \"Verknüpfung\" ist bei Import von E-Mails nicht verfügbar.")},
        {"a mail read-only", dtDatabaseReadOnly, mail},
        {"an archive on an invoice", dtDatabase, zip, kAllTypes, 0, true, QStringLiteral("invoices"),
         QStringLiteral("*.zip;*.pdf"), QStringLiteral("Unzulässige Dateiendung"),
         QStringLiteral("Dateien mit der Endung \".zip\" sind vom Administrator in der Konfiguration nicht "
                        "zugelassen.\r\n\r\nErlaubte Endungen sind: *.zip;*.pdf\r\nVerbotene Endungen sind: ")},
        {"an archive on a client", dtDatabase, zip, kAllTypes, 0, true, {}, QStringLiteral("*.zip;*.pdf")},
        {"a missing file", dtDatabase, dir.path() + QStringLiteral("/fehlt.txt"), kAllTypes, 0, true, {}, {},
         QStringLiteral("Datei nicht gefunden")},
    };
    for (const Case &c : cases) {
        // A new configuration for each row, so that no limit carries over from the row before.
        TSysConfiguration config;
        config.DMSTypes = c.types;
        config.DMSMaxSize = c.maxSize;
        config.DMSIncludeFiles = c.include;
        const TKLDocumentEditRefusal r = KLDocumentEditCheckNew(c.type, c.file, c.allowLink, c.table, config);
        EXPECT_EQ(r.caption, c.caption) << c.name;
        EXPECT_EQ(r.refused(), !c.caption.isEmpty()) << c.name;
        if (!c.text.isEmpty())
            EXPECT_EQ(r.text, c.text) << c.name;
    }
    QFile::remove(mail);

    // The none key, an empty string and text that is no key all count as no link, so nothing is
    // left to attach the document to.
    const TKLDocumentEditRefusal none = KLDocumentEditCheckLinks(kNone, QString(), QStringLiteral("abc"), {}, {});
    EXPECT_EQ(none.caption, QStringLiteral("Programmhinweis"));
    EXPECT_EQ(none.focus, TKLDocumentEditRefusal::Focus::Links);
    EXPECT_FALSE(KLDocumentEditCheckLinks(kClient, {}, {}, {}, {}).refused());
    EXPECT_FALSE(KLDocumentEditCheckLinks({}, {}, {}, QStringLiteral("invoices"), kClient).refused());
    // A client alone or a table with its row is enough; a table without the row's key is not.
    EXPECT_TRUE(KLDocumentEditCheckLinks({}, {}, {}, QStringLiteral("invoices"), QString()).refused());
}

TEST_F(DocumentEditRules, WarningLabelsAndTheSaveButtonsFollowTheFile)
{
    TSysConfiguration config;
    config.DMSTypes = kAllTypes;
    config.DMSIncludeFiles = QStringLiteral("*.zip;*.pdf");
    config.DMSMaxSize = 1048576;
    const QString zip = write(QStringLiteral("a.zip"), 10);
    const QString big = write(QStringLiteral("scan.pdf"), 2 * 1024 * 1024);
    // The ending is in capitals on purpose: further down it still has to bring up the parameter
    // field.
    const QString exe = write(QStringLiteral("start.EXE"), 10);

    // The invoice has its own rule and its own wording: ".zip" is in the configured list and still
    // draws a warning here, while the same file without a table draws none.
    TKLDocumentEditWarnings w = KLDocumentEditWarnings(zip, dtDatabase, QStringLiteral("invoices"), config);
    EXPECT_EQ(w.extension, QStringLiteral("Dateien mit der Endung \".zip\" sind als Rechnungsanhang nicht zugelassen."));
    EXPECT_TRUE(w.size.isEmpty());
    EXPECT_FALSE(KLDocumentEditWarnings(zip, dtDatabase, QString(), config).any());
    // ".txt" is missing from the list, so this time the wording names the administrator's
    // configuration; being a link does not exempt the file.
    w = KLDocumentEditWarnings(write(QStringLiteral("b.txt"), 5), dtLink, QString(), config);
    EXPECT_EQ(w.extension,
              QStringLiteral("Dateien mit der Endung \".txt\" sind vom Administrator in der Konfiguration nicht zugelassen."));
    EXPECT_FALSE(KLDocumentEditWarnings(big, dtDatabase, QString(), config).size.isEmpty());
    // As in the check on saving, the size matters for the data safe and not for a link.
    EXPECT_TRUE(KLDocumentEditWarnings(big, dtLink, QString(), config).size.isEmpty());

    // A complete input that may be saved. The cases below spoil one point of it, so a locked
    // button can be traced to that point.
    TKLDocumentEditInput in;
    in.facts.canEdit = true;
    in.facts.canDeleteFolder = true;
    in.changed = true;
    in.title = QStringLiteral("Anhang");
    in.folder_nr = kNone;
    in.fileName = zip;
    in.client_nr = kClient;
    in.tableName = QStringLiteral("invoices");
    in.objectNr = kClient;
    struct Case {
        const char *name;
        std::function<void(TKLDocumentEditInput &)> change;
        bool save;
    };
    // A title of blanks counts as missing. A table without its row locks saving although the
    // client is still set, so the client does not make up for it. With neither table nor client
    // saving is locked too, unless all three link panels are hidden: then the user has no way to
    // choose a link and none is asked for.
    const Case cases[] = {
        {"ready", [](TKLDocumentEditInput &) {}, true},
        {"a warning shows", [](TKLDocumentEditInput &i) { i.warning = true; }, false},
        {"no title", [](TKLDocumentEditInput &i) { i.title = QStringLiteral("  "); }, false},
        {"no folder", [](TKLDocumentEditInput &i) { i.folder_nr.clear(); }, false},
        {"unchanged", [](TKLDocumentEditInput &i) { i.changed = false; }, false},
        {"a table without its row", [](TKLDocumentEditInput &i) { i.objectNr.clear(); }, false},
        {"no table, no link", [](TKLDocumentEditInput &i) { i.tableName.clear(); i.client_nr = kNone; }, false},
        {"no table, no link, no panel",
         [](TKLDocumentEditInput &i) {
             i.tableName.clear();
             i.client_nr = kNone;
             i.clientPanel = i.projectPanel = i.taskPanel = false;
         },
         true},
    };
    for (const Case &c : cases) {
        // The change works on a copy, which keeps the base input intact for the next case and for
        // the checks after the loop.
        TKLDocumentEditInput i = in;
        c.change(i);
        EXPECT_EQ(KLDocumentEditControls(i).saveEnabled, c.save) << c.name;
    }
    const TKLDocumentEditState s = KLDocumentEditControls(in);
    EXPECT_FALSE(s.linksVisible);
    EXPECT_FALSE(s.optionsVisible);
    EXPECT_TRUE(s.modifiedMark);
    EXPECT_FALSE(s.deleteFolderEnabled);   // the general folder stays
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));
    // Now a stored, unchanged document in the central store, with a program as its file and a real
    // folder. The cancel button then reads "Schließen" instead of "Abbruch", and the file can no
    // longer be changed.
    in.fileName = exe;
    in.folder_nr = kFolder;
    in.changed = false;
    in.isNew = false;
    in.type = dtLinkServer;
    const TKLDocumentEditState t = KLDocumentEditControls(in);
    EXPECT_TRUE(t.parameterVisible);
    EXPECT_TRUE(t.deleteFolderEnabled);
    EXPECT_TRUE(t.targetVisible);
    EXPECT_FALSE(t.fileEnabled);
    EXPECT_EQ(t.cancelCaption, QStringLiteral("Schließen"));
    // Only the path changes here; an existing folder is recognised from the disk.
    in.fileName = dir.path();
    EXPECT_TRUE(KLDocumentEditControls(in).isFolder);
}

TEST_F(DocumentEditRules, TypesTargetsAndPresets)
{
    const std::vector<TKLDocumentType> all = {dtDatabase, dtDatabaseReadOnly, dtLink, dtLinkServer,
                                              dtLinkServerHierarchic};
    // Without dtDatabase and dtLink: a link would point to a file in the temporary folder, which
    // is not meant to stay.
    const std::vector<TKLDocumentType> mail = {dtDatabaseReadOnly, dtLinkServer, dtLinkServerHierarchic};
    EXPECT_EQ(KLDocumentEditTypes(dir.path() + QStringLiteral("/a.txt")), all);
    EXPECT_EQ(KLDocumentEditTypes(GetTempDir() + QStringLiteral("email_x.eml")), mail);
    // The comparison ignores case, and the path need not exist for it.
    EXPECT_EQ(KLDocumentEditTypes(GetTempDir().toUpper() + QStringLiteral("EMAIL_X.EML")), mail);
    // The text begins with the temporary folder, but ".." leads out of it. A bare comparison of
    // the beginning would take this file for a mail and offer too few types.
    EXPECT_EQ(KLDocumentEditTypes(GetTempDir() + QStringLiteral("../elsewhere/a.txt")), all);

    TSysConfiguration config;
    // The two slashes at the end must come out as one in "/srv/ablage/Plan.pdf".
    config.DMSServerPath = QStringLiteral("/srv/ablage//");
    EXPECT_EQ(KLDocumentEditTargetPath(dtLinkServer, QStringLiteral("/home/a/Plan.pdf"), {}, {}, {}, config),
              QStringLiteral("/srv/ablage/Plan.pdf"));
    // A link leaves its file where it is, so there is no target to show.
    EXPECT_TRUE(KLDocumentEditTargetPath(dtLink, QStringLiteral("/home/a/Plan.pdf"), {}, {}, {}, config).isEmpty());
    // The project structure cannot name a folder while the three keys are empty, so it gives no
    // path instead of one directly under the root.
    EXPECT_TRUE(KLDocumentEditTargetPath(dtLinkServerHierarchic, QStringLiteral("/home/a/Plan.pdf"), {}, {}, {},
                                         config)
                    .isEmpty());
    config.DMSServerPath.clear();
    EXPECT_TRUE(KLDocumentEditTargetPath(dtLinkServer, QStringLiteral("/home/a/Plan.pdf"), {}, {}, {}, config).isEmpty());

    // type, fixedType and allowFileLink are set against their defaults, which are checked below
    // with an empty list; a value lost on the way would show.
    TKLDocumentEditPresets p;
    p.type = dtLinkServer;
    p.fixedType = true;
    p.parameter = QStringLiteral("-x");
    p.folder_nr = kFolder;
    p.title = QStringLiteral("Titel");
    p.allowFileLink = false;
    const TKLDocumentEditPresets back = KLDocumentEditPresetsOf(KLDocumentEditPresetList(p));
    EXPECT_EQ(back.type, dtLinkServer);
    EXPECT_TRUE(back.fixedType);
    EXPECT_EQ(back.parameter, QStringLiteral("-x"));
    EXPECT_EQ(back.folder_nr, kFolder);
    EXPECT_EQ(back.title, QStringLiteral("Titel"));
    EXPECT_FALSE(back.allowFileLink);
    const TKLDocumentEditPresets empty = KLDocumentEditPresetsOf({});
    EXPECT_EQ(empty.type, dtDatabase);
    EXPECT_FALSE(empty.fixedType);
    EXPECT_TRUE(empty.allowFileLink);
    // Values in the list are checked one by one: the number 6 ends as dtDatabase, and a folder
    // that is no key is emptied, so the SQL text does not get through.
    const TKLDocumentEditPresets bad = KLDocumentEditPresetsOf({6, false, QString(), QStringLiteral("x' or 1=1")});
    EXPECT_EQ(bad.type, dtDatabase);
    EXPECT_TRUE(bad.folder_nr.isEmpty());

    EXPECT_EQ(KLDocumentTypeBit(dtLinkServerHierarchic), 64);
    EXPECT_EQ(KLDocumentTypeBit(dtDatabaseTemplate), 16);
    // True for a type whose content lies in the database row, false for one that keeps a file in
    // the store.
    EXPECT_TRUE(KLDocumentTypeInRow(dtDatabaseReadOnly));
    EXPECT_FALSE(KLDocumentTypeInRow(dtLinkServer));
}

} // namespace
