#include "userreportsview.h"

#include "kl_reportpreview.h"
#include "kl_toolbarvisibility.h"
#include "userpagerules.h"

#include <QComboBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kl {

namespace {

// The settings key of the page's visibility choice.
inline constexpr char16_t KLUserReportsVisibilitySettings[] = u"{3C4E1F7A-8B2D-4E61-9A05-6D7F2C1B8E43}";

} // namespace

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
    m_visibility->OnButtonClick = [this](QObject *) {
        if (m_last.year > 0)
            Build(m_last);
    };
    layout->addWidget(m_visibility);
    m_preview = new report::TKLReportPreviewView(this);
    m_preview->setObjectName(QStringLiteral("pvUserReports"));
    layout->addWidget(m_preview, 1);
    if (m_monthPanel)
        m_monthPanel->setVisible(UserReportMonthVisible(m_view->currentIndex()));
}

TKLUserReportsOverview::~TKLUserReportsOverview()
{
    m_preview->setReport(nullptr);
}

void TKLUserReportsOverview::Build(const TKLUserReportRequest &request)
{
    if (m_building)
        return;
    m_building = true;
    m_last = request;
    const TqvKLVisibilityMode mode = m_visibility->VisibilityMode();
    // the shown report stays until the new one is there
    std::unique_ptr<TKLAttendanceReport> built =
        request.view == 1 ? BuildUserComeGoReport(this, nullptr, request.user_nr, false, mode, request.month, request.year)
                          : BuildUserMonthlyTimesReport(this, nullptr, request.user_nr, mode, 0, request.year);
    if (built) {
        m_preview->setReport(&built->engine.Prepared());
        m_report = std::move(built);
    }
    m_building = false;
}

void TKLUserReportsOverview::SetUser(const QString &user_nr)
{
    m_last.user_nr = user_nr;
    rebuild();
}

void TKLUserReportsOverview::SetPeriod(int year, int month)
{
    if (!m_year)
        return;
    const QSignalBlocker blockYear(m_year);
    const QSignalBlocker blockMonth(m_month);
    m_year->setValue(year);
    m_month->setCurrentIndex(qBound(0, month, 12));
    rebuild();
}

void TKLUserReportsOverview::SetView(int view)
{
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
    request.month = request.view == 1 ? m_month->currentIndex() : 0;
    Build(request);
}

void KLInstallUserReportsPage()
{
    KLUserReportsHook().set([](QWidget *parent) {
        auto *overview = new TKLUserReportsOverview(parent, false);
        TKLUserReportsView view;
        view.widget = overview;
        view.build = [overview](const TKLUserReportRequest &request) { overview->Build(request); };
        return view;
    });
}

} // namespace kl
