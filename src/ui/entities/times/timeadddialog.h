#pragma once
// The after-the-fact entry dialog ("Nachtrag"): project or task, employee and
// day, the time from-to, as hours from a start or as hours back from an end,
// and the entries recorded already below. The arithmetic, the checks and the
// save are those of timeaddrules.h; the dialog copies its controls into a
// TKLTimeAddInput and shows what comes back. It stays open after each save.

#include "kl_datetime.h"
#include "timeaddrules.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolBar;
class QToolButton;

namespace kl {

class TKLActivityPickerCombobox;
class TKLPickClient;
class TKLPickProject;
class TKLPickTodo;
class TKLPickUser;
class TKLPricegroupPickerCombobox;
class TKLWorkareaPickerCombobox;
class TKLWorkprocessPickerCombobox;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLMRUComboBox;
class TqvKLRichViewEdit;
class TqvKLTreeTimestamps;
class TqvWizardheader;

// What the opener presets; keys may be empty and the times 0.
struct TKLTimeAddPreset {
    QString client_nr;     // may be a ";" list: the first counts
    QString project_nr;
    QString todo_nr;
    QString user_nr;
    TDateTime itemDate;
    TDateTime fromTime;
    TDateTime tillTime;
    QString ctilog_nr;
};

class TfrmTimeAdd : public QDialog {
    Q_OBJECT
public:
    TfrmTimeAdd(QWidget *owner, const TKLTimeAddPreset &preset);
    ~TfrmTimeAdd() override;

    TqvWizardheader *dialogheader = nullptr;
    TqvKLLabelMessage *lbMessageProject = nullptr;
    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;
    QWidget *paProjekt = nullptr;
    TKLPickProject *cbProject = nullptr;
    QMenu *pmFilter = nullptr;
    QAction *miCLientfilter = nullptr;
    QToolButton *btnUseRunningProject = nullptr;
    QWidget *paPanel = nullptr;
    QWidget *paMitarbeiter = nullptr;
    TKLPickUser *cbUser = nullptr;
    QWidget *paActivity = nullptr;
    TKLActivityPickerCombobox *cbActivity = nullptr;
    QWidget *paPricegroup = nullptr;
    TKLPricegroupPickerCombobox *cbPricegroup = nullptr;
    QGroupBox *rgArt = nullptr;
    QRadioButton *rbArt[3] = {};
    QGroupBox *rgErfassungsmodus = nullptr;
    QRadioButton *rbErfassungsmodus[2] = {};
    QGroupBox *rgAbrechnung = nullptr;
    QRadioButton *rbAbrechnung[2] = {};
    QWidget *paTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;
    QToolButton *btnEditTodo = nullptr;
    QWidget *paLocation = nullptr;
    TqvKLMRUComboBox *cbLocation = nullptr;
    QToolButton *btnShowOnMap = nullptr;
    QToolButton *btnEditLocations = nullptr;
    QWidget *paTicketnumber = nullptr;
    QLineEdit *edTicketnumber = nullptr;
    QToolButton *btnOpenTicket = nullptr;
    QWidget *paWorkarea = nullptr;
    TKLWorkareaPickerCombobox *cbWorkarea = nullptr;
    TKLWorkprocessPickerCombobox *cbWorkprocess = nullptr;
    QWidget *paMultiDatum = nullptr;
    TqvKLDateTimeEdit *edItemDate = nullptr;
    QToolButton *btnTagZurueck = nullptr;
    QToolButton *btnTagWeiter = nullptr;
    QWidget *paMultiKW = nullptr;
    QSpinBox *edCWYear = nullptr;
    QSpinBox *edCWWeek = nullptr;
    QComboBox *cbCWDay = nullptr;
    QToolButton *btnKWTagZurueck = nullptr;
    QToolButton *btnKWTagWeiter = nullptr;
    QLabel *lbTimeFrom = nullptr;
    TqvKLDateTimeEdit *edTimeFrom = nullptr;
    QLabel *lbTimeTill = nullptr;
    TqvKLDateTimeEdit *edTimeTill = nullptr;
    QWidget *paEntrymodeFromTill = nullptr;
    TqvKLEditDuration *edMinutesPause = nullptr;
    TqvKLEditDuration *edTotalHours = nullptr;
    QWidget *paEntrymodeFromHours = nullptr;
    TqvKLEditDuration *edTotalHoursEntry = nullptr;
    TqvKLEditDuration *edMinutesPauseEntry = nullptr;
    QWidget *paEntrymodeHoursRetroactivly = nullptr;
    TqvKLEditDuration *edTotalHoursEntryRetro = nullptr;
    TqvKLEditDuration *edMinutesPauseRetro = nullptr;
    TqvKLDateTimeEdit *edTimeTillRetro = nullptr;
    TqvKLDateTimeEdit *edTimeFromRetro = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    QGroupBox *gbTimestamps = nullptr;
    QToolBar *tbTimes = nullptr;
    TqvKLTreeTimestamps *vtvTimes = nullptr;
    TqvKLLabelMessage *lbMessagePerformance = nullptr;
    QCheckBox *chkbxAllProjects = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnSaveAndClose = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;
    QToolButton *btnOptionen = nullptr;
    QMenu *pmOptionen = nullptr;
    QAction *miShowKundenfilter = nullptr;
    QTimer *TimerReadTree = nullptr;

    // The entry as the controls hold it.
    TKLTimeAddInput Input() const;
    // Visibility, enabled states and colours from the input.
    void RefreshControls();
    // "Speichern && &Neu": true when something was written.
    bool btnSaveClick();
    void btnSaveAndCloseClick();
    // The keys written by the last save.
    QStringList LastSaved() const { return m_lastSaved; }
    // The keys written by every save since the dialog opened, in order.
    QStringList AllSaved() const { return m_allSaved; }
    // Reads the list of the entries recorded for the employee (and the
    // project unless "Alle Projekte"); a slow read over a long period shows
    // the performance hint.
    void ReadTree();
    // The day buttons: one day forward or back in the day or week fields.
    void StepDay(int direction);
    // Entry mode ("Erfassungsart") and day mode ("Erfassungsmodus").
    void SetEntryMode(int mode);
    void SetDayMode(int mode);
    // "Kundenfilter für Projekt": the client panel above the project, kept
    // in the user's settings.
    void SetClientFilterActive(bool on);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void CheckProjectMessage();
    // The price-group list's table (the project's), moment and employee.
    void preparePricegroupList();
    // Whether the client panel shows (module, right, the filter switched on).
    bool clientPanelWanted() const;
    // The project picker offers the projects of the panel's client.
    void applyProjectClientFilter();
    // The list read and the employee's group on the project chosen.
    void presetPricegroup();
    void setDay(TDateTime day);
    void showWeekOf(TDateTime day);
    bool menuChecked(const char *key) const;
    void storeSettings();

    TKLTimeAddPreset m_preset;
    QStringList m_lastSaved;
    QStringList m_allSaved;
    QString myctilog_nr;
    bool NoEvents = false;
    bool IsAccountable = true;
    bool m_clientFilterActive = false;
    QList<QAction *> m_menuItems;
};

// Needs "Zeitstempel nachtragen": false and nothing shown without it, else
// true once the dialog was shown (whatever was saved). `written`, when
// given, gets the keys of every entry written while it was open.
bool ShowTimeAdd(QWidget *owner, const TKLTimeAddPreset &preset, QStringList *written = nullptr);

} // namespace kl
