#pragma once
// The project dialog's field rules without widgets: which control of the
// general page, the status box, the billing page, the persons in charge and
// the e-mail notifications is shown and usable for the user's rights, the
// modules, the settings and the project as it stands; the texts computed on
// the way (day count, time used, the estimate's label, the notes of the
// billing page, the flat-rate profit), the bar colours, the rate page shown,
// the project's currency, the caption of the dialog and of its cancel button,
// and the fixed item lists of its combo boxes. One call of
// KLProjectEditFieldRules answers everything a refresh of the dialog applies;
// the dialog in ../projectedit gathers the input and only copies the answer
// onto its controls.

#include "klcontrolstate.h"
#include "conversions.h"
#include "kl_datetime.h"
#include "klrecords_projects.h"
#include "projecttreeenabling.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- the rights the dialog asks for (the keys the project tree knows are reused)

namespace projecteditrights {
inline constexpr const char16_t *ProjectEdit = projecttreerights::ProjectEdit;           // Projekt bearbeiten
inline constexpr const char16_t *AssignUser = projecttreerights::AssignUser;             // Projekt zu Mitarbeiter zuweisen
inline constexpr const char16_t *UserEdit = projecttreerights::UserEdit;                 // Mitarbeiter bearbeiten
inline constexpr const char16_t *InChargeAssign = projecttreerights::InChargeAssign;     // Projektverantwortlichen zuweisen
inline constexpr const char16_t *ProjectNew = projecttreerights::ProjectNew;             // Projekt anlegen (Allgemein)
inline constexpr const char16_t *ProjectNewMain = projecttreerights::ProjectNewMain;     // Projekt anlegen (Hauptprojekt)
inline constexpr const char16_t *ProjectNewSub = projecttreerights::ProjectNewSub;       // Projekt anlegen (Unterprojekt)
inline constexpr char16_t TimestampView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";  // Zeitstempel anzeigen
inline constexpr const char16_t *TimestampEdit = projecttreerights::TimestampEdit;       // Zeitstempel bearbeiten
inline constexpr const char16_t *TimestampAdd = projecttreerights::TimestampAdd;         // Zeitstempel nachtragen
inline constexpr char16_t DocumentView[] = u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}";   // Dokumente anzeigen
inline constexpr char16_t DocumentEdit[] = u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}";   // Dokumente bearbeiten
inline constexpr const char16_t *HistoryNew = projecttreerights::HistoryNew;             // Historie anlegen
inline constexpr char16_t HistoryEdit[] = u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}";    // Historie bearbeiten
inline constexpr char16_t HistoryView[] = u"{97454784-78A0-45E1-9337-8AB95575CBEE}";    // Historie anzeigen
inline constexpr char16_t ProjectItemsView[] = u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}"; // Projektleistungen anzeigen
inline constexpr char16_t NotesView[] = u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}";      // Notizen anzeigen
inline constexpr char16_t InvoicesView[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";   // Rechnungen anzeigen
inline constexpr char16_t QuotesView[] = u"{551398E9-F16B-4A9F-931B-F55CC4970941}";     // Angebote anzeigen
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";  // Preise sichtbar
inline constexpr const char16_t *TodoView = projecttreerights::TodoView;                 // Aufgaben ansehen
inline constexpr const char16_t *AssignWorkgroups = projecttreerights::AssignWorkgroups; // Projekte zu Arbeitsgruppen zuordnen
inline constexpr const char16_t *UserView = projecttreerights::UserView;                 // Mitarbeiter anzeigen
inline constexpr const char16_t *ProjectView = projecttreerights::ProjectView;           // Projekt anzeigen
inline constexpr const char16_t *StateChange = projecttreerights::StateChange;           // Projektstatus ändern
inline constexpr const char16_t *ProgressChange = projecttreerights::ProgressChange;     // Projektfortschritt ändern
inline constexpr const char16_t *StatusReportMail = projecttreerights::StatusReportMail; // Projektreports per E-Mail senden
inline constexpr const char16_t *ProjectStart = projecttreerights::ProjectStart;         // Projekt starten
inline constexpr char16_t EstimatesView[] = u"{E4481336-5FDE-4E8C-A639-63B3DB66643F}";  // Projektzeitschätzungen sehen
inline constexpr char16_t InChargeSeesAll[] = u"{B7D5D86C-64EE-495B-B3C9-06225AC2C998}"; // Projektleiter/Verantwortlicher sieht alle Projekte ...
inline constexpr char16_t LeaderSeesProjects[] = u"{3C702241-D40E-49C0-808C-06E535AC7110}"; // Arbeitsgruppenleiter sieht Projekte seiner Mitarbeiter ...
inline constexpr char16_t LeaderSeesUsers[] = u"{B3F945EF-B288-410B-97D6-41E850E7185B}";    // Arbeitsgruppenleiter sieht Mitarbeiter seiner Projekte ...
inline constexpr char16_t HistoryOfOthers[] = u"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}";    // Historie anderer Mitarbeiter sehen
inline constexpr char16_t TodoSendToOthers[] = u"{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}";   // Aufgabe an anderen Mitarbeiter senden
inline constexpr char16_t DurationsVisible[] = u"{C4745CB9-2539-4847-BDB0-518F444C3A2E}";   // Zeitsummen (Dauer) sichtbar
inline constexpr const char16_t *ClientNew = projecttreerights::ClientNew;               // Kunde anlegen
inline constexpr const char16_t *ClientView = projecttreerights::ClientView;             // Kunden anzeigen
inline constexpr char16_t ContactNew[] = u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}";     // Kontakt anlegen
inline constexpr char16_t ContactEdit[] = u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}";    // Kontakt bearbeiten
inline constexpr char16_t CallsView[] = u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}";      // Anrufe ansehen
inline constexpr const char16_t *AllProjects = projecttreerights::AllProjects;           // Alle Projekte des Unternehmens sehen
inline constexpr const char16_t *WorkgroupProjects = projecttreerights::WorkgroupProjects; // ... der zugewiesenen Arbeitsgruppen sehen
inline constexpr const char16_t *PricetableView = projecttreerights::PricetableView;     // Preisliste/Preisgruppe ansehen
inline constexpr const char16_t *ReminderNew = projecttreerights::ReminderNew;           // Erinnerung anlegen
} // namespace projecteditrights

