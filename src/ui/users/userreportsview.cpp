/*
 * Shows a report of recorded times in a preview and prints or exports the report on show. A
 * request reaches Build either from the employee dialog through the installed hook or from the
 * widget's own choices through rebuild. Build remembers the request in m_last, so a click on the
 * visibility toolbar can repeat it with another visibility. The finished report is owned by
 * m_report while the preview only points at its pages, so the two have to be changed in a fixed
 * order. Printing and both exports work from m_report and take title and file name from m_last.
 */
#include "userreportsview.h"

#include "kl_exportoptions.h"
#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_panels.h"
#include "kl_reportgrid.h"
#include "kl_reportpreview.h"
#include "kl_toolbarvisibility.h"
#include "fileutil.h"
#include "usernames.h"
#include "printoptions.h"
#include "userpagerules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kl {

namespace {

// The settings key of the page's visibility choice.
inline constexpr char16_t KLUserReportsVisibilitySettings[] = u"{3C4E1F7A-8B2D-4E61-9A05-6D7F2C1B8E43}";

} // namespace

// Without choices the pointers m_view, m_year, m_month and m_monthPanel stay null. The other
// methods test them to tell the two forms of the widget apart, so a new use of them needs the same
// test.
TKLUserReportsOverview::TKLUserReportsOverview(QWidget *parent, bool withChoices) : QWidget(parent)
{
    setObjectName(QStringLiteral("paUserReports"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (withChoices) {
        const TKLUserReportChoices choices = KLAddUserReportChoices(this, layout);
        m_view = choices.view;
        m_year = choices.year;
        m_month = choices.month;
        m_monthPanel = choices.monthPanel;
        for (QComboBox *combo : {m_view, m_month})
            connect(combo, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
        connect(m_year, &QSpinBox::valueChanged, this, [this] { rebuild(); });
    }
    m_visibility = new TqvKLToolbarVisibility(this);
    m_visibility->setObjectName(QStringLiteral("tbVisibility"));
    m_visibility->SetSettingsGUID(QString::fromUtf16(KLUserReportsVisibilitySettings));
    m_visibility->SetShowButtons({kltbOwn, kltbWorkgroup, kltbAll, kltbInChargeOfProject, kltbInChargeOfWorkgroup});
    m_visibility->SetObjectType(klotTimes);
    // The year is 0 until a first request has arrived, so a click on the toolbar before that
    // builds nothing.
    m_visibility->OnButtonClick = [this](QObject *) {
        if (m_last.year > 0)
            Build(m_last);
    };
    // the visibility with the print and export buttons in one row
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_visibility);
    bar->addStretch(1);
    const auto button = [this, bar](const QString &caption, const char *name, const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // The buttons start disabled because there is no report yet; Build enables them once
        // m_report is set.
        b->setEnabled(false);
        bar->addWidget(b);
        return b;
    };
    btnPrint = button(QStringLiteral("&Drucken"), "btnPrint", QStringLiteral("Auswertung Drucken"));
    btnExportToExcel = button(QStringLiteral("&Excel"), "btnExportToExcel", QStringLiteral("Export nach Excel"));
    btnExportToText = button(QStringLiteral("&Text"), "btnExportToText", QStringLiteral("Export in Textdatei"));
    btnExportToText->hide();
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(btnExportToExcel, &QPushButton::clicked, this, [this] { ExportToExcel(); });
    connect(btnExportToText, &QPushButton::clicked, this, [this] { ExportToText(); });
    layout->addLayout(bar);
    m_preview = new report::TKLReportPreviewView(this);
    m_preview->setObjectName(QStringLiteral("pvUserReports"));
    // the preview's menu prints
    m_preview->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *miChartPrint = new QAction(QStringLiteral("&Drucken"), m_preview);
    miChartPrint->setObjectName(QStringLiteral("miChartPrint"));
    connect(miChartPrint, &QAction::triggered, this, [this] { PrintReport(); });
    m_preview->addAction(miChartPrint);
    layout->addWidget(m_preview, 1);
    // "Lade ..." with the busy circle stands in the preview's place while a report is built
    paLoading = new QFrame(this);
    paLoading->setObjectName(QStringLiteral("paLoading"));
    auto *loading = new QHBoxLayout(paLoading);
    loading->addStretch(1);
    m_busy = new TQVProgressCircle(paLoading);
    loading->addWidget(m_busy);
    loading->addWidget(new QLabel(QStringLiteral("Lade ..."), paLoading));
    loading->addStretch(1);
    layout->addWidget(paLoading, 1);
    paLoading->hide();
    if (m_monthPanel)
        m_monthPanel->setVisible(UserReportMonthVisible(m_view->currentIndex()));
}

TKLUserReportsOverview::~TKLUserReportsOverview()
{
    // Members are destroyed before the base class deletes the child widgets. m_report would
    // therefore be gone while the preview still points at its pages, so the preview is detached
    // first.
    m_preview->setReport(nullptr);
}

void TKLUserReportsOverview::Build(const TKLUserReportRequest &request)
{
    // Build runs the event loop further down, and an event handled there can call Build again. The
    // flag drops such a nested call instead of starting a second report inside the first.
    if (m_building)
        return;
    m_building = true;
    m_last = request;
    const TqvKLVisibilityMode mode = m_visibility->VisibilityMode();
    m_preview->hide();
    paLoading->show();
    m_busy->SetActive(true);
    if (OnBuilding)
        OnBuilding();
    // Gives the loading panel a chance to be painted before the build blocks the thread. Mouse and
    // keyboard events stay queued until later, so no click is handled halfway through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // the shown report stays until the new one is there
    std::unique_ptr<TKLAttendanceReport> built =
        request.view == 1 ? BuildUserComeGoReport(this, nullptr, request.user_nr, false, mode, request.month, request.year)
                          : BuildUserMonthlyTimesReport(this, nullptr, request.user_nr, mode, 0, request.year);
    // The preview is moved to the new pages before the assignment destroys the old report; the
    // other order would leave it pointing at freed pages for a moment. Moving the unique_ptr does
    // not move the report itself, so the address handed to the preview stays valid. When the
    // builder returns null, the earlier report stays in the preview.
    if (built) {
        m_preview->setReport(&built->engine.Prepared());
        m_report = std::move(built);
    }
    m_busy->SetActive(false);
    paLoading->hide();
    m_preview->show();
    for (QPushButton *b : {btnPrint, btnExportToExcel, btnExportToText})
        b->setEnabled(m_report != nullptr);
    m_building = false;
}

QString TKLUserReportsOverview::ReportTitle() const
{
    return UserReportViews().value(m_last.view);
}

QString TKLUserReportsOverview::ReportFileName() const
{
    // With its own choices the widget takes the month text from the combo box; in the employee
    // dialog there is none, so the text that came with the request is used.
    const QString monthText = m_month ? m_month->currentText() : m_last.monthText;
    return UserReportFileName(ReportTitle(), m_last.user_nr.isEmpty() ? QString() : KLGetUsername(m_last.user_nr),
                              m_last.year, monthText);
}

bool TKLUserReportsOverview::PrintReport()
{
    if (!m_report)
        return false;
    TKLPrintOptions options;
    options.reporttitle = ReportTitle();
    options.FileName = ReportFileName();
    return PrintDialogOpener ? PrintDialogOpener(window(), m_report->engine, options)
                             : ShowPrintDialog(window(), m_report->engine, options);
}

namespace {

// The overview's texts as rows of text cells.
TKLExportRows gridRows(const TKLAttendanceReport &report)
{
    // The first line of the grid decides the number of columns. A first line of four cells gives
    // the text fields C1 to C4, and an empty grid gives no fields and no rows, which ExportToExcel
    // then refuses.
    const QList<QStringList> grid = report::KLPreparedTextGrid(report.model, report.engine.Prepared());
    TKLExportRows rows;
    const int columns = grid.isEmpty() ? 0 : int(grid.first().size());
    for (int c = 0; c < columns; ++c)
        rows.AddField(QStringLiteral("C%1").arg(c + 1), QMetaType::QString);
    for (const QStringList &line : grid) {
        QVariantList values;
        for (const QString &cell : line)
            values << cell;
        rows.AddRow(values);
    }
    return rows;
}

} // namespace

bool TKLUserReportsOverview::ExportToExcel()
{
    if (!m_report)
        return false;
    TKLExportRows rows = gridRows(*m_report);
    if (rows.RecordCount() == 0)
        return false;
    // the data only: no title, header or footer rows, no row colours, every cell as text
    TKLExportOptions options;
    // the file is asked for, its name preset
    options.exportpath.clear();
    options.exportfilename = ReportFileName();
    options.exporttitle.clear();
    options.showheader = false;
    options.showfooter = false;
    options.showalternaterowcolors = false;
    // The columns are taken over by the made-up names C1, C2 and so on with an empty caption, as
    // the headings of the report are already among its text cells.
    for (int c = 0; c < rows.FieldCount(); ++c)
        options.AddColumn(rows.FieldName(c), QString(), true, false, 15, klftString);
    QString written;
    if (!ExportRowsWithOptions(window(), ReportTitle(), options, written, false, rows))
        return false;
    return FileOpener ? FileOpener(written) : ShellOpenTarget(written);
}

bool TKLUserReportsOverview::ExportToText()
{
    if (!m_report)
        return false;
    QString file = ReportFileName() + QStringLiteral(".txt");
    const TFileQuery query{TFileQueryKind::SaveFile, QStringLiteral("Ausgabedatei festlegen"),
                           QStringLiteral("Textdatei (*.txt)|*.txt|Alle Dateien (*.*)|*.*"), window()};
    // AskFileName may change the preset name, so everything after this point uses the path the
    // user settled on. A cancelled dialog ends the export before a file is touched.
    if (!AskFileName(query, file) || file.isEmpty())
        return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowErrorBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(file), ReportTitle());
        return false;
    }
    out.write(report::KLPreparedTextGridText(report::KLPreparedTextGrid(m_report->model, m_report->engine.Prepared()))
                  .toUtf8());
    // The file is closed before it is opened in another program, so that buffered text has reached
    // the disk by then.
    out.close();
    return FileOpener ? FileOpener(file) : ShellOpenTarget(file);
}

