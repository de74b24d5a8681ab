#pragma once
// "Auswahl Leistungsposten": the open project items to take into an invoice,
// filtered by client, project, employee, category, name and period and by
// the visibility tool bar, ticked in a check-box list. What is not drawing
// (the statement, the rows, the ticked keys, the cell texts and the order)
// is in ../invoiceitemrules/projectitemsselect.h.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "projectitemsselect.h"

#include <QString>
#include <QTreeWidget>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace kl {

class TKLPickClient;
class TKLPickDate;
class TKLPickProject;
class TKLPickUser;
class TKLSearchEdit;
class TqvKLSQLComboBox;
class TqvKLToolbarVisibility;

// The presets of the dialog; a date of 0 leaves that bound open.
struct TKLProjectItemsSelectPresets {
    QString client_nr;
    QString project_nr;
    QString user_nr;
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
    QString searchText;
};

class TfrmProjectItemsSelect : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmProjectItemsSelect(QWidget *owner);
    ~TfrmProjectItemsSelect() override;

    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;
    TKLPickProject *cbProject = nullptr;
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    TqvKLSQLComboBox *cbItemCategory = nullptr;
    TKLSearchEdit *edSearch = nullptr;
    TKLPickDate *edFrom = nullptr;
    TKLPickDate *edTill = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;
    QTreeWidget *vtvItems = nullptr;
    QLabel *lbCount = nullptr;
    QMenu *pmItems = nullptr;
    QAction *acEdit = nullptr;
    QAction *acSelectAll = nullptr;
    QAction *acSelectNone = nullptr;

    // The session the statement is built for (default: the signed-in user).
    std::function<TKLProjectItemsSession()> SessionProvider;

    void Preset(const TKLProjectItemsSelectPresets &presets);
    // Reads the list with the filters of the controls; the item of the key
    // gets the focus. False when the read failed (its error shown).
    bool Read(const QString &focusKey = QString());
    // The filters the controls hold.
    TKLProjectItemsSelectFilter Filter() const;
    // The listed rows in list order, and the ticked keys.
    const std::vector<TProjectItemRec> &Rows() const { return m_rows; }
    const TKLProjectItemsSelection &Selection() const { return m_selection; }
    // The keys joined by ";" in the order they were ticked.
    QString SelectedKeys() const { return m_selection.joined(); }
    // Ticks or unticks the listed item of the key (as a click on its box).
    void SetTicked(const QString &key, bool ticked);
    bool IsTicked(const QString &key) const;
    void SelectAll();
    void SelectNone();
    // "Bearbeiten": the focused item in its edit dialog; re-read when saved.
    void EditFocused();
    // The text of a cell of the listed item of the key.
    QString CellText(const QString &key, int column) const;

protected:
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void filterChanged();
    void itemChanged(QTreeWidgetItem *item, int column);
    QTreeWidgetItem *itemOf(const QString &key) const;
    QString section() const;

    TKLProjectItemsSelection m_selection;
    std::vector<TProjectItemRec> m_rows;
    TKLProjectItemsSelectPresets m_presets;
    bool m_noEvents = true;
    bool m_firstShown = false;
};

// Opens the dialog modally with the presets; true on "&Ok", `keys` then
// holding the chosen keys joined by ";" in the order they were ticked.
// A preset key that is no GUID opens nothing and gives false.
bool ShowProjectItemsSelect(QWidget *owner, const QString &client_nr, const QString &project_nr, TDateTime till,
                            TDateTime from, const QString &searchText, QString &keys, const QString &user_nr);

} // namespace kl
