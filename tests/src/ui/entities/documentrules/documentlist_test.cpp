// The document list without a database: what counts as a master, the
// grouping's caption and order, the cells (never empty), hints and the
// header compare, the per-node file-date test, the header's columns, and
// the probe of linked files giving up on a share once it timed out.

#include "documentlistnodes.h"
#include "documentlistquery.h"
#include "documentlisttypes.h"

#include "kl_qstringprint.h"
#include "kl_sysutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The only well-formed key in these tests. It goes into client, project, task and object fields
// alike, so a case tells the masters apart by which field is filled and not by the value.
const QString kKey = QStringLiteral("{96B00000-0000-4000-8000-000000000001}");


// The first half fills one master field per case and asks whether a master is set. The second half
// gives only a table name and an object key, lets KLDocumentListApplyMasterTable change the filter
// in place, and reads the result from the filter.
TEST(DocumentList, WhatCountsAsAMaster)
{
    struct Case {
        const char *what;
        QString client, project, todo, object;
        bool set;
    };
    // The four texts stand in the order client, project, task, object, and {} leaves a field
    // empty. A filled field is not enough: "abc" counts as no master, while a key followed by
    // ";xyz" does, because its first entry is a key.
    const Case cases[] = {
        {"none", {}, {}, {}, {}, false},
        {"a client", kKey, {}, {}, {}, true},
        {"a text that is no key", QStringLiteral("abc"), {}, {}, {}, false},
        {"the first of a key list", {}, kKey + QStringLiteral(";xyz"), {}, {}, true},
        {"a task", {}, {}, kKey, {}, true},
        {"an object", {}, {}, {}, kKey, true},
    };
    // The filter is built anew for every case, so a key set by one case cannot satisfy the next.
    for (const Case &c : cases) {
        TKLDocumentListFilter f;
        f.MasterClient_Nr = c.client;
        f.MasterProject_Nr = c.project;
        f.MasterTodo_Nr = c.todo;
        f.MasterObject_Nr = c.object;
        EXPECT_EQ(KLDocumentListMasterKeySet(f), c.set) << c.what;
    }
    // the master table of a client, project or task names that master
    for (const auto &[table, field] : std::initializer_list<std::pair<const char *, QString TKLDocumentListFilter::*>>{
             {"clients", &TKLDocumentListFilter::MasterClient_Nr},
             {"projects", &TKLDocumentListFilter::MasterProject_Nr},
             {"todo", &TKLDocumentListFilter::MasterTodo_Nr}}) {
        TKLDocumentListFilter f;
        f.MasterTablename = QString::fromLatin1(table);
        f.MasterObject_Nr = kKey;
        KLDocumentListApplyMasterTable(f);
        // The member pointer picks the field that belongs to the table, so for "projects" this
        // reads f.MasterProject_Nr. The key was put into MasterObject_Nr only and must have
        // arrived there.
        EXPECT_EQ(f.*field, kKey) << table;
    }
    TKLDocumentListFilter invoice;
    invoice.MasterTablename = QStringLiteral("invoices");
    invoice.MasterObject_Nr = kKey;
    KLDocumentListApplyMasterTable(invoice);
    EXPECT_TRUE(invoice.MasterClient_Nr.isEmpty() && invoice.MasterProject_Nr.isEmpty());
}