// ---- the fixed item lists (the index is the stored value)

QStringList KLProjectPriorityItems();          // cbPriority
QStringList KLProjectEscalationstateItems();   // cbEscalationstate
QStringList KLProjectProgressmodeItems();      // cbProgressmode
QStringList KLProjectAutoCommentItems();       // cbHistoryAutoComment, cbTimesAutocomment
QStringList KLProjectFulltimestampModeItems(); // cbFulltimestampMode
QStringList KLProjectFulltimestampModeItemsMainProject(); // cbFulltimestampModeHP: the first eight
QStringList KLProjectTeamItems();              // rgTeam
QStringList KLProjectAccountModeItems();       // rgAbrechnung
// The two auto-comment entries that write a fixed text (start, stop).
inline constexpr int KLProjectAutoCommentFixedTextStart = 4;
inline constexpr int KLProjectAutoCommentFixedTextStop = 5;

// ---- what the rules read

// The rights of the signed-in user the rules decide on.
struct TKLProjectEditRights {
    bool projectEdit = false;        // Projekt bearbeiten
    bool projectView = false;        // Projekt anzeigen
    bool projectNew = false;         // Projekt anlegen (Allgemein)
    bool projectNewMain = false;     // Projekt anlegen (Hauptprojekt)
    bool projectNewSub = false;      // Projekt anlegen (Unterprojekt)
    bool assignWorkgroups = false;   // Projekte zu Arbeitsgruppen zuordnen
    bool clientView = false;         // Kunden anzeigen
    bool clientNew = false;          // Kunde anlegen
    bool contactNew = false;         // Kontakt anlegen
    bool contactEdit = false;        // Kontakt bearbeiten
    bool todoView = false;           // Aufgaben ansehen
    bool stateChange = false;        // Projektstatus ändern
    bool progressChange = false;     // Projektfortschritt ändern
    bool reminderNew = false;        // Erinnerung anlegen
    bool projectStart = false;       // Projekt starten
    bool estimatesView = false;      // Projektzeitschätzungen sehen
    bool durationsVisible = false;   // Zeitsummen (Dauer) sichtbar
    bool inChargeAssign = false;     // Projektverantwortlichen zuweisen
    bool pricetableView = false;     // Preisliste/Preisgruppe ansehen
    bool pricesVisible = false;      // Preise sichtbar
};
// The rights the signed-in user holds (KLHasRight of each).
TKLProjectEditRights KLCurrentProjectEditRights();

