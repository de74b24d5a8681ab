/*
 * Prints the rows of a project list or sends them by e-mail as a PDF. The report options are asked
 * first, because the switches depend on them. The list's own statement is then narrowed to the
 * selected nodes or the given key and run, and totals, columns and report are built from its rows.
 * The list's print mode finally chooses between the print dialog and the e-mail. Each opener that
 * is set takes the place of one dialog, and a cancelled or failed step ends the run with false.
 */
#include "projectlistprinttree.h"

#include "projectlistprintreport.h"
#include "projectstree.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_emailreport.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportoutput.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "kladquery.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl {

using namespace report;

namespace {

const QString kPricesVisible = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");

// The billing unit and price of the signed-in user (single-user installations bill at them).
void userRate(TKLProjectPrintCellContext &cells)
{
    const QString user = KLCurrentUserNr();
    // Without a valid user key the cells keep the rate they had, as they do when the query finds
    // no row.
    if (!KLIsGuidKeyText(user))
        return;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select billingunit, priceperbillingunit from users where user_nr = :u"),
        {{QStringLiteral("u"), user}}, false);
    if (q && !q->Eof()) {
        // Fields are read by position, so 0 and 1 must match the order of the columns in the
        // select.
        cells.userBillingUnit = q->Fields(0).AsInteger();
        cells.userPricePerBillingUnit = q->Fields(1).AsFloat();
    }
}

} // namespace

bool KLPrintProjectList(TqvKLTreeProjects &tree, const QString &key, bool, const TKLProjectListPrintOpeners &openers)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool singleUser = KLIsSingleUser();
    const bool listShowsUsers = tree.OptionsExt().contains(klpoShowUsers);
    // Without a system configuration the template is empty and the client module counts as
    // inactive.
    TKLReportOptions options = KLProjectPrintReportOptions(sys ? sys->Printtemplate : QString(), singleUser,
                                                           listShowsUsers, sys && sys->ModuleActiveClients);
    const QString reportname = QString::fromLatin1(KLProjectPrintReportName);
    QWidget *owner = tree.window();
    if (!(openers.options ? openers.options(owner, reportname, options)
                          : ShowReportOptions(owner, reportname, options)))
        return false;
    TKLProjectListReportInput in;
    in.options = options;
    // Derived only after the options dialog has closed, so that the switches follow the user's
    // choices.
    in.switches = KLProjectPrintSwitchesOf(options, singleUser, listShowsUsers);
    in.listShowsUsers = listShowsUsers;
    in.currentUser_nr = KLCurrentUserNr();
    const TKLProjectsFilter &view = tree.View;
    in.masters = {view.MasterClient_Nr, view.MasterParentProject_Nr, view.MasterUser_Nr, view.MasterWorkgroup_Nr};
    in.cells.groupBy = tree.GroupBy();
    in.cells.singleUser = singleUser;
    in.cells.useProjectAssignments = sys && sys->UseProjectAssignments;
    in.cells.today = Today();

    // Declared outside the block below, because the print dialog and the PDF export still need the
    // engine, and before it, so that the report outlives the engine built on it.
    TKLReport report;
    TKLReportEngine engine(report);
    {
        // The wait cursor ends with this block, before the print dialog or the PDF export starts.
        const WaitCursorScope wait;
        try {
            in.header = KLProjectPrintHeaderTexts(key, in.masters, in.switches.showClientIds);
            in.cells.masterClientName = in.header.masterClientName;
            in.cells.mainProjectName = in.header.mainProjectName;
            if (singleUser)
                userRate(in.cells);
            // the tree's rows, narrowed to the selection or the key
            TKLProjectsStatement statement = tree.Statement();
            QList<TKLProjectPrintSelected> selected;
            for (const TVirtualNode *node : tree.SelectedNodes())
                if (const TProjectRec *rec = tree.Rec(node))
                    selected.append({rec->Nodetype, rec->project_nr});
            // The statement is a local copy, so narrowing it leaves the list's own query alone.
            // Text and parameters are passed together because a condition may need both.
            KLProjectPrintApplyRestriction(statement.sql, statement.params, KLProjectPrintRestriction(selected, key));
            in.rows = KLBuildProjectPrintDataset(statement.sql, statement.params, in.currentUser_nr);
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()), options.reporttitle);
            return false;
        }
        // The data set is a temporary that lives to the end of this condition, so the raw pointer
        // must not be kept.
        if (!CheckReportDataset(KLReportDataSetOfRows(in.rows).get()))
            return false;
        // Works on the rows in place and has to run before the report is built from them.
        KLProjectPrintComputeTotals(*in.rows, {KLProjectPrintGroupField(in.cells.groupBy),
                                               listShowsUsers || tree.OptionsExt().contains(klpoShowProjectsOfAllusers),
                                               in.currentUser_nr});
        QList<TKLProjectTreeColumn> columns;
        // The index is cast to the header enumeration, whose positions run from 0 to 40; the
        // second bound stops at 41 even if the tree has more columns.
        for (int c = 0; c < tree.ColumnCount() && c < KLProjectsHeaderColumnCount; ++c)
            columns.append({TqvKLTreeProjectsHeaderColumn(c), tree.ColumnCaption(c), tree.ColumnVisible(c),
                            tree.ColumnPosition(c)});
        in.columns = KLProjectPrintColumns(columns, in.cells, KLHasRight(kPricesVisible));
        QString error;
        if (!KLBuildProjectListReport(engine, in, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.FileName = KLProjectPrintFileName(in.header);
    // The client found for the header goes first; the list's master client is the fallback and may
    // be empty too.
    print.client_nr = IsGUIDSet(in.header.printClient_nr) ? in.header.printClient_nr : view.MasterClient_Nr;
    print.project_nr = in.header.printProject_nr;
    if (tree.printmode != klpmEmailReport)
        return openers.print ? openers.print(owner, engine, print) : ShowPrintDialog(owner, engine, print);

    // the e-mail mode: the list as a PDF file for the client (else the project)
    QString error;
    if (!engine.Prepare(&error)) {
        ShowErrorBox(error, options.reporttitle);
        return false;
    }
    const QString name = !in.header.client.isEmpty() ? in.header.client : in.header.project;
    TKLPdfExport pdf;
    // The name falls back from client to project to report title: a client "Muster" gives
    // Muster.pdf in the temp folder.
    pdf.fileName = QDir::temp().filePath(KLMakeValidFilename(name.isEmpty() ? options.reporttitle : name)
                                         + QStringLiteral(".pdf"));
    pdf.title = options.reporttitle;
    // the list names people: the file is the owner's before anything is written into it
    {
        QFile file(pdf.fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The file was already created empty above, so its existence proves nothing; only a size above
    // 0 shows that the export wrote something.
    if (!KLReportExportPdf(engine.Prepared(), pdf, &error) || QFileInfo(pdf.fileName).size() == 0)
        return false;
    // Set again, since an export that replaces the file instead of writing into it would bring
    // back default permissions.
    QFile::setPermissions(pdf.fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    print.FileName = pdf.fileName;
    // The e-mail needs a client or a project to relate to; one of the two is enough.
    if (!IsGUIDSet(print.client_nr) && !IsGUIDSet(print.project_nr))
        return false;
    return openers.email ? openers.email(owner, print) : ShowEmailReport(owner, print, true);
}

} // namespace kl
