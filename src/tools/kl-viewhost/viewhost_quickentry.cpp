// The quick-entry fields of kl-viewhost.
#include "viewhost_quickentry.h"

#include "guidkeys.h"
#include "kl_quickentry.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "objectnames.h"

#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>

#include <exception>

namespace kl::viewhost {

namespace {

// The project of --key, else the first live project by name; empty when none.
QString sampleProject(const QString &key)
{
    // A well-formed key is used as it stands, without looking it up in the projects table, so it
    // may also name an archived or cancelled project.
    if (KLIsGuidKeyText(key))
        return key;
    // A failed query is swallowed here and ends like an empty result: the form still opens, only
    // without a project.
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr from projects where storniert is null and "
                                                  "archived is null order by projectname"),
                                   {}, false);
        if (q && !q->Eof())
            return q->Fields(0).AsString();
    } catch (const std::exception &) {
    }
    return QString();
}

} // namespace

// Builds the form on the stack and runs it modally, so nullptr goes back to the host and the field
// widgets, children of the form, are gone by then. The one project key found at the start is set
// on all five fields and on the preview.
QWidget *OpenQuickEntryForm(const TViewhostContext &context, QWidget *owner)
{
    // The host's sign-in decides no module access; the project rights the
    // fields ask for need the project-time module, as after a desktop log-in.
    const bool projecttime = KLProjecttimeAvailable();
    // Switched on before the first field is created; the previous value is put back after exec
    // returns.
    KLSetProjecttimeAvailable(true);
    const QString project = sampleProject(context.key);
    // The item field and the preview share this line, so the preview describes what the field
    // holds.
    const QString sample = QStringLiteral("2x Fahrtkosten morgen");

    QDialog form(owner);
    form.setWindowTitle(QStringLiteral("Schnellerfassung"));
    auto *layout = new QFormLayout(&form);
    auto *projectLabel = new QLabel(project.isEmpty() ? QStringLiteral("< ohne Projekt >") : KLGetProjectname(project),
                                    &form);
    layout->addRow(QStringLiteral("Projekt:"), projectLabel);

    auto *task = new TKLQuickTaskEntry(&form);
    task->Project_Nr = project;
    layout->addRow(QStringLiteral("&Aufgabe:"), task);
    auto *newProject = new TKLQuickProjectEntry(&form);
    newProject->Parent_Project_Nr = project;
    layout->addRow(QStringLiteral("&Unterprojekt:"), newProject);
    auto *history = new TKLQuickHistoryEntry(&form);
    history->Project_Nr = project;
    layout->addRow(QStringLiteral("&Historie:"), history);
    auto *note = new TKLQuickNoteEntry(&form);
    note->Project_Nr = project;
    layout->addRow(QStringLiteral("&Notiz:"), note);
    auto *item = new TKLQuickProjectItemEntry(&form);
    item->Project_Nr = project;
    item->SetSearchtext(sample);
    layout->addRow(QStringLiteral("&Leistung:"), item);

    // What the note below the item field says for the sample line.
    TKLQuickItemContext itemContext{project, QString(), QString()};
    // The preview text is escaped before its line breaks become br tags; the other way round the
    // tags themselves would be escaped and show as text.
    auto *preview = new QLabel(QStringLiteral("<b>Leistung erfassen</b><br>")
                                   + KLQuickItemPreview(sample, itemContext, true)
                                         .toHtmlEscaped()
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("<br>")),
                               &form);
    preview->setFrameShape(QFrame::Box);
    preview->setMargin(6);
    preview->setWordWrap(true);
    preview->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; }"));
    layout->addRow(QStringLiteral("Vorschau:"), preview);

    // The height is taken from the size hint once all rows are in the layout; only the width is
    // fixed.
    form.resize(520, form.sizeHint().height());
    form.exec();
    KLSetProjecttimeAvailable(projecttime);
    return nullptr;
}

} // namespace kl::viewhost