void TKLUserReportsOverview::SetUser(const QString &user_nr)
{
    // The key is stored even if there are no choices. rebuild then returns at once, and the key
    // waits in m_last until a request replaces it.
    m_last.user_nr = user_nr;
    rebuild();
}

void TKLUserReportsOverview::SetPeriod(int year, int month)
{
    if (!m_year)
        return;
    // Both signals are blocked so that the two setters do not each start a build; the single
    // rebuild at the end covers both values. A month outside the range is clamped, so 15 selects
    // index 12 and -1 selects index 0.
    const QSignalBlocker blockYear(m_year);
    const QSignalBlocker blockMonth(m_month);
    m_year->setValue(year);
    m_month->setCurrentIndex(qBound(0, month, 12));
    rebuild();
}

void TKLUserReportsOverview::SetView(int view)
{
    // The build follows from the combo box's change signal, so choosing the view that is already
    // selected builds nothing.
    if (m_view)
        m_view->setCurrentIndex(view);
}

void TKLUserReportsOverview::rebuild()
{
    if (!m_view)
        return;
    m_monthPanel->setVisible(UserReportMonthVisible(m_view->currentIndex()));
    TKLUserReportRequest request;
    request.view = m_view->currentIndex();
    request.user_nr = m_last.user_nr;
    request.year = m_year->value();
    // The month counts only for view 1. Other views get 0, whatever the hidden month box still
    // holds.
    request.month = request.view == 1 ? m_month->currentIndex() : 0;
    request.monthText = m_month->currentText();
    Build(request);
}

void KLInstallUserReportsPage()
{
    KLUserReportsHook().set([](QWidget *parent) {
        auto *overview = new TKLUserReportsOverview(parent, false);
        TKLUserReportsView view;
        view.widget = overview;
        // The hook's function holds a plain pointer to the widget, so the dialog may call it only
        // as long as the widget lives.
        view.build = [overview](const TKLUserReportRequest &request) { overview->Build(request); };
        return view;
    });
}

} // namespace kl