// The modules, system and user settings and the session facts the rules read.
struct TKLProjectEditSettings {
    bool singleUser = false;
    bool clientsModule = true;       // the client panel may show
    bool tasksModule = false;
    bool historyModule = false;
    bool remindersModule = false;
    bool pricetablesModule = false;
    bool workgroupModeActive = false; // IsWorkgroupModeActive
    int workgroupModeSetting = 0;     // the system setting WorkgroupMode (0 off)
    bool projectsAutoIncNumber = false;
    bool useIdlePause = false;        // user setting UseIdlePause
    bool progressReminder = false;    // user setting ProgressReminder
    bool useBarcodeScanner = false;   // user setting UseBarcodeScanner
    int currencyformatSetting = 0;    // user setting CurrencyformatSetting (2: the system currency)
    int userCurrencyLcid = 0;         // user setting currency_lcid
    // The two window facts the dialog fills in itself (KLCurrentProjectEditSettings
    // leaves them as they are here):
    bool runsAsLibrary = false;       // the program runs inside another one
    int modalLevel = 0;               // open modal windows, this dialog counted
    QString currentUserNr;
    QString runningProjectNr;         // the project of the user's running time entry; empty for none
};
// The settings as they are now (system, user, session; the running entry of
// the signed-in user from its mirrored keys).
TKLProjectEditSettings KLCurrentProjectEditSettings();

// Everything one refresh decides on.
struct TKLProjectEditFieldInput {
    TKLProjectEditRights rights;
    TKLProjectEditSettings settings;
    TKLProjectData rec;              // the controls as copied into the record
    TKLProjectData loaded;           // the record as read (fields_unmodified)
    bool isNew = false;
    bool isSaved = false;            // the project has a stored row (last change set)
    bool isReadOnly = false;
    bool isMainproject = true;       // its own main project
    bool isMainProjectWithSubprojects = false;
    int subProjectCount = 0;
    int gesamtMinuten = 0;           // minutes booked (of all sub-projects for a main project with some)
    int minutesEstimatedTotal = 0;   // the estimate shown
    bool changed = false;            // the object's HasChanged
    // the pickers (whether a client, main project, contact or price list is
    // chosen is read from rec: a main project is chosen when
    // rec.parent_project_nr is set and is not rec.project_nr)
    QString clientText;              // the client picker's text
    QString mainProjectText;         // the main-project picker's text
    bool flatrateKindChecked = false; // "Pauschalpreis" checked (else "Auf Stundenbasis")
    // the main project's values (sub-projects)
    int getPriceFromMP = 0;          // the main project's rate source
    int mainProjectFulltimestampMode = 0;
    bool mainProjectIsTeamproject = false;
    // currency and price list
    QString projectCurrencySymbol;
    QString systemCurrencySymbol;
    QString parentPricelistName;     // the price list the hierarchy hands down; empty for none
    // the state
    QString stateText;               // the text of rec.state
    // pages (from the page rules)
    bool mitarbeiterPageEnabled = true;
};

// A control's shown and usable state.
// A control with a text (label, edit, caption) and a hint.
struct TKLCtlText : TKLCtl {
    bool readOnly = false;
    QString text;
    QString hint;
};

// The rate page of pcBillingRate (its page index).
enum class TKLProjectRatePage { Project = 0, MainProject = 1, User = 2, Pricetable = 3 };
// The time-used bar's colours.
enum class TKLProjectBarColorKind { Progress, Yellow, Red };
struct TKLProjectBarColors {
    TKLProjectBarColorKind kind = TKLProjectBarColorKind::Progress;
    TColor color = 0;                // $00BBGGRR; 0 with Progress (the progress bar's own)
    TColor startColor = 0;           // the gradient's start
};

