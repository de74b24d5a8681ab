#pragma once
// The overview page of a client or project on screen: the viewer that shows
// the page built by the overview rules (overviewbuild.h), and the page widget
// the client and project dialogs place on their tab "Übersicht", with the
// menu "Anzeige" of the sections, the visibility toolbar and the opening of
// the records its links name.

#include "overviewbuild.h"

#include <QTextBrowser>
#include <QWidget>

class QAction;
class QMenu;
class QToolButton;

namespace kl {

class TqvKLToolbarVisibility;

// A rich-text viewer for the page: links are reported (LinkClicked with the
// link's "table;key"), never followed; nothing is loaded from outside (every
// resource is empty); the scroll position stays where it was when a page
// replaces the one shown.
class TKLOverviewViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit TKLOverviewViewer(QWidget *parent = nullptr);
    // Shows the page: the linked cells get anchors, links look like text.
    void SetPage(const QString &page);
    // The page last given to SetPage.
    QString Page() const { return m_page; }
    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    void LinkClicked(const QString &link);

private:
    QString m_page;
};

// Builds the page of the client (the project's client on a project page) and
// the configuration into the viewer, with the wait cursor. Nothing happens
// without a client and a project key. A failing query shows "Datenbankfehler",
// leaves the viewer's page as it was and raises.
void BuildClientProjectHtmlOverview(TKLOverviewViewer *viewer, const QString &clientNr,
                                    const TKLConfigClientOverview &config);

// Opens the record a link names in its dialog: project (modal), task, note,
// quote, contact or invoice; other links open nothing. True when a dialog
// was asked to open.
bool KLOpenOverviewLink(QWidget *owner, const QString &link);

// The page of the tab "Übersicht": toolbar (menu "Anzeige", visibility,
// "Aktualisieren") above the viewer. Build sets the client and project and
// builds the page; a click on a link opens the record and builds it again.
class TKLOverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit TKLOverviewPage(QWidget *parent = nullptr);
    // Client page with an empty project; a project page with the project
    // and its client.
    void Build(const QString &client_nr, const QString &project_nr);
    // Builds again with the keys of the last Build; false when the build failed.
    bool Rebuild();
    // The configuration the menu and the toolbar give now.
    TKLConfigClientOverview Config() const;
    TKLOverviewViewer *Viewer() const { return m_viewer; }
    // The menu "Anzeige" (its entries carry the object names miOverview...).
    QMenu *DisplayMenu() const { return m_menu; }

Q_SIGNALS:
    // After a link was handled and the page built again.
    void LinkHandled(const QString &link);

private:
    void linkClicked(const QString &link);
    QAction *sectionAction(const QString &caption, const QString &name);

    TKLOverviewViewer *m_viewer = nullptr;
    TqvKLToolbarVisibility *m_visibility = nullptr;
    QMenu *m_menu = nullptr;
    QToolButton *m_display = nullptr;
    QAction *m_project = nullptr;
    QAction *m_address = nullptr;
    QAction *m_relation = nullptr;
    QAction *m_fields = nullptr;
    QAction *m_calls = nullptr;
    QAction *m_notes = nullptr;
    QAction *m_projects = nullptr;
    QAction *m_todos = nullptr;
    QAction *m_quotes = nullptr;
    QAction *m_invoices = nullptr;
    QString m_client, m_projectNr;
};

// Puts the page on the project dialog's tab "Übersicht" (once; the desktop
// and the view host call it at start).
void KLRegisterOverviewPages();
// Puts the overview of the client on the client dialog's page "Übersicht"
// (once; the desktop and the view host call it at start).
void KLInstallClientPageOverview();

} // namespace kl
