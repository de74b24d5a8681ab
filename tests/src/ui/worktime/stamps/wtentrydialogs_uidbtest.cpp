// Both stamp entry dialogs as a person meets them: the focus on showing and
// after save-and-new, the keys that step the day or cancel, the layout of the
// comment line and the workplace row, the fill button's picture.
#include "wtaddfull.h"
#include "wtentryrules.h"
#include "wtpairdialog.h"
#include "wtstamps_dialogfixture.h"

#include "configuration.h"
#include "kl_datetimeedit.h"
#include "kl_dialogicons.h"
#include "kl_inputevents.h"
#include "kl_pickdate.h"
#include "kl_sqlcombobox.h"
#include "kl_testspelling.h"
#include "qvKLRichViewEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the same checks over both stamp entry dialogs through one handle. open() builds the pair
// dialog or the whole-day dialog, loads and shows it, and hands back the form, its shared fields
// and its save action, so a test loops over {true, false} and mostly need not know which dialog it
// drives. The tests on keys and on saving install a scripted message port before opening a dialog
// and end by expecting that it had nothing to show. The spelling test and the fill button test
// build their forms directly, because the first looks at the state before show() and the second
// needs no loaded entry.
class WTEntryDialogsDb : public WTStampsRightsDb {
protected:
    // One dialog of either kind, loaded on Mon 09.03.2026 and shown.
    struct Opened {
        // Owns the dialog. w and ok point into it, so they are valid only as long as this pointer
        // holds the form; moving an Opened is fine because the form itself stays where it is.
        std::unique_ptr<TfrmKLBaseDBObject> form;
        TWTEntryWidgets *w = nullptr;
        // Set in each branch of open() while the concrete type is still known; true as argument
        // means save-and-new.
        std::function<void(bool)> ok;
    };

    // The pair dialog starts with times, from the 08:00 come and the 12:00 go of 9 March. The
    // whole-day dialog starts on 4 March with zeros for its times, so a test that wants to save
    // there has to fill them in first.
    Opened open(bool pairdialog)
    {
        Opened o;
        if (pairdialog) {
            auto *form = new TfrmWorktimestampEditPair(nullptr);
            form->LoadPair(kE, stampAt(wtAt(3, 9, 8), 0), stampAt(wtAt(3, 9, 12), 1), wtAt(3, 9));
            o.form.reset(form);
            o.w = &form->w;
            o.ok = [form](bool andnew) { form->OkClicked(andnew); };
        } else {
            auto *form = new TfrmWorktimestampAddFull(nullptr);
            form->LoadEntry(kE, QString(), wtAt(3, 4), 0, 0, 0, 0, QString());
            o.form.reset(form);
            o.w = &form->w;
            o.ok = [form](bool andnew) { form->OkClicked(andnew); };
        }
        o.form->show();
        o.form->activateWindow();
        // Delivers the pending show, activation and layout events; without this the focus and the
        // geometry read by the tests might not be settled yet.
        QApplication::processEvents();
        return o;
    }
};