// The answer of one refresh.
struct TKLProjectEditFieldStates {
    // caption and buttons of the dialog
    QString caption;
    QString cancelCaption;
    TKLCtl btnOk, btnSave;
    // general page
    TKLCtlText lbMessageNewSubProject;
    TKLCtl gbWorkgroup, cbCreatedWorkgroup;
    TKLCtl gbZuordnung;
    TKLCtl paClient;                 // the client panel: clients module and (a stored client or new)
    TKLCtl paParentProject;          // a sub-project, or a main project of a user who may not create main projects
    TKLCtl btnClientEdit, btnMainProjectEdit, btnClientAdd;
    TKLCtl gbMainContact, btnEditContact, btnContactAdd;
    TKLCtlText gbAutoProgress;       // text: the caption suffix " (Deaktiviert)" when hidden by the setting
    TKLCtl gbDescription;
    TKLCtlText edRichViewText;
    TKLCtl cbProjecttype, lbProjecttype;
    TKLCtl gbOptions;
    TKLCtl chkbxIdlePause, chkbxIsInterrupt, chkbxBlinking, chkbxSubmenu, chkbxIsTasksOnly;
    TKLCtl cbSecuritylevel, lbSecuritylevel;
    TKLCtl rgTeam;
    bool rgTeamForceSingle = false;  // rgTeam not usable: its index is set to 0
    TKLCtl paAutoCommentHistory, paAutoCommentTimes;
    TKLCtl btnAutoTextHistoryEdit, btnAutoTextTimesEdit;
    TKLCtl cbState;
    TKLCtl btnReminderStart, btnReminderEnd;
    TKLCtl btnShowBarcode;
    TKLCtl btnStartProject;
    TKLCtlText edDateStarted, edDateFinished; // always read-only
    // mandatory-field colouring (true: the missing-value colour)
    bool edProjectnameMandatory = false;
    bool cbMainprojectMandatory = false;
    bool cbCreatedWorkgroupMandatory = false;
    // status box
    TKLCtlText edMinutesEstimated, lbMinutesEstimated; // label text "Geschätzte Stunden" (+ " aller Unterprojekte"), also its hint
    TKLCtl btnCalcEstimateFromTodos;
    TKLCtlText edMinutesNeeded;      // text KLMinutesToTimeString(GesamtMinuten)
    TKLCtl lbMinutesNeeded;
    TKLCtlText lbMinutesNeededDays;  // the day label
    TKLCtl btnRecalcTotal;
    TKLCtl edProgress;
    TKLCtlText edFortschrittSoll;    // time used, read-only
    TKLCtl lbFortschrittSoll;
    TKLCtl pbFortschrittSoll;
    int pbFortschrittSollPosition = 0;
    TKLProjectBarColors pbFortschrittSollColors;
    TKLCtl pbProgress;
    int pbProgressPosition = 0;
    // billing page
    TKLCtl lbMessageProjectNotAccountable;
    TKLCtl rgAbrechnung;
    TKLCtl gbAbrechnungsart, gbFlatrate, gbAbrechnungssatz;
    TKLCtl rbKostenProjekt, rbKostenPreistabelle, rbKostenHauptprojekt;
    TKLCtlText rbKostenBenutzer;     // text "Von Mitarbeiter", single-user "Aus Benutzer"
    TKLCtlText lbKostenBenutzerMessage;
    TKLProjectRatePage ratePage = TKLProjectRatePage::Project;
    TKLCtl paKosten;
    TKLCtl edFulltimestampThreshold, lbFulltimestampThreshold;     // "Nur runden wenn mindestens"
    TKLCtl edFulltimestampThresholdHP, lbFulltimestampThresholdHP; // the main project's copy
    TKLCtl lbMessagePricelistFromMainProject;
    TKLCtlText lbParentPricelist;
    TKLCtl btnPricetableEdit;
    TKLCtl lbMessageSaveForFlatrate;
    TKLCtl lbMessageSaveForAbrechnungssatz;
    // persons in charge ("Mitarbeiter") and notifications ("Weiteres")
    TKLCtl gbInCharge1, gbInCharge2, cbInCharge1, cbInCharge2;
    TKLCtl gbUserProjects, gbEmailNotification;
    TKLCtl cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3;
    TKLCtl btnAddUser2, btnAddUser3, btnAddUser4;
    TKLCtl btnEmailtext2, btnEmailtext3, btnEmailtext4;
    TKLCtl gbNotifyEstimate;         // "Benachrichtigungen": always hidden
};

// Every rule of one refresh.
TKLProjectEditFieldStates KLProjectEditFieldRules(const TKLProjectEditFieldInput &in);

// ---- the pieces, callable alone

// Empty below 480 minutes; else "(~ " + minutes / 480 with one decimal
// (German decimal comma) + " Tage)".
QString KLProjectDayLabel(int minutes);
// Minutes / estimate x 100 to the nearest whole number (halves to even); 0
// when either is below 1.
int KLProjectTimeUsedPercent(int minutes, int estimate);
// Red when progress + 10 < time used, yellow when progress < time used, else
// the progress bar's own colours.
TKLProjectBarColors KLProjectTimeUsedBarColors(int progress, int timeUsed);
// "Geschätzte Stunden", with " aller Unterprojekte" when it has sub-projects.
QString KLProjectEstimateLabel(bool hasSubprojects);
// The rate page shown for the rate source checked and the main project's source.
TKLProjectRatePage KLProjectRatePageShown(int getpricefrom, int getPriceFromMP);
// "(Inaktiv weil Projektwährung %s und Firmenwährung %s unterschiedlich)".
QString KLProjectUserRateInactiveText(const QString &projectSymbol, const QString &systemSymbol);
// "Verwendete Preisliste: %s".
QString KLProjectParentPricelistText(const QString &pricelistName);

