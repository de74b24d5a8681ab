#pragma once
// A patch run's desktop side on a test database: the progress sink that looks
// at its window when the outcome stands on it, and the fixture that runs the
// patch levels on the test's empty database; for the server tests
// (patchlevelprogress_dbtest.cpp) and the progress window's test on SQLite
// (patchlevelprogress_uidbtest.cpp).

#include "dbexec.h"
#include "dbpatchlevel.h"
#include "kl_dbdialogs.h"
#include "kl_dblogin.h"
#include "kl_desktop.h"
#include "kl_patchlevelprogress.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kl_widgettest.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "patchdriver.h"
#include "uidb_modalscript.h"
#include "uidb_testtext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

// What the window showed when the run's outcome stood on it.
struct TPatchRunOutcome {
    QString caption;
    QString title;
    QString text;
    QColor colour;
    QStringList statusTexts;
};

// The desktop sink that looks at its window at the end of the run (the 3 s
// pause after the outcome) and keeps every status text it was given.
class TWatchedDesktopProgress : public TKLDesktopPatchProgress {
public:
    void text(const QString &text, TKLPatchTextColour colour) override
    {
        outcome.statusTexts << text;
        TKLDesktopPatchProgress::text(text, colour);
    }
    void pause(int milliseconds) override
    {
        if (milliseconds == 3000 && form()) {
            outcome.caption = form()->windowTitle();
            outcome.title = form()->lbTitle->text();
            outcome.text = form()->lbProgresstext->text();
            outcome.colour = form()->lbProgresstext->palette().color(QPalette::WindowText);
            if (!screenshot.isEmpty())
                saveScreenshot(*form(), screenshot);
        }
        TKLDesktopPatchProgress::pause(milliseconds);
    }
    TPatchRunOutcome outcome;
    QString screenshot;
};

class PatchRunDialogs : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousWait = KLSetPatchlevelProgressWaitPercent(0);
    }
    void TearDown() override
    {
        KLDBSetPatchStepsForTests({});
        ClosePatchlevelProgress();
        KLUninstallDesktopDatabaseDialogs();
        KLSetPatchlevelProgressWaitPercent(previousWait);
        MainDbTest::TearDown();
    }
    int value(TKLADConnection *adc, const QString &sql)
    {
        try {
            return KLDBOpenSQLValueAdc(adc, sql, TVariant(-1), false).toInt();
        } catch (const std::exception &e) {
            ADD_FAILURE() << uidbText(sql) << ": " << e.what();
            return -1;
        }
    }
    // The built-in steps up to the level.
    static std::vector<TKLPatchStep> stepsUpTo(int level)
    {
        KLDBSetPatchStepsForTests({});
        std::vector<TKLPatchStep> steps;
        for (const TKLPatchStep &step : KLDBPatchSteps())
            if (step.level <= level)
                steps.push_back(step);
        return steps;
    }

    TestHome home;
    int previousWait = 100;
};

} // namespace kl::test
