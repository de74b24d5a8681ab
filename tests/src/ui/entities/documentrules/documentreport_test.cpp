// The printed document list without a database: its options, the columns
// printed for the tree's visible ones (never the grouping's own field, the
// state, size, category or comment), the group captions and the header's
// project text.

#include "documentreport.h"
#include "documentlistnodes.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

namespace dc = documentcolumns;

const QString kReportNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kReportKey = QStringLiteral("{96B00000-0000-4000-8000-000000000001}");

QString captions(const QList<TKLDocumentListPrintColumn> &columns)
{
    QStringList out;
    for (const TKLDocumentListPrintColumn &c : columns)
        out << c.caption;
    return out.join(u'|');
}

TEST(DocumentReport, OptionsAndColumns)
{
    const TKLReportOptions o = KLDocumentsReportOptions(QStringLiteral("Standard"));
    EXPECT_EQ(o.reporttitle, QStringLiteral("Dokumentenliste"));
    EXPECT_EQ(o.templatename, QStringLiteral("Standard"));
    EXPECT_TRUE(o.showheader && o.canchangefontsize);
    EXPECT_EQ(o.orientation, poLandscape);
    for (const QString &parameter : o.arrOptionalParameter)
        EXPECT_TRUE(parameter.isEmpty());
    // every column, in the tree's order
    const QList<int> all = {dc::vtcComment,  dc::vtcClientname, dc::vtcTitle,        dc::vtcDocumentstate,
                            dc::vtcFilesize, dc::vtcFolder,     dc::vtcProjectname,  dc::vtcTodo,
                            dc::vtcCreator,  dc::vtcSecuritylevel, dc::vtcDocumenttype, dc::vtcDocumentNumber,
                            dc::vtcFilename, dc::vtcFiledate,   dc::vtcDateCreated};
    struct Case {
        const char *what;
        TqvKLTreeDocumentsGroupBy groupBy;
        bool links;
        QString captions;
    };
    const Case cases[] = {
        {"no grouping", klgbdNone, true,
         QStringLiteral("Kunde|Bezeichnung|Projekt|Aufgabe|Ersteller|Sicherheitsst.|Typ|Dok.Nr.|Dateiname|"
                        "Letzte Änderung|Erstellt")},
        {"by client", klgbdClient, true,
         QStringLiteral("Bezeichnung|Projekt|Aufgabe|Ersteller|Sicherheitsst.|Typ|Dok.Nr.|Dateiname|Letzte Änderung|"
                        "Erstellt")},
        {"by project", klgbdProject, true,
         QStringLiteral("Kunde|Bezeichnung|Aufgabe|Ersteller|Sicherheitsst.|Typ|Dok.Nr.|Dateiname|Letzte Änderung|"
                        "Erstellt")},
        {"by task", klgbdTodo, true,
         QStringLiteral("Kunde|Bezeichnung|Projekt|Ersteller|Sicherheitsst.|Typ|Dok.Nr.|Dateiname|Letzte Änderung|"
                        "Erstellt")},
        {"object links", klgbdNone, false,
         QStringLiteral("Bezeichnung|Ersteller|Sicherheitsst.|Typ|Dok.Nr.|Dateiname|Letzte Änderung|Erstellt")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(captions(KLDocumentsPrintColumns(all, c.groupBy, c.links)), c.captions) << c.what;
    const QList<TKLDocumentListPrintColumn> columns = KLDocumentsPrintColumns({dc::vtcTitle, dc::vtcDocumentNumber}, klgbdNone);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_TRUE(columns[0].mainText);
    EXPECT_DOUBLE_EQ(columns[0].widthCm, 7.5);
    EXPECT_TRUE(columns[1].alignRight);
}

// The printed security level says what the list's cell says, "keine" for
// no level included.
TEST(DocumentReport, TheSecurityLevelPrintsAsTheListShowsIt)
{
    const TKLDocumentListCellContext context;
    for (int level = 0; level <= 5; ++level) {
        TKLDocumentListRow row;
        row.rec.Nodetype = ntdDocument;
        row.rec.Securitylevel = level;
        const QString shown = KLDocumentListCellText(row.rec, dc::vtcSecuritylevel, context).trimmed();
        EXPECT_FALSE(shown.isEmpty()) << level;
        EXPECT_EQ(KLDocumentsPrintCell(row, dc::vtcSecuritylevel), shown) << level;
    }
    TKLDocumentListRow none;
    none.rec.Nodetype = ntdDocument;
    EXPECT_EQ(KLDocumentsPrintCell(none, dc::vtcSecuritylevel), QStringLiteral("keine"));
}

TEST(DocumentReport, GroupCaptionsAndHeader)
{
    TKLDocumentListRow row;
    row.rec.client_Nr = kReportNone;
    row.rec.project_nr = kReportNone;
    row.rec.creator_nr = kReportNone;
    const TKLDocumentListPrintContext none;
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdClient, none), QStringLiteral("< ohne Kunde >"));
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdProject, none), QStringLiteral("< ohne Projekt >"));
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdTodo, none), QStringLiteral("< ohne Aufgabe >"));
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdCreator, none), QStringLiteral("< ohne Mitarbeiter >"));
    row.rec.client_Nr = kReportKey;
    row.rec.clientname = QStringLiteral("Alpha GmbH");
    row.clientid = 101;
    row.rec.project_nr = kReportKey;
    row.rec.mainprojectname = QStringLiteral("Montage");
    row.rec.projectname = QStringLiteral("Service");
    row.todonumber = 7;
    row.rec.todosubject = QString(130, u'x');
    row.rec.creator_nr = kReportKey;
    row.firstname = QStringLiteral("Dora");
    row.lastname = QStringLiteral("Decker");
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdClient, none), QStringLiteral("Alpha GmbH [101]"));
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdProject, none), QStringLiteral("Alpha GmbH » Montage » Service"));
    // the names the header shows already are left out
    TKLDocumentListPrintContext header;
    header.clientName = QStringLiteral("Alpha GmbH");
    header.projectText = QStringLiteral("Montage");
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdProject, header), QStringLiteral("Service"));
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdTodo, none).size(), 120);
    EXPECT_EQ(KLDocumentsPrintGroupCaption(row, klgbdCreator, none), QStringLiteral("Dora Decker"));
    header.anonymousUsers = true;
    EXPECT_TRUE(KLDocumentsPrintGroupCaption(row, klgbdCreator, header).startsWith(QStringLiteral("Mitarbeiter ")));
    // rows of one client group alike, whatever the case of their keys
    TKLDocumentListRow other = row;
    other.rec.client_Nr = kReportKey.toLower();
    EXPECT_EQ(KLDocumentsPrintGroupKey(row, klgbdClient), KLDocumentsPrintGroupKey(other, klgbdClient));
    // header off and grouped by project: no project line
    EXPECT_EQ(KLDocumentsHeaderProjectText(QStringLiteral("Montage"), false, klgbdProject), QString());
    EXPECT_EQ(KLDocumentsHeaderProjectText(QStringLiteral("Montage"), true, klgbdProject), QStringLiteral("Montage"));
    EXPECT_EQ(KLDocumentsHeaderProjectText(QStringLiteral("Montage"), false, klgbdClient), QStringLiteral("Montage"));
}

} // namespace
} // namespace kl::test
