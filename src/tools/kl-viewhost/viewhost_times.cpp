// The views "times" and "times-list" and the dialogs "time-add", "time-split" and "time-edit" of kl-viewhost.
#include "viewhost_times.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "chartcontrols.h"
#include "timeadddialog.h"
#include "timestampsplitdialog.h"
#include "timestampeditdialog.h"
#include "viewhost_wtdialogs.h"
#include "timestampslist.h"
#include "timestampstree.h"
#include "timestampstreeext.h"

#include "kl_exceptions.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QPointer>
#include <QSplitter>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl::viewhost {

namespace {

// Reads the tree once the window shows; ready after the read.
std::function<void(const TViewhostReady &, const TViewhostFail &)> readTimes(QPointer<TqvKLTreeTimestamps> tree,
                                                                             const std::function<void()> &read)
{
    // Nothing is read until the returned function is called, and by then the tree may be gone,
    // hence the QPointer. Each failing path returns through fail, so ready is called only after a
    // read that threw nothing.
    return [tree, read](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!tree)
            return fail(QStringLiteral("the list is gone"));
        try {
            read();
        } catch (const Exception &e) {
            return fail(e.message());
        } catch (const std::exception &e) {
            return fail(QString::fromLocal8Bit(e.what()));
        }
        // Outside the try block, so an exception thrown by ready itself is not reported as a
        // failed read.
        ready();
    };
}

// Prints the tree's list "Erfasste Zeiten" into the file instead of the print
// dialog; byDay: the list read again grouped by day first.
std::function<bool(const QString &, QString *)> printTimesPdf(QPointer<TqvKLTreeTimestamps> tree, bool byDay)
{
    const auto print = ListPrintPdf(tree);
    return [tree, byDay, print](const QString &file, QString *error) {
        // The grouping is changed on the tree itself and stays by day after the print. A tree
        // grouped by day already is printed without a second read.
        if (tree && byDay && tree->Filter().GroupBy != klgbtsDate) {
            tree->Filter().GroupBy = klgbtsDate;
            tree->Read();
        }
        return print(file, error);
    };
}

} // namespace

// Builds by hand what TreeView builds for a single tree, because here the tree shares a splitter
// with its pie. Toolbars, chart and the handler for the user's parameters are all attached before
// Loaded(); the reading waits for view.start.
TViewhostView CreateTimesView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolBar *main = TreeWindowToolbar(layout, window.get(), "tbMain");
    QToolBar *filter = TreeWindowToolbar(layout, window.get(), "tbFilter");
    auto *split = new QSplitter(Qt::Horizontal, window.get());
    layout->addWidget(split, 1);
    auto *tree = new TqvKLTreeTimestampsExt(split);
    auto *chart = new TqvKLChart3D(split);
    chart->setObjectName(QStringLiteral("chartTimes"));
    split->addWidget(tree);
    split->addWidget(chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    tree->SetChart(chart);
    // grouped by project over every date with the hours in the pie, whatever the user's stored view
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree, [tree] {
        // Set in the handler and not just once, so that stored values read later do not replace
        // these. The connection is made before Loaded() so that a parameter read during that call
        // is caught too.
        tree->Filter().GroupBy = klgbtsProject;
        tree->Filter().GroupByUser = false;
        tree->Filter().FilterDate = klfdDateAll;
        tree->Filter().OptionsExt.include(kltsShowFooter);
        tree->View.ChartMode = klcmShowTimes;
        tree->View.ChartOptions = {klctShowLegend};
    });
    tree->Loaded();
    window->resize(context.size.isValid() ? context.size : QSize(1200, 700));
    // The two widths add up to the default width of 1200. QSplitter treats them as weights when
    // the room differs: 600 pixels would give about 370 to the tree and 230 to the pie. The
    // stretch factors of 3 and 1 govern later resizing.
    split->setSizes({740, 460});
    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeTimestamps> reading(tree);
    const QString key = context.key;
    view.start = readTimes(reading, [reading, key] {
        // Read reports failure by returning false, while readTimes only knows exceptions; throwing
        // here turns the false into a call of fail with this text.
        if (!reading->Read(key))
            throw Exception(QStringLiteral("the list read nothing"));
        reading->FullExpand();
    });
    // The window shows the entries by project, but true makes the print regroup them by day first.
    view.printPdf = printTimesPdf(reading, true);
    view.openMenu = [reading]() -> QWidget * {
        return reading ? reading->OpenPopupmenuAtFocusedRow(kltciDate) : nullptr;
    };
    return view;
}

