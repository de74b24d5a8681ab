// The page "Zusatzmodule" of the employee dialog: the switches of telephony,
// Outlook, external reporting and data synchronisation, and the memo that
// describes the employee's sync client. The switches write at once (the
// rules in usermodulerules.h); the dialog's save does not touch them again.

#include "useredit.h"

#include "usermodulerules.h"
#include "syncclientrules.h"

#include "kl_clock.h"
#include "kl_datetime.h"
#include "rights.h"
#include "smallservices.h"
#include "syncactivation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kl {

// The page comes back without a parent; buildPages puts it into the layout of tsModules, which
// then owns it. The boxes start without any state: visibility, enabling and check marks come later
// from displayModules.
QWidget *TFrmUserEdit::buildModulesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsModulesContent"));
    auto *layout = new QVBoxLayout(page);
    chkbxCTIAktiv = new QCheckBox(QStringLiteral("Telefonie aktivieren"));
    chkbxCTIAktiv->setObjectName(QStringLiteral("chkbxCTIAktiv"));
    chkbxOutlookAktiv = new QCheckBox(QStringLiteral("Outlookmodul aktivieren"));
    chkbxOutlookAktiv->setObjectName(QStringLiteral("chkbxOutlookAktiv"));
    chkbxReportingAktiv = new QCheckBox(QStringLiteral("Externes Reporting aktivieren"));
    chkbxReportingAktiv->setObjectName(QStringLiteral("chkbxReportingAktiv"));
    chkbxSyncAktiv = new QCheckBox(QStringLiteral("Datensynchronisation aktivieren"));
    chkbxSyncAktiv->setObjectName(QStringLiteral("chkbxSyncAktiv"));
    for (QCheckBox *box : {chkbxCTIAktiv, chkbxOutlookAktiv, chkbxReportingAktiv, chkbxSyncAktiv})
        layout->addWidget(box);
    gbSyncConfig = new QGroupBox(QStringLiteral("Synchronisationskonfiguration"));
    gbSyncConfig->setObjectName(QStringLiteral("gbSyncConfig"));
    auto *groupLayout = new QVBoxLayout(gbSyncConfig);
    memSyncInfo = new QPlainTextEdit;
    memSyncInfo->setObjectName(QStringLiteral("memSyncInfo"));
    memSyncInfo->setReadOnly(true);
    groupLayout->addWidget(memSyncInfo);
    // Stretch 1 gives the group all the height left under the four boxes.
    layout->addWidget(gbSyncConfig, 1);

    // The boxes use clicked, not toggled: Qt emits clicked for the user's action but not for
    // setChecked, so filling the boxes from the record writes nothing back.
    connect(chkbxCTIAktiv, &QCheckBox::clicked, this, &TFrmUserEdit::chkbxCTIAktivClick);
    connect(chkbxOutlookAktiv, &QCheckBox::clicked, this, &TFrmUserEdit::chkbxOutlookAktivClick);
    connect(chkbxReportingAktiv, &QCheckBox::clicked, this, &TFrmUserEdit::chkbxReportingAktivClick);
    connect(chkbxSyncAktiv, &QCheckBox::clicked, this, &TFrmUserEdit::chkbxSyncAktivClick);
    return page;
}

void TFrmUserEdit::displayModules()
{
    // The boxes are created together in buildModulesPage, so one null test tells whether the page
    // stands at all.
    if (!chkbxCTIAktiv)
        return;
    const TKLUserData &r = objUser->fields;
    TUserModuleFlags flags;
    flags.hascti = r.hascti;
    flags.hasoutlook = r.hasoutlook;
    flags.hasreporting = r.hasreporting;
    const TUserModuleEnv env = TUserModuleEnv::Current();
    // Only a box that may be checked needs the read of syncclients.
    flags.hasActiveSyncClient = env.sync && (env.rightSyncNew || env.rightSyncEdit) && HasActiveSyncClients(r.user_nr);
    const TUserModuleBoxes b = UserModuleBoxStates(env, flags);
    // Rules decide first, the widgets follow in one go. The blocker keeps listeners to toggled or
    // stateChanged quiet while a box takes its stored value.
    const auto apply = [](QCheckBox *box, const TUserModuleBoxState &s) {
        const QSignalBlocker blocker(box);
        box->setVisible(s.visible);
        box->setEnabled(s.enabled);
        box->setChecked(s.checked);
    };
    apply(chkbxOutlookAktiv, b.outlook);
    apply(chkbxCTIAktiv, b.cti);
    apply(chkbxReportingAktiv, b.reporting);
    apply(chkbxSyncAktiv, b.sync);
    gbSyncConfig->setVisible(b.sync.visible);
    // Cleared even when nothing follows, so the text of an earlier state cannot stay behind an
    // unchecked box.
    memSyncInfo->clear();
    if (b.sync.checked)
        DisplaySyncInfo(r.user_nr);
}

