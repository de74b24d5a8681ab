/*
 * Shows an overview of a client or a project as an HTML page whose links open the matching edit
 * dialogs. TKLOverviewPage holds the two keys and the menu of sections; Build stores the keys,
 * Config turns keys and menu into a configuration, and Rebuild has the page made and put into the
 * viewer. A click travels from the viewer as a decoded link to the page, which opens the dialog
 * and then rebuilds. The two functions at the end register the page with the project editor and
 * the client pages, which create and fill it through callbacks.
 */
#include "overviewview.h"

#include "clientdialog.h"
#include "contactdialog.h"
#include "invoicereminderedit.h"
#include "kl_clientpagetrees.h"
#include "kl_toolbarvisibility.h"
#include "notedialog.h"
#include "overviewlinks.h"
#include "overviewmarkup.h"
#include "projecteditdialog.h"
#include "projecteditpages.h"
#include "quotedialog.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "tasksfrom.h"
#include "waitcursorscope.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kl {

TKLOverviewViewer::TKLOverviewViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("hvOverview"));
    // By default the browser would follow the link itself and replace the overview. With both
    // settings off, a click only raises anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) {
                // the link as written ("table;{key}"): the braces come percent-encoded
                Q_EMIT LinkClicked(QUrl::fromPercentEncoding(url.toEncoded()));
            });
}

// Keeps the page as it was given in m_page and shows an altered copy, in which linked cells have
// become anchors.
void TKLOverviewViewer::SetPage(const QString &page)
{
    m_page = page;
    QString shown = HtmlOverviewAnchorLinkedCells(page);
    // The rule for anchors goes in just before the closing style tag, so that links look like
    // normal text. A page without a style block gets no such rule.
    shown.replace(QStringLiteral("</style>"), QStringLiteral("  a {color:#252525; text-decoration:none}</style>"));
    // setHtml moves the view back to the top, so both scroll positions are saved and set again. If
    // the new page is shorter, the scroll bar limits the value to its range.
    const int v = verticalScrollBar()->value();
    const int h = horizontalScrollBar()->value();
    setHtml(shown);
    verticalScrollBar()->setValue(v);
    horizontalScrollBar()->setValue(h);
}

// Answers each request with an empty value, so images, style sheets or files named in the page are
// not loaded.
QVariant TKLOverviewViewer::loadResource(int, const QUrl &)
{
    return QVariant();
}

// Without a page the viewer keeps what it shows. Exceptions from the building pass through to the
// caller, and the wait cursor ends with the scope either way.
void BuildClientProjectHtmlOverview(TKLOverviewViewer *viewer, const QString &clientNr,
                                    const TKLConfigClientOverview &config)
{
    const WaitCursorScope wait;
    const std::optional<QString> page = HtmlOverviewBuildPage(clientNr, config);
    if (page && viewer)
        viewer->SetPage(*page);
}

// True means that the kind of link was recognized and its dialog was called, not that anything was
// saved. A link that decodes to None opens nothing and gives false.
bool KLOpenOverviewLink(QWidget *owner, const QString &link)
{
    const TKLOverviewLink l = KLDecodeOverviewLink(link);
    // A separate, modifiable copy, since the decoded link is const.
    QString key = l.key;
    switch (l.kind) {
    case TKLOverviewLinkKind::Project:
        ShowProjectEditModal(owner, key);
        return true;
    case TKLOverviewLinkKind::Todo:
        ShowTodoEditByNr(owner, key, 0);
        return true;
    case TKLOverviewLinkKind::Note:
        ShowNoteEdit(owner, klobjAll, key);
        return true;
    case TKLOverviewLinkKind::Quote:
        ShowQuoteEdit(owner, key);
        return true;
    case TKLOverviewLinkKind::Contact:
        ShowContactEdit(owner, key, QString(), QString());
        return true;
    case TKLOverviewLinkKind::Invoice:
        KLInvoiceReminderOpenInvoice(owner, key);
        return true;
    case TKLOverviewLinkKind::None:
        break;
    }
    return false;
}