// The caption is built from the grouping and the category flag, the category part first and a
// slash between the two. With neither there is no caption at all.
TEST(DocumentList, GroupingCaptionAndOrder)
{
    EXPECT_EQ(KLDocumentListGroupByText(klgbdNone, false), QString());
    EXPECT_EQ(KLDocumentListGroupByText(klgbdNone, true), QStringLiteral("Ordner"));
    EXPECT_EQ(KLDocumentListGroupByText(klgbdSecuritylevel, true), QStringLiteral("Ordner/Sicherheitsst."));
    EXPECT_EQ(KLDocumentListGroupByText(klgbdTodo, false), QStringLiteral("Aufgabe"));
    struct Case {
        const char *what;
        TqvKLTreeDocumentsGroupBy groupBy;
        bool byFolder;
        int column;
        bool descending;
        QString order;
    };
    // The grouping's expressions lead and the clicked column follows, so that the rows of a group
    // stay together. The direction belongs to the sort column: clients sorted by number downwards
    // give "c.clientname,d.documentnumber desc", where the client name still ascends.
    const Case cases[] = {
        {"title", klgbdNone, false, documentcolumns::vtcTitle, false, QStringLiteral("d.title asc")},
        {"client groups, number down", klgbdClient, false, documentcolumns::vtcDocumentNumber, true,
         QStringLiteral("c.clientname,d.documentnumber desc")},
        {"categories sorted by the category column", klgbdNone, true, documentcolumns::vtcFolder, true,
         QStringLiteral("df.foldername, d.documentfolder_nr desc,d.title desc")},
        // grouped by project, the client column adds nothing
        {"project groups, client column", klgbdProject, false, documentcolumns::vtcClientname, false,
         QStringLiteral("c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr")},
        {"creator", klgbdCreator, false, documentcolumns::vtcCreator, false, QStringLiteral("d.creator_nr,u.lastname, u.firstname asc")},
    };
    for (const Case &c : cases) {
        TKLDocumentListFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByFolder = c.byFolder;
        f.SortColumn = c.column;
        f.SortDescending = c.descending;
        // simplified() trims the text and folds runs of white space into one blank, so line breaks
        // in the statement do not matter. A blank after a comma still counts, which is why the
        // expected texts differ in "," and ", ".
        EXPECT_EQ(KLDocumentListSQLSortOrder(f).simplified(), c.order) << c.what;
    }
}

// Base record for the tests below, returned by value so that a test can change its copy freely.
// The node type has to be set, since group nodes get other cells, heights and marks than
// documents. CheckedOutBy holds one blank and is not empty.
TDocumentRec document()
{
    TDocumentRec r;
    r.Nodetype = ntdDocument;
    r.title = QStringLiteral("Vertrag");
    r.CheckedOutBy = QStringLiteral(" ");
    return r;
}