// The currency of the project (UpdateCurrency): the own price list's when it
// has one and bills from the price list, the inherited price list's when it
// bills from the price list and one exists, the client's when a client is set,
// -1 (the system currency) with the user's currency format 2, else the user's.
struct TKLProjectCurrencyInput {
    int getpricefrom = 0;
    bool hasOwnPricelist = false;
    int ownPricelistLcid = 0;
    bool hasParentPricelist = false;
    int parentPricelistLcid = 0;
    bool hasClient = false;
    int clientLcid = 0;
    int currencyformatSetting = 0;
    int userCurrencyLcid = 0;
};
int KLProjectCurrencyLcid(const TKLProjectCurrencyInput &in);

// "G/V: flat - costs = result" with the system currency and two decimals;
// costs is the internal total followed by " - " and the items' total when it
// is positive, " + " and its absolute value when negative.
QString KLProjectFlatrateProfitText(Currency flatratePrice, Currency internalTotal, Currency itemsTotal);

// ---- the small handlers of the general and billing page

// Choosing a client other than the project's clears the main project (and
// restricts its picker to the new client); the same client keeps it.
bool KLProjectClientChangeClearsMainProject(const QString &chosenClient_nr, const QString &projectClient_nr);

// The fixed text of an auto-comment list after choosing `index`: a fixed-text
// entry (start or stop) with an empty text takes the project name; any other
// choice keeps the text.
QString KLProjectAutoCommentTextAfterChoice(int index, const QString &text, const QString &projectname);

// What a click on the billing kind or a rate source does next (after the
// currency is renewed): "Auf Stundenbasis" with a flat price asks to delete
// it (Yes: flat price 0; No: "Pauschalpreis" checked again, the click
// abandoned); "Pauschalpreis" checks "Eigener Abrechnungssatz". A rate
// source button only refreshes.
enum class TKLProjectBillingKindAction { Refresh, AskDeleteFlatPrice, CheckOwnRate };
TKLProjectBillingKindAction KLProjectBillingKindClick(bool senderIsBillingKind, bool hourlyChecked,
                                                      Currency flatrateprice);
// The question of AskDeleteFlatPrice (warning icon).
QString KLProjectFlatPriceQuestionTitle();   // "Pauschalpreis nicht möglich"
QString KLProjectFlatPriceQuestionText();

// Choosing "Abgeschlossen" (state 3): an empty actual end becomes today and
// the progress 100. The actual dates from the first and last time entry are
// read afterwards by the dialog's data side.
void KLProjectApplyFinishedState(TKLProjectData &rec, TDateTime today);

// The estimate from the tasks: the information when no task is estimated
// (sumMinutes <= 0; title and text), else the question (title, don't-ask-again
// key, text with the sum as hours and the count of tasks not estimated).
QString KLProjectEstimateFromTasksNoneTitle();  // "Keine Aufgaben abgeschätzt"
QString KLProjectEstimateFromTasksNoneText();
QString KLProjectEstimateFromTasksQuestionTitle(); // "Aufwandsabschätzung ändern"
inline constexpr char16_t KLProjectEstimateFromTasksQuestionKey[] = u"{32AF642D-FB23-4C0D-84B2-5E4ACBC62255}";
QString KLProjectEstimateFromTasksQuestion(int sumMinutes, int unestimatedCount);

// The barcode label of the project: "P " and its number, its key when it has none.
QString KLProjectBarcodeText(const QString &projectnumber, const QString &project_nr);

// ---- caption, cancel caption and the save buttons

struct TKLProjectCaptionInput {
    QString clientText;              // empty: no client chosen
    QString mainProjectText;
    bool mainProjectPanelVisible = true;
    QString projectname;
    bool changed = false;
    bool rightProjectEdit = false;
    int state = 0;
    QString stateText;
};
// "Projekteigenschaften: " [client " » "] [main project " - "] name [" (*)"] [" [state]"].
QString KLProjectEditCaption(const TKLProjectCaptionInput &in);
// "Abbruch" when changed, else "Schließen".
QString KLProjectEditCancelCaption(bool changed);
// btnOk (and btnSave with it): any of the edit and create rights, a name, not
// read-only, and changed or new.
bool KLProjectEditSaveEnabled(const TKLProjectEditRights &rights, const QString &projectname, bool isReadOnly,
                              bool changed, bool isNew);

} // namespace kl