TKLOverviewPage::TKLOverviewPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsOverview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbOverview"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu must exist before the first sectionAction call, which adds its entry to it.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmOverviewElements"));
    m_project = sectionAction(QStringLiteral("Projekt"), QStringLiteral("miOverviewProject"));
    m_address = sectionAction(QStringLiteral("Adresse"), QStringLiteral("miOverviewAddress"));
    m_relation = sectionAction(QStringLiteral("Kundenbeziehung"), QStringLiteral("miOverviewRelationstate"));
    m_fields = sectionAction(QStringLiteral("Zusatzfelder"), QStringLiteral("miOverviewFields"));
    m_menu->addSeparator();
    m_calls = sectionAction(QStringLiteral("Anrufe"), QStringLiteral("miOverviewCalls"));
    m_notes = sectionAction(QStringLiteral("Notizen"), QStringLiteral("miOverviewNotes"));
    m_projects = sectionAction(QStringLiteral("Projekte"), QStringLiteral("miOverviewProjects"));
    m_todos = sectionAction(QStringLiteral("Aufgaben"), QStringLiteral("miOverviewTodos"));
    m_quotes = sectionAction(QStringLiteral("Angebote"), QStringLiteral("miOverviewQuotes"));
    m_invoices = sectionAction(QStringLiteral("Rechnungen"), QStringLiteral("miOverviewInvoices"));
    // before the menu opens: the entries of modules that are off or rights the user lacks are hidden
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        const TSysConfiguration *sys = KLSysConfiguration();
        // Quotes and invoices need the invoice module and the right to see prices, and on top of
        // that their own view right. Without a configuration these two, calls and tasks are all
        // hidden.
        const bool invoices = sys && sys->ModuleActiveInvoice
                              && KLHasRight(QString::fromUtf16(overviewright::PricesVisible));
        m_quotes->setVisible(invoices && KLHasRight(QString::fromUtf16(overviewright::QuotesView)));
        m_invoices->setVisible(invoices && KLHasRight(QString::fromUtf16(overviewright::InvoicesView)));
        m_calls->setVisible(sys && sys->ModuleActiveCTI && KLHasRight(QString::fromUtf16(overviewright::CallsView)));
        m_todos->setVisible(sys && sys->ModuleActiveTodo);
        // The project entry and the client relation entry exclude each other: one shows with a
        // project key, the other without.
        m_project->setVisible(!m_projectNr.isEmpty());
        m_relation->setVisible(m_projectNr.isEmpty());
    });
    m_display = new QToolButton(bar);
    m_display->setObjectName(QStringLiteral("tbOverviewElements"));
    m_display->setText(QStringLiteral("Anzeige"));
    m_display->setMenu(m_menu);
    m_display->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(m_display);
    QAction *refresh = bar->addAction(QStringLiteral("Aktualisieren"));
    refresh->setObjectName(QStringLiteral("acOverviewRefresh"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, [this] { Rebuild(); });
    m_visibility = new TqvKLToolbarVisibility(this);
    m_visibility->setObjectName(QStringLiteral("tbVisibilityOverview"));
    m_visibility->SetSettingsGUID(QStringLiteral("{6A0E7A5C-2D8B-4C61-9E57-0B7F1C3D2E90}"));
    m_visibility->SetObjectType(klotProject);
    // The visibility bar reports a change through this callback and not through a signal; the new
    // mode is read by Config during the rebuild.
    m_visibility->OnButtonClick = [this](QObject *) { Rebuild(); };
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(bar);
    top->addWidget(m_visibility);
    top->addStretch(1);
    column->addLayout(top);
    m_viewer = new TKLOverviewViewer(this);
    column->addWidget(m_viewer, 1);
    connect(m_viewer, &TKLOverviewViewer::LinkClicked, this, &TKLOverviewPage::linkClicked);
}

