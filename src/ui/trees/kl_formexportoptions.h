#pragma once
// The export options dialog: target folder, file name and title, the three
// switches and, per column, visibility, order, caption, width, type, font
// style, footer sum and zero suppression. It edits the caller's options in
// place, keeps them per user and list, and saves up to ten named
// configurations through its "Konfig." menu. The rules live in
// kl_exportsettings.h; this form copies its controls in and out.

#include "kl_baseforms.h"
#include "kl_exportsettings.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSpinBox;
class QToolButton;

namespace kl {

class TqvCustomButton;

// Where the dialog asks the program's main window to open its export settings
// (number formats and colours); the main window connects to it. The dialog
// refreshes its type captions when the handler returns.
class TKLExportOptionsHost : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void exportSettingsRequested(QWidget *dialog);
};
TKLExportOptionsHost *KLExportOptionsHost();

class TfrmExportOptions : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    // Edits `options` (not owned); `state` comes from loading the current settings.
    TfrmExportOptions(QWidget *owner, TKLExportOptions &options, const TKLExportSettingsState &state);

    QGroupBox *gbExporttitle = nullptr;
    QLineEdit *edExporttitle = nullptr;
    QGroupBox *gbFilename = nullptr;
    QLineEdit *edFilename = nullptr;
    QGroupBox *gbPath = nullptr;
    QLineEdit *edDirectory = nullptr;
    QToolButton *btnDirectory = nullptr;
    QToolButton *btnFilenameDesktop = nullptr;
    QGroupBox *gbTemplate = nullptr;
    QComboBox *cbTemplates = nullptr;
    QToolButton *btnEditTemplate = nullptr;
    QCheckBox *chkbxAlternateRowColor = nullptr;
    QCheckBox *chkbxShowHeader = nullptr;
    QCheckBox *chkbxShowFooter = nullptr;
    QToolButton *btnEditExportOptions = nullptr;
    QGroupBox *gbColumns = nullptr;
    QListWidget *lbxColumns = nullptr;
    QToolButton *btnMoveUp = nullptr;
    QToolButton *btnMoveDown = nullptr;
    QLineEdit *edColumnDisplayname = nullptr;
    QSpinBox *edColumnWidth = nullptr;
    QComboBox *cbColumnDatatype = nullptr;
    QCheckBox *chkbxColumnHideZeroes = nullptr;
    QCheckBox *chkbxColumnSumUpInFooter = nullptr;
    QComboBox *cbColumnFontStyle = nullptr;
    QLabel *lbColumnColorFont = nullptr;
    QLabel *lbColumnColorBG = nullptr;
    TqvCustomButton *btnConfig = nullptr;
    QMenu *pmConfig = nullptr;
    QMenu *miLoad = nullptr;
    QAction *miSave = nullptr;
    QMenu *miDelete = nullptr;
    QCheckBox *chkbxDontShow = nullptr;

    // Fills every control and the column list from the options.
    void FillControls();
    // Copies the dialog's fields into the options.
    void ControlsToOptions();
    // Stores the current settings (OK).
    void StoreCurrentSettings();
    // The configuration menu's commands.
    void LoadSlot(int slot);
    void SaveSlot();
    void DeleteSlot(int slot);
    // Rebuilds the load and delete submenus from the stored slot names.
    void RebuildConfigMenus();
    // The type list's captions with the number formats in use.
    void RefreshTypeCaptions();
    // Moves the selected column one place up (-1) or down (+1).
    void MoveColumn(int delta);

    const TKLExportSettingsState &State() const { return state; }

protected:
    void showEvent(QShowEvent *event) override;
    void Displaystatus() override;

private:
    void buildControls();
    void fillColumnList();
    void showColumn();
    void storeColumn();
    void columnChecked(QListWidgetItem *item);
    TKLExportField *selectedColumn() const;

    TKLExportField *col = nullptr;
    bool noevents = true;
    QString mysectionname;
    TKLExportSettingsState state;
    TKLExportOptions *myexportoptions;
};

// Loads the list's remembered settings into `Options`, shows the dialog unless
// the user chose to skip it (Shift shows it again) and stores the settings on
// OK. True when the export shall go on (OK or skipped), false on cancel. An
// empty `Options.SettingsGUID` takes `SettingsGUID`; without either nothing is
// read or stored and the skip box is hidden.
bool ShowExportOptions(QWidget *Owner, TKLExportOptions &Options, const QString &SettingsGUID);

} // namespace kl
