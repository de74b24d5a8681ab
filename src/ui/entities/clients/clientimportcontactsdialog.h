#pragma once
// The client import from the contact source, "Kundenimport": the entries of
// the source (a vCard folder or file) listed with a text and creation-date
// filter, ticked and imported as clients with one imported contact each; a
// new client's number can be written back into its entry. The list, the
// matching and the writes are the headless ones of contactsource.h; the
// dialog holds the controls, the per-user settings (section
// "frmClientsImportOutlook") and the progress window.
//
// ShowClientsImportOutlook is the opener of the client list's command.

#include "contactsource.h"
#include "kl_baseforms.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;

namespace kl {

class TKLPickDate;
class TKLProgressWindow;
class TKLSearchEdit;
class TqvKLDateRangeCombo;
class TqvListView;

class TfrmClientsImportOutlook : public TfrmKLBaseDialog {
public:
    explicit TfrmClientsImportOutlook(QWidget *owner);
    ~TfrmClientsImportOutlook() override;

    // The source the list is read from (the dialog owns it); a new source
    // reads the list once the dialog shows.
    void SetSource(std::unique_ptr<IContactSource> source);
    IContactSource *Source() const { return m_source.get(); }

    // Reads the list from the source with the filters.
    void ReadList();
    TKLContactImportFilter Filter() const;
    const QList<TKLContactImportRow> &ListedRows() const { return m_rows; }
    QList<TKLContact> TickedContacts() const;
    // "&Importieren": question, import with progress, result; closes with OK.
    void btnOkClick();
    int ImportedRows() const { return m_imported; }

    std::function<std::unique_ptr<TKLProgressWindow>(const QString &caption)> ProgressFactory;

    QGroupBox *gbOutlookFolder = nullptr;
    QLineEdit *cbOutlookFolder = nullptr;
    QToolButton *btnOutlookFolder = nullptr;
    QGroupBox *gbSucheNotizen = nullptr;
    TKLSearchEdit *edFilterText = nullptr;
    TqvKLDateRangeCombo *cbFilterDateRange = nullptr;
    QLabel *lbFilterDatumVon = nullptr;
    TKLPickDate *edFilterDatumVon = nullptr;
    QLabel *lbFilterDatumBis = nullptr;
    TKLPickDate *edFilterDatumBis = nullptr;
    QGroupBox *gbMain = nullptr;
    QToolButton *btnSelectAll = nullptr;
    QToolButton *btnSelectNone = nullptr;
    TqvListView *lvFields = nullptr;
    QMenu *pmList = nullptr;
    QCheckBox *chkbxSaveBackClientIdToOutlook = nullptr;
    QTimer *TimerShow = nullptr;

protected:
    void ReadSettings() override;
    void WriteSettings() override;
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void chooseFolder();
    void chooseFile();
    void updateButtons();
    void setTicks(bool on);

    std::unique_ptr<IContactSource> m_source;
    QList<TKLContactImportRow> m_rows;
    int m_imported = 0;
    bool m_settingsRead = false;
    bool m_noEvents = false;
};

// The opener: with a reachable source (the configured one; without one the
// user picks a vCard folder or file first) shows the dialog modally; else
// shows why the source cannot be reached and returns false. True when the
// dialog closed with OK, so the client list reads again.
bool ShowClientsImportOutlook(QWidget *owner);

// Asks for the contact source with the file dialog, starting at `path`: a
// folder of vCard files, or (KLAskContactSourceFile) one .vcf file; empty
// when cancelled. The source button asks for a folder when clicked and
// offers both in its menu ("Ordner wählen ...", "vCard-Datei wählen ...").
QString KLAskContactSourcePath(QWidget *owner, const QString &path);
QString KLAskContactSourceFile(QWidget *owner, const QString &path);

} // namespace kl