QAction *TKLOverviewPage::sectionAction(const QString &caption, const QString &name)
{
    QAction *a = m_menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    // Checked before the signal is connected. The other way round, toggled would start a rebuild
    // inside the constructor, before the visibility bar and the viewer exist.
    a->setChecked(true);
    connect(a, &QAction::toggled, this, [this] { Rebuild(); });
    return a;
}

TKLConfigClientOverview TKLOverviewPage::Config() const
{
    // The visible flag of an action is independent of the menu being open, so it can be read at
    // any time; a hidden entry counts as off even if it is still checked.
    const auto shown = [](const QAction *a) { return a->isChecked() && a->isVisible(); };
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLConfigClientOverview c;
    c.Visibilitymode = m_visibility->VisibilityMode();
    c.ShowProjectInfo = !m_projectNr.isEmpty() && m_project->isChecked();
    c.ShowAddress = m_address->isChecked();
    c.ShowRelationstate = m_relation->isChecked();
    c.ShowUserFields = m_fields->isChecked();
    c.ShowNotes = m_notes->isChecked();
    c.ShowProjects = m_projects->isChecked();
    // the module- and right-bound entries count only while the menu would show them
    c.ShowCalls = shown(m_calls) && sys && sys->ModuleActiveCTI;
    c.ShowTodos = shown(m_todos);
    c.ShowQuotes = shown(m_quotes);
    c.ShowInvoices = shown(m_invoices);
    c.project_nr = m_projectNr;
    // Only one key is passed in the configuration: with a project key the client key stays empty,
    // even if Build received both.
    c.client_nr = m_projectNr.isEmpty() ? m_client : QString();
    return c;
}

// The keys are kept so that later rebuilds, by F5, a menu entry or a link, show the same client or
// project.
void TKLOverviewPage::Build(const QString &client_nr, const QString &project_nr)
{
    m_client = client_nr;
    m_projectNr = project_nr;
    Rebuild();
}

// False means the page could not be built. The viewer is set only after a successful build, so its
// old content is still there.
bool TKLOverviewPage::Rebuild()
{
    try {
        BuildClientProjectHtmlOverview(m_viewer, m_client, Config());
        return true;
    } catch (const std::exception &) {
        // the error box has been shown; the page shown stays
        return false;
    }
}

void TKLOverviewPage::linkClicked(const QString &link)
{
    // The dialog comes first, so that the rebuild can pick up what was changed in it. The rebuild
    // and the signal follow even if the link was not recognized, and listeners are told last, when
    // the new page is in place.
    KLOpenOverviewLink(window(), link);
    Rebuild();
    Q_EMIT LinkHandled(link);
}

void KLRegisterOverviewPages()
{
    TKLProjectEditOverviewBuilder builder;
    builder.Create = [](QWidget *parent) -> QWidget * { return new TKLOverviewPage(parent); };
    builder.Build = [](QWidget *view, const QString &client_nr, const QString &project_nr) {
        // The registry hands back a plain QWidget; one of another class gives a null cast and is
        // ignored.
        if (auto *page = qobject_cast<TKLOverviewPage *>(view))
            page->Build(client_nr, project_nr);
    };
    KLProjectEditPageRegistry().RegisterOverview(builder);
}

void KLInstallClientPageOverview()
{
    // the page keeps the client it was bound to and builds on each read
    static const char *const clientProperty = "klOverviewClient_Nr";
    KLClientPageTrees().Register(
        klcpOverview, {[](QWidget *parent) -> QWidget * { return new TKLOverviewPage(parent); },
                       [](QWidget *view, const TKLClientPageBinding &binding) {
                           // Binding only notes the client on the widget itself, so several pages
                           // can hold different clients. Nothing is built until the read callback
                           // below runs.
                           view->setProperty(clientProperty, binding.MasterClient_Nr);
                       },
                       [](QWidget *view) {
                           // The project key is passed empty, which selects the client overview. A
                           // page that was never bound reads an empty client key from the
                           // property.
                           if (auto *page = qobject_cast<TKLOverviewPage *>(view))
                               page->Build(view->property(clientProperty).toString(), QString());
                       },
                       {}});
}

} // namespace kl
