#pragma once
// The overviews of recorded times as the employee dialog's "Reports" page
// shows them: the visibility toolbar that decides whose times count, and the
// prepared overview in a report preview. Standing alone (kl-viewhost) it
// carries its own choice of view, year and month.

#include "kl_attendancereports.h"
#include "useredit_pages.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QPushButton;
class QSpinBox;

namespace kl {

class TqvKLToolbarVisibility;
class TQVProgressCircle;
namespace report {
class TKLReportPreviewView;
class TKLReportEngine;
}
struct TKLPrintOptions;

class TKLUserReportsOverview : public QWidget {
    Q_OBJECT
public:
    // With choices: view, year and month above the toolbar, each change
    // builds the overview of `user_nr` anew.
    explicit TKLUserReportsOverview(QWidget *parent = nullptr, bool withChoices = false);
    ~TKLUserReportsOverview() override;

    // Builds the overview the request names, with the toolbar's visibility.
    void Build(const TKLUserReportRequest &request);
    // The choices' overview of the employee (with choices only).
    void SetUser(const QString &user_nr);
    void SetPeriod(int year, int month);
    void SetView(int view);

    const TKLAttendanceReport *Report() const { return m_report.get(); }
    report::TKLReportPreviewView *Preview() const { return m_preview; }
    TqvKLToolbarVisibility *VisibilityToolbar() const { return m_visibility; }
    QComboBox *ViewChoice() const { return m_view; }

    // "&Drucken" (also the preview's menu), "&Excel" and the hidden "&Text";
    // while a report is built "Lade ..." stands in the preview's place.
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExportToExcel = nullptr;
    QPushButton *btnExportToText = nullptr;
    QFrame *paLoading = nullptr;

    // The title of the shown overview (the view's caption) and the name of its
    // files: title, employee and period.
    QString ReportTitle() const;
    QString ReportFileName() const;
    // The shown overview into the print and output dialog; into a workbook
    // (only its data, as text) or a text file, each asked for, then opened.
    bool PrintReport();
    bool ExportToExcel();
    bool ExportToText();
    // Answer in place of the print dialog and of opening a written file (a
    // test or a host).
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<bool(const QString &file)> FileOpener;
    // Set while a report is being built (the loading panel shows).
    std::function<void()> OnBuilding;

private:
    void rebuild();

    QComboBox *m_view = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QWidget *m_monthPanel = nullptr;
    TqvKLToolbarVisibility *m_visibility = nullptr;
    report::TKLReportPreviewView *m_preview = nullptr;
    TQVProgressCircle *m_busy = nullptr;
    std::unique_ptr<TKLAttendanceReport> m_report;
    TKLUserReportRequest m_last;
    bool m_building = false;
};

// Puts the overview into the employee dialog's "Reports" page.
void KLInstallUserReportsPage();

} // namespace kl
