#pragma once
// The work-time configuration window on each server: who may open it, the
// page it opens on, the settings page with its approval question, and a save
// the database refuses. E signs in without administrator rights; the window
// runs through a scripted runner instead of modally.
// The fixture of the headless tests and of the widget tests (wtconfigwindow_uidbtest.cpp).

#include "wtconfigwindow.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "kl_label.h"
#include "kl_pickuser.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiggate.h"
#include "sysconfiguration.h"
#include "wtabsencetypelist.h"
#include "wtcompanysitelist.h"
#include "wtconfigshared.h"
#include "wtdaymodellist.h"
#include "wtdaymodelrules.h"
#include "wtdepartmentlist.h"
#include "wtholidaycalendarlist.h"
#include "wtrulelist.h"
#include "wtstampcardlist.h"
#include "wtweekmodellist.h"
#include "wtworkplacelist.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

const QString kRequest = QStringLiteral("{3E100000-0000-4000-8000-000000000001}");
const QString kViewWorkmodels = QStringLiteral("{055533D9-8808-448C-89ED-42A319718DDF}");

QString right(const char16_t *guid)
{
    return QString::fromUtf16(guid);
}

} // namespace

class WTConfigWindowDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLInstallSysConfigRightsGate();
        params = std::make_unique<ScopedKLUserParams>(&store);
        ui = std::make_unique<ScopedWTStampsUi>(scripted.ui());
    }

    void TearDown() override
    {
        ui.reset();
        params.reset();
        KLRemoveSysConfigRightsGate();
        WTStampsDb::TearDown();
    }

    // E holds the configuration right, the work-time settings right (unless
    // told otherwise), the view rights of the list pages and the `extra` ones.
    void grantConfig(bool settingsRight = true, bool cardRight = true, const QStringList &extra = {})
    {
        QStringList rights = {right(kWTRightEditConfiguration), kViewWorkmodels,
                              right(kWTRightViewHoliday),       right(kWTRightViewBreaktimerules),
                              right(kWTRightViewOvertimerules), right(kWTRightViewCompanysite),
                              right(kWTRightViewDepartment),    right(kWTRightViewWorkplace)};
        if (settingsRight)
            rights << right(KLRightEditWorktimeSysConfiguration);
        if (cardRight)
            rights << right(kWTRightViewStampcard);
        grantE(rights + extra);
    }

    // The stored settings with the approval workflow on (manual closing) and
    // one open month request of E.
    void approvalWorkflowWithOpenRequest()
    {
        TSysConfiguration *cfg = KLSysConfiguration();
        ASSERT_TRUE(cfg->ReadConfig(true));
        cfg->WTMonthEndClosingMode = wtmecmManual;
        cfg->WTUseApprovementWorkflow = true;
        ASSERT_TRUE(cfg->WriteConfig(true));
        exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate) values (?, "
                            "?, 1)"),
             {kRequest, kE});
    }

    int liveRequest() { return count(QStringLiteral("select count(*) from monthtotalrequests where "
                                                    "monthtotalrequest_nr = '%1' and storniert is null")
                                         .arg(kRequest)); }

    // What the stored settings say now.
    static TWTSystemSettingsPage stored()
    {
        TSysConfiguration fresh;
        fresh.ReadConfig(true);
        return WTSystemSettingsFromConfig(fresh);
    }

    // Opens the window through ShowWTConfig; `act` works it after the startup
    // and gives the result the runner returns (none: the window's own).
    bool show(int page, const std::function<void(TfrmWTConfig &)> &act, bool *ran = nullptr)
    {
        ScopedWTConfigWindowRunner runner([&](TfrmWTConfig &form) {
            if (ran)
                *ran = true;
            form.Startup();
            act(form);
            return form.result();
        });
        return ShowWTConfig(nullptr, page);
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> ui;
};

} // namespace kl::test
