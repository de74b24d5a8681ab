#pragma once
// The edit dialog of a time entry on a test database (the database of
// timeentrydialogs_testdb.h, Anna with the rights to edit, see prices and
// change the state, two entries of Alpha); for the right test on every server
// (timestampeditdialog_dbtest.cpp) and the dialog's tests on SQLite
// (timestampeditdialog_uidbtest.cpp).

#include "../timerules/timeeditpricetable_testdb.h"
#include "../timerules/timeentrydialogs_testdb.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_hintwindow.h"
#include "kl_inputevents.h"
#include "kl_wizardheader.h"
#include "kl_desktopinteraction.h"
#include "kl_label.h"
#include "kl_mainwindowrequests.h"
#include "kl_modalinput.h"
#include "kl_pickercombos.h"
#include "kl_pickproject.h"
#include "kl_testspelling.h"
#include "rightsfilters.h"
#include "klinteraction.h"
#include "qvKLRichViewEdit.h"
#include "timestampeditdialog.h"
#include "timestampsmenus.h"
#include "timestampsplitdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTextCursor>
#include <QTimer>

namespace kl::test {
namespace timestampeditdialog {

inline const QString kEdited = entry(70);   // 13.03. 09:00-10:30 on Alpha
inline const QString kOld = entry(71);      // 03.03. 09:00-10:00 on Alpha

// A dialog that runs its loop fails the test and is closed.
inline void failWhenShown()
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "showed " << dialog->objectName().toStdString();
            dialog->reject();
        }
    });
}

class TimestampEditDialogDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightEditTimestamp, timestampsmenurights::Show, timestampsmenurights::PricesVisible,
               timestampsmenurights::ChangeState});
        exec(QStringLiteral("update projects set roundmode = 1 where project_nr = ?"), {kAlpha});
        addEntry(70, kAnna, kAlpha, localAt(2024, 3, 13, 9, 0), 90, QStringLiteral("Workshop"));
        addEntry(71, kAnna, kAlpha, localAt(2024, 3, 3, 9, 0), 60, QStringLiteral("alt"));
    }
    void TearDown() override
    {
        KLEditTimeEntryDialogHook().set({});
        KLSplitTimeEntryDialogHook().set({});
        TimeEntryDialogsDbTest::TearDown();
    }

    std::unique_ptr<TfrmTimestampEdit> open(const QString &key)
    {
        auto form = std::make_unique<TfrmTimestampEdit>(nullptr, acpNone, QString());
        EXPECT_TRUE(form->LoadObject(key));
        form->show();
        QApplication::processEvents();
        return form;
    }

};

} // namespace timestampeditdialog
} // namespace kl::test
