#pragma once
// The after-the-fact entry dialog and the split dialog offscreen (the database
// of timeentrydialogs_testdb.h): who may open them, what their controls show
// and enable, and what OK and the save buttons write.
// The fixture of the headless tests and of the widget tests (timeentrydialogs_uidbtest.cpp).

#include "../timerules/timeentrydialogs_testdb.h"

#include "kl_desktopinteraction.h"
#include "kl_durationedit.h"
#include "kl_formatsettings.h"
#include "kl_label.h"
#include "kl_pickclient.h"
#include "klhelp.h"
#include "kl_modalinput.h"
#include "kl_datetimeedit.h"
#include "kl_label.h"
#include "kl_pickercombos.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "klinteraction.h"
#include "klrunningentry.h"
#include "runningentry.h"
#include "timeadddialog.h"
#include "timestampsplitdialog.h"
#include "timestampstree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>
#include <stdexcept>

namespace kl::test {
namespace {

const QString kSplitKey = entry(60);

class TimeEntryDialogsDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna's entry of 13.03. 08:00 to 12:00 with 30 minutes pause
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 210, 30, 'Workshop', 0, 0, :utcnow)"),
             {kSplitKey, kAnna, kAlpha, localAt(2024, 3, 13), localAt(2024, 3, 13, 8, 0),
              localAt(2024, 3, 13, 12, 0)});
        KLClearRunningEntry();
    }
    void TearDown() override
    {
        KLSplitTimeEntryDialogHook().set({});
        KLClearRunningEntry();
        TimeEntryDialogsDbTest::TearDown();
    }

    TKLSplitEntry stored(const QString &key)
    {
        TKLSplitEntry e;
        EXPECT_TRUE(KLReadSplitEntry(key, e));
        return e;
    }
    // Anna's after-the-fact entry on Alpha of the day from 08:00 in the mode "Stunden", shown.
    static std::unique_ptr<TfrmTimeAdd> hoursOnAlpha(TDateTime day = EncodeDate(2024, 3, 12))
    {
        TKLTimeAddPreset preset;
        preset.user_nr = kAnna;
        preset.project_nr = kAlpha;
        preset.itemDate = day;
        preset.fromTime = EncodeTime(8, 0, 0, 0);
        auto form = std::make_unique<TfrmTimeAdd>(nullptr, preset);
        form->show();
        form->SetEntryMode(klteHours);
        return form;
    }
    static void splitAt(TfrmTimestampSplit &form, int hour, int minute)
    {
        form.edSplitTime->setTime(EncodeTime(hour, minute, 0, 0));
        form.RecalcSplit();
    }
};

} // namespace

} // namespace kl::test
