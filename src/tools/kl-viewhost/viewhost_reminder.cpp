// The reminder dialog and the reminder and security-level buttons of kl-viewhost.
#include "viewhost_reminder.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_reminderbutton.h"
#include "kl_reminderdialog.h"
#include "kl_securitybutton.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <exception>

namespace kl::viewhost {

namespace {

// Key and name travel together, because the reminder dialog is handed both.
struct SampleProject {
    QString key;
    QString name;
};

// The first live project by name; a made-up one on a database without projects.
SampleProject sampleProject()
{
    // No rows, no query object and an exception all lead to the fixed pair below, so the caller
    // gets a non-empty key and name in those cases.
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, projectname from projects where storniert is "
                                                  "null order by projectname"),
                                   {}, false);
        if (q && !q->Eof())
            return {q->Fields(0).AsString(), q->Fields(1).AsString()};
    } catch (const std::exception &) {
    }
    return {QStringLiteral("{7E3A1C55-0B2D-4F3E-9A41-5C2D8E0F1A01}"), QStringLiteral("Beispielprojekt")};
}

// The host's sign-in decides no module access; the reminder rights belong to
// the project-time side, as after a desktop log-in.
class ProjecttimeOn {
public:
    // The old value is read in the initializer, before the body switches the flag on; the
    // destructor puts it back on every way out of the scope, an exception included.
    ProjecttimeOn() : m_was(KLProjecttimeAvailable()) { KLSetProjecttimeAvailable(true); }
    ~ProjecttimeOn() { KLSetProjecttimeAvailable(m_was); }

private:
    bool m_was;
};

} // namespace

// Without a well-formed key the dialog gets an empty one. Project, subject and due time are passed
// in both cases.
QWidget *OpenReminderDialog(const TViewhostContext &context, QWidget *owner)
{
    ProjecttimeOn projecttime;
    QString key = KLIsGuidKeyText(context.key) ? context.key : QString();
    const SampleProject project = sampleProject();
    // Dates count in days with the time as the fraction: today's whole day number plus 1 is
    // tomorrow at midnight, and 10/24 adds ten hours, giving 10:00.
    const TDateTime due = DateOf(Now()).days() + 1 + 10.0 / 24.0;
    ShowReminderEdit(owner, key, project.name, QStringLiteral("Angebot nachfassen"), due, QString(), project.key,
                     QStringLiteral("projects"));
    return nullptr;
}

QWidget *OpenReminderButtonsForm(const TViewhostContext &, QWidget *owner)
{
    // Declared before the form, so it is destroyed after it and the access stays on for the whole
    // life of the buttons.
    ProjecttimeOn projecttime;
    QDialog form(owner);
    form.setWindowTitle(QStringLiteral("Erinnerung und Sicherheitsstufe"));
    auto *layout = new QFormLayout(&form);

    auto *remindersRow = new QHBoxLayout;
    auto *on = new TqvKLButtonReminder(&form);
    on->setShowCaption(true);
    on->setFixedSize(60, 23);
    on->setActive(true);
    on->setLeadtime(MinutesToDateTime(30));
    auto *off = new TqvKLButtonReminder(&form);
    off->setFixedSize(36, 21);
    remindersRow->addWidget(on);
    remindersRow->addWidget(off);
    // The tooltips are read after the state and lead time are set, so the label shows the texts
    // for the 30 minutes. The replacement works on a returned copy and joins the lines of the
    // first tooltip with a colon; the button keeps its own text.
    remindersRow->addWidget(new QLabel(QStringLiteral("%1 | %2").arg(on->toolTip().replace(QStringLiteral("\r\n"),
                                                                                             QStringLiteral(": ")),
                                                                      off->toolTip()),
                                       &form));
    remindersRow->addStretch(1);
    layout->addRow(QStringLiteral("Erinnerung:"), remindersRow);

    auto *levelsRow = new QHBoxLayout;
    // Six buttons, levels 0 to 5, are built whatever level the user has.
    for (int level = 0; level <= 5; ++level) {
        auto *button = new TqvKLButtonSecuritylevel(&form);
        button->SetSecuritylevel(level);
        // Wide enough for the longest level text in the host's font.
        button->setFixedSize(112, 25);
        levelsRow->addWidget(button);
    }
    levelsRow->addStretch(1);
    layout->addRow(QStringLiteral("Sicherheitsstufe:"), levelsRow);
    // An admin is shown 5, the top level of the row, so no button lies above it; a user with level
    // 3 reads 3, which leaves 4 and 5 above.
    auto *hint = new QLabel(QStringLiteral("Stufen über der eigenen (%1) sind gesperrt.")
                                .arg(KLCurrentUserIsAdmin() ? 5 : KLCurrentUserSecuritylevel()),
                            &form);
    layout->addRow(QString(), hint);
    form.resize(720, form.sizeHint().height());
    form.exec();
    return nullptr;
}

} // namespace kl::viewhost