TViewhostView CreateTimesListView(const TViewhostContext &context)
{
    auto window = std::make_unique<TfrmTimestamps>(nullptr);
    // Stays valid after the move into view.window below, which passes on the ownership but not a
    // new object.
    TfrmTimestamps *w = window.get();
    const QString key = context.key;
    QString invoice, client, project;
    // The first table that knows the key wins, in the order invoice, project, client, so at most
    // one of the three is filled. A key found in none of them leaves all three empty for Prepare.
    if (KeyInTable("invoices", "invoice_nr", key))
        invoice = key;
    else if (KeyInTable("projects", "project_nr", key))
        project = key;
    else if (KeyInTable("clients", "client_nr", key))
        client = key;
    w->Prepare(invoice, client, project, QString(), false, 0, 0, klfstsAll, klfbaAll);
    // modal as ShowTimestampsList opens it: with its "Drucken" and "Schließen"
    w->setModal(true);
    if (context.size.isValid())
        w->resize(context.size);
    TViewhostView view;
    view.window = std::move(window);
    // Both pointers are needed: readTimes checks the tree before it starts, and the reading
    // function checks the form whose ReadList it calls.
    QPointer<TqvKLTreeTimestamps> reading(w->vtvTimes);
    QPointer<TfrmTimestamps> form(w);
    view.start = readTimes(reading, [form] {
        if (form)
            form->ReadList();
    });
    // With false the print keeps the grouping the list has on screen.
    view.printPdf = printTimesPdf(reading, false);
    return view;
}

QWidget *OpenTimeAddDialog(const TViewhostContext &context, QWidget *owner)
{
    // --key: the project the entry is for
    TKLTimeAddPreset preset;
    preset.project_nr = context.key;
    preset.user_nr = KLCurrentUserNr();
    auto *form = new TfrmTimeAdd(owner, preset);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // the list over every date, whatever the user's stored view
    TqvKLTreeTimestamps *tree = form->vtvTimes;
    // Set at once for a read that comes before the user's parameters, and again in the handler
    // below after each time they are read.
    tree->Filter().FilterDate = klfdDateAll;
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree,
                     [tree] { tree->Filter().FilterDate = klfdDateAll; });
    if (context.size.isValid())
        form->resize(context.size);
    // a picture waits for the list of the entries recorded already
    form->setProperty("klBusy", true);
    // Connected before show(), so that a read started by showing the form cannot finish unnoticed
    // and leave klBusy at true. Later reads just set false again.
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, form, [form] { form->setProperty("klBusy", false); });
    form->show();
    return form;
}

// The split time preset is the mean of start and end in days, less the whole days of the start.
// From 45000.25 (06:00) to 45000.75 (18:00) the mean is 45000.5, and taking off 45000 leaves 0.5,
// which is 12:00. An end of 0 is replaced by the current time.
QWidget *OpenTimeSplitDialog(const TViewhostContext &context, QWidget *owner)
{
    // Descending fromtime puts the entry with the latest start in the first row; rows with a value
    // in storniert are left out.
    const QString key = GivenOrFirstKey(
        context.key, QStringLiteral("select times_nr from times where storniert is null order by fromtime desc"));
    TKLSplitEntry entry;
    if (!KLReadSplitEntry(key, entry)) {
        ShowMessageOwner(owner, QStringLiteral("Kein Zeitstempel zum Splitten."), QStringLiteral("Zeitstempel splitten"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    }
    // Asked only once the entry has been read, since the answer depends on its data. Both refusals
    // come before the form is made, so there is nothing to delete on these paths.
    const TKLSplitRefusal refusal = KLSplitRefusalForCurrentUser(entry);
    if (refusal.refused()) {
        ShowMessageOwner(owner, refusal.text, refusal.caption, TMsgDlgType::mtInformation, refusal.icon);
        return nullptr;
    }
    auto *form = new TfrmTimestampSplit(owner, entry);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // the split point in the middle of the entry, as a user would set it
    if (auto *edit = form->findChild<TqvKLDateTimeEdit *>(QStringLiteral("edSplitTime")))
        edit->setTime(TDateTime((entry.from.days() + (entry.till.days() == 0 ? Now().days() : entry.till.days())) / 2.0 -
                                std::floor(entry.from.days())));
    form->setModal(true);   // as ShowTimestampSplit runs it: with its buttons
    form->show();
    return form;
}

QWidget *OpenTimeEditDialog(const TViewhostContext &context, QWidget *owner)
{
    const QString key = GivenOrFirstKey(
        context.key, QStringLiteral("select times_nr from times where storniert is null order by fromtime desc"));
    auto *form = new TfrmTimestampEdit(owner, acpNone, QString());
    // An empty key, as from a table without a matching entry, never reaches LoadObject. The form
    // has to exist before it can load, so unlike in OpenTimeSplitDialog a refusal must delete it.
    if (key.isEmpty() || !form->LoadObject(key)) {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Kein Zeitstempel zum Bearbeiten."),
                         QStringLiteral("Zeitstempel bearbeiten"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowTimestampEdit runs it
    form->show();
    return form;
}

} // namespace kl::viewhost
