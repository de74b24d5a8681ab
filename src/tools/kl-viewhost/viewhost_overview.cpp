// The dialogs "client-overview" and "project-overview" of kl-viewhost.
#include "viewhost_overview.h"

#include "viewhost_treeform.h"

#include "kl_notifier.h"
#include "kladquery.h"
#include "overviewview.h"
#include "sysconfiguration.h"

#include <QDialog>
#include <QVBoxLayout>

namespace kl::viewhost {

namespace {

// Shared by both dialogs: a client overview passes an empty project, a project overview passes the
// project with its client. The dialog is modal, but show() returns at once, so the caller gets a
// window that is still open.
QWidget *showPage(const TViewhostContext &context, QWidget *owner, const QString &caption, const QString &client,
                  const QString &project)
{
    // The page is what these entries show: its modules count as on for the run.
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveCTI = sys->ModuleActiveNotes = sys->ModuleActiveTodo = sys->ModuleActiveInvoice = true;
    auto *form = new QDialog(owner);
    form->setObjectName(QStringLiteral("frmOverview"));
    form->setWindowTitle(caption);
    auto *column = new QVBoxLayout(form);
    auto *page = new TKLOverviewPage(form);
    column->addWidget(page);
    // A valid size from the context wins; otherwise the window opens at 1000 by 700.
    form->resize(context.size.isValid() ? context.size : QSize(1000, 700));
    page->Build(client, project);
    // The form deletes itself when closed, which also ends its page and layout. The returned
    // pointer must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

// Shows the message and returns null, so a caller can refuse and leave in one statement without a
// dialog having been created.
QWidget *refuse(QWidget *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation);
    return nullptr;
}

} // namespace

QWidget *OpenClientOverviewDialog(const TViewhostContext &context, QWidget *owner)
{
    // The key is checked before any window is built; one that is not in clients ends in the
    // message.
    if (!KeyInTable("clients", "client_nr", context.key))
        return refuse(owner, QStringLiteral("Kein Kunde zu diesem Schlüssel."), QStringLiteral("Übersicht"));
    return showPage(context, owner, QStringLiteral("Übersicht Kunde"), context.key, QString());
}

QWidget *OpenProjectOverviewDialog(const TViewhostContext &context, QWidget *owner)
{
    if (!KeyInTable("projects", "project_nr", context.key))
        return refuse(owner, QStringLiteral("Kein Projekt zu diesem Schlüssel."), QStringLiteral("Übersicht"));
    // The page takes the client as well as the project, but the context holds only the project's
    // key, so the client is read from the project's row. Without a row the client stays empty.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr from projects where project_nr = :p_project"),
                                     {{QStringLiteral("p_project"), context.key}});
    const QString client = q->IsEmpty() ? QString() : q->Fields(0).AsString();
    return showPage(context, owner, QStringLiteral("Übersicht Projekt"), client, context.key);
}

} // namespace kl::viewhost