// Each case gets a fresh dialog, since the key before it may have moved the date or closed the
// form.
TEST_F(WTEntryDialogsDb, TheComeTimeHasTheFocusAndKeysStepTheDayOrCancelByWhereTheFocusIs)
{
    // Declared before the port so that it is destroyed after it; the port's callbacks come from
    // this object.
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    enum Target { ComeTime, Date, Comment };
    struct Case {
        const char *name;
        Target target;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The expected change of the date in days, 0 for a key that must leave it alone; cancelled
        // tells whether the key must close the dialog.
        int step;
        bool cancelled;
    };
    const Case cases[] = {
        {"Ctrl+Right in the come time", ComeTime, Qt::Key_Right, Qt::ControlModifier, 1, false},
        {"Ctrl+Left in the come time", ComeTime, Qt::Key_Left, Qt::ControlModifier, -1, false},
        {"Ctrl+Right in the date", Date, Qt::Key_Right, Qt::ControlModifier, 1, false},
        {"Right alone", ComeTime, Qt::Key_Right, Qt::NoModifier, 0, false},
        {"Ctrl+Right in the comment", Comment, Qt::Key_Right, Qt::ControlModifier, 0, false},
        {"Ctrl+Left in the comment", Comment, Qt::Key_Left, Qt::ControlModifier, 0, false},
        {"Escape in the come time", ComeTime, Qt::Key_Escape, Qt::NoModifier, 0, false},
        {"Escape in the comment", Comment, Qt::Key_Escape, Qt::NoModifier, 0, true},
    };
    for (const bool pairdialog : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(pairdialog ? "pair dialog: " : "whole day: ") + c.name);
            Opened o = open(pairdialog);
            TWTEntryWidgets &w = *o.w;
            EXPECT_EQ(o.form->focusWidget(), w.edStamptimeFrom) << "the come time is focused on show";
            // Gives the cursor keys a text to move in, and lets the last check show that neither a
            // day step nor a cancel changes it.
            w.edRichViewText->setPlainText(QStringLiteral("Kundentermin"));
            QWidget *target = c.target == ComeTime ? static_cast<QWidget *>(w.edStamptimeFrom)
                              : c.target == Date   ? static_cast<QWidget *>(w.edDate)
                                                   : static_cast<QWidget *>(w.edRichViewText);
            target->setFocus();
            QWidget *focused = o.form->focusWidget();
            // A compound field may pass the focus on to a child editor, so the key goes to the
            // widget that really has the focus, provided it belongs to the target.
            ASSERT_TRUE(focused == target || target->isAncestorOf(focused));
            const TDateTime before = w.edDate->Date();
            keyClick(focused, c.key, c.modifiers);
            QApplication::processEvents();
            // Day numbers leave the time of day out: from 9 March, Ctrl+Right must lead to 10
            // March, a difference of 1.
            EXPECT_EQ(DayNumberOf(w.edDate->Date()) - DayNumberOf(before), c.step);
            EXPECT_EQ(o.form->isVisible(), !c.cancelled);
            EXPECT_EQ(w.edRichViewText->toPlainText(), QStringLiteral("Kundentermin")) << "the comment stays";
        }
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
}

// Both dialogs save, but the count at the end looks only at manual stamps from 4 March up to, not
// including, 5 March. The pair dialog works on 9 March and so adds nothing to it; the 2 are the
// whole-day entry's come at 08:00 and go at 12:00.
TEST_F(WTEntryDialogsDb, SaveAndNewLeavesTheDateFocusedForTheNextEntry)
{
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    for (const bool pairdialog : {true, false}) {
        SCOPED_TRACE(pairdialog ? "pair dialog" : "whole day");
        Opened o = open(pairdialog);
        TWTEntryWidgets &w = *o.w;
        if (!pairdialog) {
            w.edStamptimeFrom->setTime(EncodeTime(8, 0, 0));
            w.edStamptimeTill->setTime(EncodeTime(12, 0, 0));
        }
        w.edRichViewText->setPlainText(QStringLiteral("erledigt"));
        // With OK disabled the entry would not be ready to save, and the checks after it would say
        // nothing about save-and-new.
        ASSERT_TRUE(o.form->btnOk->isEnabled());
        o.ok(true);
        EXPECT_TRUE(o.form->isVisible()) << "save-and-new stays open";
        EXPECT_EQ(o.form->focusWidget(), w.edDate);
        EXPECT_TRUE(w.edRichViewText->toPlainText().isEmpty()) << "the next entry starts without a comment";
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
    // The whole-day entry wrote its come and go before it started over.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where storniert is null and "
                                   "ismanualentry = 1 and stamptime >= %1 and stamptime < %2")
                        .arg(KLDBDateToSQL(wtAt(3, 4)), KLDBDateToSQL(wtAt(3, 5)))),
              2);
}

