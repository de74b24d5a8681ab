#pragma once
// The overviews of recorded times as the employee dialog's "Reports" page
// shows them: the visibility toolbar that decides whose times count, and the
// prepared overview in a report preview. Standing alone (kl-viewhost) it
// carries its own choice of view, year and month.

#include "kl_attendancereports.h"
#include "useredit_pages.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QSpinBox;

namespace kl {

class TqvKLToolbarVisibility;
namespace report {
class TKLReportPreviewView;
}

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

private:
    void rebuild();

    QComboBox *m_view = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QWidget *m_monthPanel = nullptr;
    TqvKLToolbarVisibility *m_visibility = nullptr;
    report::TKLReportPreviewView *m_preview = nullptr;
    std::unique_ptr<TKLAttendanceReport> m_report;
    TKLUserReportRequest m_last;
    bool m_building = false;
};

// Puts the overview into the employee dialog's "Reports" page.
void KLInstallUserReportsPage();

} // namespace kl