// Checks a document without values, one with values and a group node. A missing value has to come
// out as a single blank and not as an empty text or a zero.
TEST(DocumentList, CellsAreNeverEmpty)
{
    TDocumentRec empty = document();
    const TKLDocumentListCellContext context;
    for (int column : {documentcolumns::vtcDocumentNumber, documentcolumns::vtcFiledate, documentcolumns::vtcFilesize, documentcolumns::vtcDateCreated, documentcolumns::vtcComment, documentcolumns::vtcClientname})
        EXPECT_EQ(KLDocumentListCellText(empty, column, context), QStringLiteral(" ")) << column;
    TDocumentRec full = document();
    full.documentnumber = 12;
    // 1536 bytes are 1.5 times 1024, shown with a decimal comma as "1,5 KB".
    full.filesize = 1536;
    full.filedate = EncodeDate(2024, 3, 12);
    // A comment has to fit one line in its cell: the pair \r\n becomes one dot and the tab a
    // blank, which gives "Zeile 1.Zeile 2".
    full.nodecomment = QStringLiteral("Zeile 1\r\nZeile\t2");
    full.documentstate = dsCheckedOut;
    full.CheckedOutBy = QStringLiteral("Dora Decker");
    EXPECT_EQ(KLDocumentListCellText(full, documentcolumns::vtcDocumentNumber, context), QStringLiteral("12"));
    EXPECT_EQ(KLDocumentListCellText(full, documentcolumns::vtcFilesize, context), QStringLiteral("1,5 KB"));
    EXPECT_EQ(KLDocumentListCellText(full, documentcolumns::vtcFiledate, context), QStringLiteral("12.03.2024"));
    EXPECT_EQ(KLDocumentListCellText(full, documentcolumns::vtcComment, context), QStringLiteral("Zeile 1.Zeile 2"));
    // The state cell of a checked-out document names the holder after four blanks. The blanks are
    // part of the expected text.
    EXPECT_EQ(KLDocumentListCellText(full, documentcolumns::vtcDocumentstate, context), QStringLiteral("    Dora Decker"));
    // a group shows its caption in the first visible column only, its count beside it
    TDocumentRec group;
    group.Nodetype = ntdClient;
    group.groupbytext = QStringLiteral("Alpha GmbH");
    group.totalcount = 3;
    TKLDocumentListCellContext second;
    // Moves the first visible column away from the title, so the caption has to follow the context
    // and is not tied to the title column.
    second.firstVisibleColumn = documentcolumns::vtcDocumenttype;
    EXPECT_EQ(KLDocumentListCellText(group, documentcolumns::vtcDocumenttype, second), QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(KLDocumentListCellText(group, documentcolumns::vtcTitle, second), QStringLiteral(" "));
    EXPECT_EQ(KLDocumentListStaticText(group), QStringLiteral("/ 3"));
    EXPECT_EQ(KLDocumentListStaticText(full), QString());
}

TEST(DocumentList, HintsAndCompare)
{
    TDocumentRec link = document();
    link.documenttype = dtLink;
    link.filename = QStringLiteral("/srv/ablage/vertrag.pdf");
    link.nodecomment = QStringLiteral("unterschrieben");
    link.LastChange = EncodeDate(2024, 3, 12) + EncodeTime(10, 30, 0, 0);
    // The parts come in a fixed order, last change, title, file name and comment, with an empty
    // line between them. The name of the user is passed in by the caller and is not taken from the
    // record.
    EXPECT_EQ(KLDocumentListHint(link, documentcolumns::vtcTitle, QStringLiteral("Emil Ebert")),
              QStringLiteral("Letzte Änderung am 12.03.2024 10:30:00 von Emil Ebert\r\n\r\nDokumentname: Vertrag"
                             "\r\n\r\nDateiname: /srv/ablage/vertrag.pdf\r\n\r\nBeschreibung: unterschrieben"));
    EXPECT_EQ(KLDocumentListHint(link, documentcolumns::vtcFilename, QString()), QString());
    // A long comment is cut: of 2000 characters the hint keeps 1000.
    link.nodecomment = QString(2000, u'x');
    EXPECT_EQ(KLDocumentListHint(link, documentcolumns::vtcComment, QString()).size(), 1000);
    TDocumentRec checkedOut = document();
    checkedOut.documentstate = dsCheckedOut;
    checkedOut.CheckedOutBy = QStringLiteral("Dora Decker");
    checkedOut.CheckedOutDate = EncodeDate(2024, 3, 13) + EncodeTime(8, 0, 0, 0);
    EXPECT_EQ(KLDocumentListHint(checkedOut, documentcolumns::vtcDocumentstate, QString()),
              QStringLiteral("Ausgecheckt von: Dora Decker\r\nam 13.03.2024 08:00:00"));
    // two times of one day compare equal on the date columns
    TDocumentRec a = document(), b = document();
    a.filedate = a.date_created = EncodeDate(2024, 3, 12) + EncodeTime(8, 0, 0, 0);
    b.filedate = b.date_created = EncodeDate(2024, 3, 12) + EncodeTime(18, 0, 0, 0);
    EXPECT_EQ(KLDocumentListCompare(a, b, documentcolumns::vtcFiledate), 0);
    EXPECT_EQ(KLDocumentListCompare(a, b, documentcolumns::vtcDateCreated), 0);
    // One day later is enough to sort behind, whatever the hours: a is still at 08:00 on the 12th,
    // b now at midnight on the 13th.
    b.filedate = EncodeDate(2024, 3, 13);
    EXPECT_LT(KLDocumentListCompare(a, b, documentcolumns::vtcFiledate), 0);
    // By character code "ä" (U+00E4) would come after "B" (U+0042). The expected order therefore
    // needs a compare that follows the language's alphabet.
    a.title = QStringLiteral("äpfel");
    b.title = QStringLiteral("Birnen");
    EXPECT_LT(KLDocumentListCompare(a, b, documentcolumns::vtcTitle), 0);
    // As texts "10" would sort before "5", so a positive result shows that sizes are compared as
    // numbers.
    a.filesize = 10;
    b.filesize = 5;
    EXPECT_GT(KLDocumentListCompare(a, b, documentcolumns::vtcFilesize), 0);
}

TEST(DocumentList, FileDateTestedPerNode)
{
    TKLDocumentListFilter f;
    f.FilterDatefield = documentdatefield::klfdfFileDate;
    // Both bounds are whole days at midnight, and the last day counts in full: a file of 31 March,
    // 23:00, lies after the bound as a number but is kept.
    f.FilterDateFrom = EncodeDate(2024, 3, 1);
    f.FilterDateTill = EncodeDate(2024, 3, 31);
    struct Case {
        const char *what;
        TqvKLTreeDocumentsFilterFileType type;
        TDateTime date;
        bool kept;
    };
    // A date of zero means that no file date is known, and such a document stays although zero
    // lies before the range. For the database type the node test keeps even 29 February, because
    // the statement has already applied the filter.
    const Case cases[] = {
        {"inside", kldsAll, EncodeDate(2024, 3, 31) + EncodeTime(23, 0, 0, 0), true},
        {"before", kldsAll, EncodeDate(2024, 2, 29), false},
        {"after", kldsLinkServer, EncodeDate(2024, 4, 1), false},
        {"no file date", kldsAll, TDateTime(0), true},
        {"the statement tests the database types", kldsDatabase, EncodeDate(2024, 2, 29), true},
    };
    // One filter serves all cases and only its file type changes, so after the loop it still holds
    // the type of the last case.
    for (const Case &c : cases) {
        f.FilterFiletype = c.type;
        TDocumentRec r = document();
        r.filedate = c.date;
        EXPECT_EQ(KLDocumentListKeepsFileDate(r, f), c.kept) << c.what;
    }
    // Relies on the database type left by the last case above. A case of another type added at the
    // end would change what is tested here.
    EXPECT_TRUE(KLDocumentListFileDateFilteredPerNode(f) == false);
    f.FilterFiletype = kldsLink;
    EXPECT_TRUE(KLDocumentListFileDateFilteredPerNode(f));
}

TEST(DocumentList, HeaderColumns)
{
    const std::vector<TKLDocumentListColumnSpec> columns = KLDocumentListColumns(KLDocumentListDefaultColumns());
    // Has to be an assertion that stops the test, since the lines below index the vector with the
    // column constants. That also requires the columns to stand in the order of those constants.
    ASSERT_EQ(int(columns.size()), KLDocumentListColumnCount);
    QStringList shown;
    for (const TKLDocumentListColumnSpec &c : columns)
        if (c.shown)
            shown << c.caption;
    // the stored 127: title, type, state, level, file date, size, file name
    EXPECT_EQ(shown.join(u'|'), QStringLiteral("Titel|Typ|Status|Sicherheitsst.|Dateidatum|Größe|Dateiname"));
    EXPECT_TRUE(columns[documentcolumns::vtcDocumentNumber].alignRight && columns[documentcolumns::vtcFilesize].alignRight);
    EXPECT_TRUE(columns[documentcolumns::vtcTitle].allowFocus && columns[documentcolumns::vtcComment].allowFocus && !columns[documentcolumns::vtcFilename].allowFocus);
    // 127 is 1+2+4+8+16+32+64, the seven lowest bits, and matches the seven captions above. A
    // column is stored as the bit at its enum value, as the next line shows for the comment
    // column.
    EXPECT_EQ(KLDocumentListColumnsToInt(KLDocumentListDefaultColumns()), 127);
    EXPECT_TRUE(KLDocumentListColumnsFromInt(1 << kldComment).contains(kldComment));
}

TEST(DocumentList, LinkedFilesAndSharesThatDoNotAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Closing flushes the five bytes to disk. Before that the probe could read a smaller size than
    // the 5 expected below.
    file.close();
    // the real test: a file, a folder, a missing path
    TKLDocumentLinkProbe probe;
    const TKLDocumentFileFacts f = probe.facts(file.fileName());
    EXPECT_TRUE(f.exists && !f.isFolder);
    EXPECT_EQ(f.size, 5);
    EXPECT_GT(f.date, TDateTime(0));
    const TKLDocumentFileFacts d = probe.facts(dir.path());
    EXPECT_TRUE(d.exists && d.isFolder);
    EXPECT_FALSE(probe.facts(dir.filePath(QStringLiteral("fehlt.txt"))).exists);
    // a share that does not answer is asked once; its other files count as unreachable
    int asked = 0;
    // Replaces the real test of a path. An empty optional means that no answer came in time, as
    // opposed to true or false. The lambda counts its calls in the local variable by reference, so
    // the counter has to outlive the probe.
    TKLDocumentLinkProbe hanging([&](const QString &, int) -> std::optional<bool> {
        ++asked;
        return std::nullopt;
    });
    // The three spellings name the same share: slashes or backslashes, upper or lower case, with
    // or without "smb:". Only the first path may reach the lambda, the other two are answered from
    // the remembered timeout.
    for (const char *path : {"//server/share/a.pdf", "\\\\SERVER\\share\\b.pdf", "smb://server/share/c/d.pdf"})
        EXPECT_FALSE(hanging.facts(QString::fromLatin1(path)).exists) << path;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(hanging.timeouts(), 1);
    // The timeout is remembered per share, so a path on another server is asked again and the
    // counter goes from 1 to 2.
    EXPECT_FALSE(hanging.facts(QStringLiteral("//other/share/x.pdf")).exists);
    EXPECT_EQ(asked, 2);
    // a share that answered is read directly afterwards
    TDocumentRec rec = document();
    rec.documenttype = dtLink;
    rec.filename = file.fileName();
    // Deliberately not the file's real size of 5, so that the size shows whether the file was
    // read. With the flag off the link counts as missing and the stored 99 stays; with it on the
    // size becomes 5.
    rec.filesize = 99;
    KLDocumentListApplyFileFacts(rec, false, &probe);
    EXPECT_FALSE(rec.FileExists);
    EXPECT_EQ(rec.filesize, 99);
    KLDocumentListApplyFileFacts(rec, true, &probe);
    EXPECT_TRUE(rec.FileExists);
    EXPECT_EQ(rec.filesize, 5);
    // stored contents exist without asking
    TDocumentRec stored = document();
    stored.documenttype = dtDatabase;
    stored.filename = QStringLiteral("nirgends.pdf");
    // The file name leads nowhere and this probe never gets an answer, so FileExists can only come
    // from the document's type.
    KLDocumentListApplyFileFacts(stored, true, &hanging);
    EXPECT_TRUE(stored.FileExists);
}

// Covers when rows may have several lines, which needs both the option and the comment column,
// then the height of a row, and last the mark for the document's state.
TEST(DocumentList, RowsOfSeveralLinesAndTheStateMarks)
{
    TqvKLTreeDocumentsOptionsExt options;
    EXPECT_FALSE(KLDocumentListMultiLine(options, true));
    options.include(kloedMultiLine);
    EXPECT_TRUE(KLDocumentListMultiLine(options, true));
    EXPECT_FALSE(KLDocumentListMultiLine(options, false)) << "without the comment column one line";
    TDocumentRec folder;
    folder.Nodetype = ntdDocumentFolder;
    // comment and title are the measured text heights, and 21 is passed as the list's own height.
    // In multi-line rows the expected height is the larger of the two plus 5, with 17 as the
    // least: 60 gives 65, 45 beside 15 gives 50, 0 gives 17. A title that is not shown does not
    // count, so 15 and 45 then give 20.
    const struct {
        const char *what;
        const TDocumentRec rec;
        bool multiLine, titleShown;
        int comment, title;
        int height;
    } cases[] = {
        {"one line", document(), false, true, 60, 60, 21},
        {"a comment of four lines", document(), true, false, 60, 0, 65},
        {"a short comment below one line", document(), true, false, 12, 0, 17},
        {"no comment", document(), true, false, 0, 0, 17},
        {"a title of more lines than its comment", document(), true, true, 15, 45, 50},
        {"a title shorter than its comment", document(), true, true, 45, 15, 50},
        {"a title not shown", document(), true, false, 15, 45, 20},
        {"a category keeps the list's height", folder, true, true, 60, 60, 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KLDocumentListRowHeight(c.rec, c.multiLine, c.titleShown, c.comment, c.title, 21), c.height);
    }
    // The mark depends on the node type as well as on the state: a category gets none even if its
    // record says checked out.
    const struct {
        TKLDocumentState state;
        TKLDocumentNodeType type;
        TKLDocumentStateMark mark;
    } marks[] = {
        {dsNone, ntdDocument, TKLDocumentStateMark::None},
        {dsCheckedOut, ntdDocument, TKLDocumentStateMark::CheckedOut},
        {dsCheckedIn, ntdDocument, TKLDocumentStateMark::CheckedIn},
        {dsCheckedOut, ntdDocumentFolder, TKLDocumentStateMark::None},
    };
    for (const auto &m : marks) {
        TDocumentRec rec = document();
        rec.documentstate = m.state;
        rec.Nodetype = m.type;
        EXPECT_EQ(KLDocumentListStateMark(rec), m.mark) << int(m.state) << " " << int(m.type);
    }
}

} // namespace
} // namespace kl::test