bool TFrmUserEdit::anyModuleBoxVisible() const
{
    // isHidden looks only at the box's own flag. isVisible would answer false for a box on a page
    // that is not in front, and updatePages would then take the tab away.
    for (const QCheckBox *box : {chkbxCTIAktiv, chkbxOutlookAktiv, chkbxReportingAktiv, chkbxSyncAktiv})
        if (box && !box->isHidden())
            return true;
    return false;
}

void TFrmUserEdit::DisplaySyncInfo(const QString &user_nr)
{
    if (!memSyncInfo)
        return;
    memSyncInfo->clear();
    // The lines depend on the reader too: the right to edit sync clients goes in beside the data
    // read for the employee.
    const QStringList lines =
        UserSyncInfoLines(UserReadSyncInfo(user_nr), KLHasRight(QString::fromUtf16(kSyncClientRightEdit)));
    if (!lines.isEmpty())
        memSyncInfo->setPlainText(lines.join(QLatin1Char('\n')));
}

namespace {

// The switch for the employee shown; the box follows what was written.
void userEditSwitchModule(TFrmUserEdit &form, QCheckBox *box, TUserModule module, bool &flag, bool &storedFlag)
{
    TKLUserData &r = form.User().fields;
    TUserModuleTarget target;
    target.user_nr = r.user_nr;
    target.firstname = r.firstname;
    target.lastname = r.lastname;
    target.title = r.title;
    target.nickname = r.nickname;
    target.persnr = r.persnr;
    TUserModuleHooks hooks;
    hooks.startCTILine = KLStartCTILine().get();
    const bool on = box->isChecked();
    // Asked before the flag is touched. With no other edits the whole record becomes the new
    // snapshot; with pending edits only this flag is carried into fields_unmodified through
    // storedFlag, so the other edits still count as unsaved.
    const bool unchanged = !form.User().HasChanged();
    if (UserSwitchModule(&form, target, module, on, hooks)) {
        // The row holds the flag already: it is no unsaved change of the dialog.
        flag = on;
        storedFlag = on;
        if (unchanged)
            form.User().TakeSnapshot();
        form.UpdateControls();
    } else {
        // The switch did not go through: flag still holds the former value, and the box returns to
        // it.
        const QSignalBlocker blocker(box);
        box->setChecked(flag);
    }
}

} // namespace

void TFrmUserEdit::chkbxReportingAktivClick()
{
    if (NoEvents)
        return;
    // Both flags go in by reference, one from the edited record and one from its unmodified copy,
    // so the shared routine can update the pair.
    userEditSwitchModule(*this, chkbxReportingAktiv, TUserModule::Reporting, objUser->fields.hasreporting,
                         objUser->fields_unmodified.hasreporting);
}

void TFrmUserEdit::chkbxCTIAktivClick()
{
    if (NoEvents)
        return;
    userEditSwitchModule(*this, chkbxCTIAktiv, TUserModule::Telephony, objUser->fields.hascti,
                         objUser->fields_unmodified.hascti);
}

void TFrmUserEdit::chkbxOutlookAktivClick()
{
    if (NoEvents)
        return;
    userEditSwitchModule(*this, chkbxOutlookAktiv, TUserModule::Outlook, objUser->fields.hasoutlook,
                         objUser->fields_unmodified.hasoutlook);
}

void TFrmUserEdit::chkbxSyncAktivClick()
{
    if (NoEvents && chkbxSyncAktiv->isVisible())
        return;
    const QString key = objUser->fields.user_nr;
    const bool on = chkbxSyncAktiv->isChecked();
    const TUserModuleEnv env = TUserModuleEnv::Current();
    // With neither sync right the click is undone: a box just checked arrives with on = true and
    // is set back to false.
    if (!env.rightSyncNew && !env.rightSyncEdit) {
        const QSignalBlocker blocker(chkbxSyncAktiv);
        chkbxSyncAktiv->setChecked(!on);
        return;
    }
    // The old value is kept and put back at the end, so a caller that had already set NoEvents
    // still finds it set.
    const bool noEvents = NoEvents;
    NoEvents = true;
    // The activation answers true only when it completed; the deactivation
    // always answers false, so the box then shows what the table holds.
    const bool done = SetSyncClientActive(this, key, on);
    {
        const QSignalBlocker blocker(chkbxSyncAktiv);
        if (on && !done)
            chkbxSyncAktiv->setChecked(false);
        else if (!on)
            chkbxSyncAktiv->setChecked(HasActiveSyncClients(key));
    }
    // A failed activation skips this block and leaves memo and lastchange as they were; a
    // deactivation passes whatever its answer.
    if (!on || done) {
        DisplaySyncInfo(key);
        // the sync client is written already: no unsaved change of the dialog
        const bool unchanged = !objUser->HasChanged();
        // The change state is read before this line, so that the new time stamp itself cannot
        // influence the answer.
        objUser->fields.lastchange = TDateTime::fromQDateTime(CurrentUtcDateTime());
        if (unchanged)
            objUser->TakeSnapshot();
    }
    NoEvents = noEvents;
    UpdateControls();
}

} // namespace kl
