#pragma once
// The filter panel above a project assignment list (the projects pages of the
// employee dialog and of the workgroup dialog): project type, state, "Nur
// Team", project name, assignment, client and the visibility toolbar. Every
// change re-reads the list; the mapping of the values to the list's filters
// is the headless ProjectAssignPanelFilters.

#include "projectassignfilterrules.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kl {

class TKLPickClient;
class TKLSearchEdit;
class TqvKLSQLComboBox;
class TqvKLToolbarVisibility;
class TqvKLTreeProjectsAssign;

class TKLProjectAssignFilterPanel : public QWidget {
    Q_OBJECT
public:
    TKLProjectAssignFilterPanel(TqvKLTreeProjectsAssign *list, TProjectAssignPanelHost host,
                                QWidget *parent = nullptr);

    TqvKLTreeProjectsAssign *List() const { return m_list; }
    TProjectAssignPanelHost Host() const { return m_host; }
    // The controls a host does not use are hidden: "&Nur Team" outside the
    // employee dialog, "&Zuordnung" and the visibility toolbar in the
    // single-workgroup mode.
    void SetHost(TProjectAssignPanelHost host);

    // Opens the project-type box and fills the state box (once; again with force).
    void Open(bool force = false);
    TProjectAssignPanelValues Values() const;
    // Writes the panel's values into the list's filters and visibility mode.
    void ApplyToList();
    // The host's own settings first (OnBeforeRead), then the panel's, then
    // the list reads. Nothing while NoEvents is set.
    void Read();

    // The filter values per user, under the host form's section ("Nur Team"
    // only under the employee dialog's).
    void ReadSettings(const QString &section);
    void WriteSettings(const QString &section) const;

    // Run by Read before the panel's values go to the list (employee or
    // workgroup filter, notification, ...).
    std::function<void()> OnBeforeRead;
    bool NoEvents = false;

    QLabel *lbFilterProjektTyp = nullptr;
    TqvKLSQLComboBox *cbFilterProjektTyp = nullptr;
    QLabel *lbFilterStatus = nullptr;
    QComboBox *cbFilterStatus = nullptr;
    QCheckBox *chkbxTeam = nullptr;
    QLabel *lbFilterProjectname = nullptr;
    TKLSearchEdit *edFilterProjectname = nullptr;
    QLabel *lbFilterDisplayMode = nullptr;
    QComboBox *cbFilterDisplayMode = nullptr;
    QLabel *lbFilterClient = nullptr;
    TKLPickClient *cbFilterClient = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;

private:
    QPointer<TqvKLTreeProjectsAssign> m_list;
    TProjectAssignPanelHost m_host;
    bool m_opened = false;
};

} // namespace kl