TEST_F(WTEntryDialogsDb, TheCommentTakesTheExtraHeightWithItsCheckBoxAtTheEndOfTheLabelLine)
{
    for (const bool pairdialog : {true, false}) {
        SCOPED_TRACE(pairdialog ? "pair dialog" : "whole day");
        Opened o = open(pairdialog);
        TWTEntryWidgets &w = *o.w;
        // As opened: the row of date and times has room for every edit.
        EXPECT_GE(o.form->width(), o.form->minimumSizeHint().width());
        EXPECT_LT(w.edDate->geometry().right(), w.btnDateBack->geometry().left());
        EXPECT_LT(w.edStamptimeFrom->geometry().right(), w.edStamptimeTill->geometry().left());
        // -1 marks the first size, where there is no earlier height to compare with.
        int workplaceheight = -1, editorheight = -1;
        // Neighbouring sizes differ in height (420, 600, 380), so the comment must change its
        // height at each step while the workplace row keeps its own.
        for (const QSize size : {QSize(860, 420), QSize(960, 600), QSize(840, 380)}) {
            o.form->resize(size);
            QApplication::processEvents();
            const QRect label = w.lbComment->geometry(), check = w.chkbxAddTextphrase->geometry();
            const QRect editor = w.edRichViewText->geometry();
            EXPECT_EQ(check.top(), label.top()) << size.width() << "x" << size.height();
            EXPECT_EQ(check.right(), editor.right()) << "the right end of the label's line";
            EXPECT_LT(label.right(), check.left());
            EXPECT_GT(label.width(), editor.width() / 2) << "the label takes the line";
            // Only the whole-day dialog has a break label; for the pair dialog the cast gives null
            // and the check is left out.
            if (auto *full = dynamic_cast<TfrmWorktimestampAddFull *>(o.form.get())) {
                EXPECT_GE(full->lbBreak->width(), full->lbBreak->sizeHint().width()) << "the break label is whole";
            }
            // The workplace row is as high as its label and combo box, never more.
            const int row = std::max(w.lbWorkplace->sizeHint().height(), w.cbWorkplace->sizeHint().height());
            EXPECT_EQ(w.paWorkplace->height(), row);
            if (workplaceheight >= 0) {
                EXPECT_EQ(w.paWorkplace->height(), workplaceheight);
                EXPECT_NE(w.edRichViewText->height(), editorheight) << "the comment follows the height";
            }
            workplaceheight = w.paWorkplace->height();
            editorheight = w.edRichViewText->height();
        }
    }
}

TEST_F(WTEntryDialogsDb, ShowingPreparesTheCommentsSpelling)
{
    const ScopedGermanSpelling spelling;
    // If the German spelling is not on, nothing could be marked and the checks below would fail
    // for the wrong reason.
    ASSERT_TRUE(spelling.on());
    for (const bool pairdialog : {true, false}) {
        SCOPED_TRACE(pairdialog ? "pair dialog" : "whole day");
        std::unique_ptr<TfrmWTStampEntry> form;
        if (pairdialog)
            form = std::make_unique<TfrmWorktimestampEditPair>(nullptr);
        else
            form = std::make_unique<TfrmWorktimestampAddFull>(nullptr);
        // Until a dialog shows, the shared checker is not prepared and nothing is marked.
        if (!form->w.edRichViewText->SpellCheckerIsInitialized()) {
            // The checker is shared, so the first dialog of the loop may have prepared it for the
            // second; the check therefore runs only while it is unprepared.
            EXPECT_FALSE(form->w.edRichViewText->LiveSpellingActive());
        }
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(form->w.edRichViewText->SpellCheckerIsInitialized());
        EXPECT_TRUE(form->w.edRichViewText->LiveSpellingActive());
        form->w.edRichViewText->setPlainText(QStringLiteral("Die Kundde kam"));
        // Counted from 0, "Kundde" begins at 4, so position 6 lies inside the misspelled word.
        EXPECT_TRUE(form->w.edRichViewText->IsMarkedMisspelled(6));
    }
}

TEST_F(WTEntryDialogsDb, TheFillButtonShowsTheClockPicture)
{
    TfrmWorktimestampAddFull form(nullptr);
    QImage glyph;
    ASSERT_TRUE(KLLoadNamedPicture(QStringLiteral("clock_arrow_left.png"), glyph));
    EXPECT_EQ(glyph.size(), QSize(16, 16));
    ASSERT_FALSE(form.btnFillTime->icon().isNull());
    // Both images are brought to one format first, so that the comparison is about the pixels and
    // not about how they are stored.
    EXPECT_EQ(form.btnFillTime->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              glyph.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
