#pragma once
// The client import from a text file, "Kundenimport": the file with its
// separator and name line, the 33 import fields mapped to the file's columns
// (with a field function that cuts a part out), a filter on one column, and
// the client categories every imported client gets. The file, the mapping,
// the filter and the count are the headless ones of clientimport.h; the
// dialog holds the controls and the progress window. An import keeps the
// dialog open for further files; "Schließen" ends it.
//
// ShowClientsImportCSV is the opener of the client list's import command.

#include "clientimport.h"
#include "kl_baseforms.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace kl {

class TKLProgressWindow;

class TfrmImportCSV : public TfrmKLBaseDialog {
public:
    explicit TfrmImportCSV(QWidget *owner);
    ~TfrmImportCSV() override;

    // The file the dialog reads; reading it again fills the columns, the
    // preview and the count.
    void SetFileName(const QString &fileName);
    void LoadFile();
    // The mapping as the controls hold it.
    const TKLClientImportMapping &Mapping() const { return m_mapping; }
    const TKLClientImportFile &File() const { return m_file; }
    // Maps the field (0..32) to the column (-1: none) with the function text.
    void MapField(int field, int column, const QString &function = QString());
    // The categories of the list with their check marks.
    QList<TKLClientCategoryItem> Categories() const;
    void SetCategoryChecked(const QString &categoryNr, bool checked);
    // "&Importieren": question, import under the progress window, result.
    void btnImportClick();
    // Stores the mapping and the choices ("Einstellungen speichern").
    void SaveSettings();
    // Clients added or changed since the dialog opened.
    int ImportedRows() const { return m_imported; }

    // The progress window of an import (tests put a headless one here).
    std::function<std::unique_ptr<TKLProgressWindow>(const QString &caption)> ProgressFactory;

    QLineEdit *edFilename = nullptr;
    QToolButton *btnFilename = nullptr;
    QComboBox *cbTrennzeichen = nullptr;
    QCheckBox *chkbxFieldnamesIncluded = nullptr;
    QCheckBox *chkbxDontDeleteExistingContacts = nullptr;
    QLabel *lbRecordcount = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnRefresh = nullptr;
    QTreeWidget *lvFields = nullptr;
    QLabel *lbFieldCaption = nullptr;
    QComboBox *cbFields = nullptr;
    QComboBox *cbFunction = nullptr;
    QStackedWidget *paFunction = nullptr;
    QSpinBox *edCopyFrom = nullptr;
    QSpinBox *edCopyTill = nullptr;
    QSpinBox *edWordNumber = nullptr;
    QComboBox *cbWordSeparator = nullptr;
    QLineEdit *edFilterText = nullptr;
    QComboBox *cbFilterField = nullptr;
    QListWidget *lbCategories = nullptr;
    QToolButton *btnCategoryNew = nullptr;
    QToolButton *btnCategoryDelete = nullptr;
    QToolButton *btnCategoryEdit = nullptr;
    QPushButton *btnSaveSettings = nullptr;

protected:
    void ReadSettings() override;
    void WriteSettings() override;
    void Displaystatus() override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void chooseFile();
    void fillFieldRows();
    void showField(int field);
    void mappingChanged();
    void filterChanged();
    void fillCategories();
    void newCategory();
    void editCategory();
    void deleteCategory();
    int currentField() const;

    TKLClientImportMapping m_mapping;
    TKLClientImportFile m_file;
    QString m_previewLine;
    int m_imported = 0;
    bool m_settingsRead = false;
    bool m_noEvents = false;
};

// Shows the dialog modally; true when it closed with OK (its own buttons
// never give OK: the import keeps it open).
bool ShowClientsImportCSV(QWidget *owner);

} // namespace kl
