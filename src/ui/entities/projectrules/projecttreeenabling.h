#pragma once
// Which commands of the project tree can be used and which toolbar buttons
// are shown: two pure functions of one look at the tree (its state, the
// focused node, the selection, the rights, the modules). The menus, the
// toolbar and the keys ask them, and the dispatcher asks again with the key
// a command runs on, when it runs.

#include "projecttreecommands.h"
#include "projecttreetypes.h"
#include <QSet>
#include <QString>

namespace kl {

// The rights the project tree's commands and menus ask for.
namespace projecttreerights {
inline constexpr char16_t ProjectNew[] = u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}";        // Projekt anlegen (Allgemein)
inline constexpr char16_t ProjectNewMain[] = u"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}";    // ... (Hauptprojekt)
inline constexpr char16_t ProjectNewSub[] = u"{1C2713CF-49D7-47DD-9640-107BC475D322}";     // ... (Unterprojekt)
inline constexpr char16_t ProjectEdit[] = u"{529C4168-02E3-416A-A780-1DFD32E205EF}";       // Projekt bearbeiten
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";       // Projekt anzeigen
inline constexpr char16_t ProjectDelete[] = u"{33F1480F-C719-4B2E-B0BA-D236B5F18099}";     // Projekt löschen
inline constexpr char16_t DeleteOthers[] = u"{27B5CB3F-DB12-49BF-AFF2-F3DE003D4582}";      // Projekte anderer Mitarbeiter löschen
inline constexpr char16_t ProjectStart[] = u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";      // Projekt starten
inline constexpr char16_t StartRetroactively[] = u"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}"; // Projekte rückwirkend starten
inline constexpr char16_t PrintList[] = u"{8C950C8C-45A5-4147-8BCE-88F3D30EC01F}";         // Projektliste drucken
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";            // Daten exportieren
inline constexpr char16_t HistoryNew[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";        // Historie anlegen
inline constexpr char16_t TodoNew[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";           // Aufgaben anlegen
inline constexpr char16_t TodoView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";          // Aufgaben ansehen
inline constexpr char16_t DocumentNew[] = u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}";       // Dokumente anlegen
inline constexpr char16_t ProjectItemNew[] = u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}";    // Projektleistung anlegen
inline constexpr char16_t NoteNew[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";           // Notiz erstellen
inline constexpr char16_t TimestampAdd[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";      // Zeitstempel nachtragen
inline constexpr char16_t TimestampEdit[] = u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}";     // Zeitstempel bearbeiten
inline constexpr char16_t TimestampsOfOthers[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}"; // Zeitstempel anderer Mitarbeiter ändern
inline constexpr char16_t ClientNew[] = u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}";         // Kunde anlegen
inline constexpr char16_t ClientEdit[] = u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";        // Kunde bearbeiten
inline constexpr char16_t ClientView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";        // Kunden anzeigen
inline constexpr char16_t ClientDelete[] = u"{6454AEBD-656C-4E3E-A230-A1E41D594112}";      // Kunde löschen
inline constexpr char16_t UserNew[] = u"{8E71043A-90D4-441F-861F-88914BFCF9DC}";           // Mitarbeiter anlegen
inline constexpr char16_t UserEdit[] = u"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}";          // Mitarbeiter bearbeiten
inline constexpr char16_t UserView[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";          // Mitarbeiter anzeigen
inline constexpr char16_t AssignUser[] = u"{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}";        // Projekt zu Mitarbeiter zuweisen
inline constexpr char16_t InvoiceNew[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";        // Rechnung anlegen
inline constexpr char16_t QuoteNew[] = u"{CF121FAF-C11B-4710-B637-782F01FB433E}";          // Angebot anlegen
inline constexpr char16_t StateChange[] = u"{DA884D14-7A3B-4BDA-8B00-7C6476CCD6A4}";       // Projektstatus ändern
inline constexpr char16_t ProgressChange[] = u"{B3190A36-63C7-4138-82E4-71CA5A22DB75}";    // Projektfortschritt ändern
inline constexpr char16_t Archive[] = u"{A9004838-EE23-43AE-B7CD-61AA84498B9C}";           // Projekte archivieren
inline constexpr char16_t AssignWorkgroups[] = u"{41A57DF1-F1C4-492D-AE43-32B7F0519150}";  // Projekte zu Arbeitsgruppen zuordnen
inline constexpr char16_t PricetableView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";    // Preisliste/Preisgruppe ansehen
inline constexpr char16_t InChargeAssign[] = u"{3988DBFA-3F19-4C17-BCA6-5C07B83F4390}";    // Projektverantwortlichen zuweisen
inline constexpr char16_t StatusReportMail[] = u"{EEF62FA1-5F52-47E1-87C8-D526F8C6853F}";  // Projektreports per E-Mail senden
inline constexpr char16_t ReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";       // Erinnerung anlegen
inline constexpr char16_t ExternalReports[] = u"{2E62EC2D-F759-42F9-9EE1-E23C58DBDFD4}";   // Externe Reports drucken
inline constexpr char16_t AllProjects[] = u"{A7668ECE-1613-4022-9A9C-0018AC108697}";       // Alle Projekte des Unternehmens sehen
inline constexpr char16_t WorkgroupProjects[] = u"{725BEECE-DEFB-46E0-B765-1A60898389C9}"; // ... der zugewiesenen Arbeitsgruppen sehen
} // namespace projecttreerights

// The rights of the signed-in user among those above.
struct TKLProjectTreeRights {
    QSet<QString> held;              // the right keys in upper case

    bool has(const char16_t *right) const;
    bool any(std::initializer_list<const char16_t *> rights) const;
};
// The rights the signed-in user holds (KLHasRight of each key above).
TKLProjectTreeRights KLCurrentProjectTreeRights();
// The rights among the keys that the signed-in user holds (KLHasRight of each).
TKLProjectTreeRights KLHeldRights(std::initializer_list<const char16_t *> keys);

// Everything the command rules and the menus decide on, taken in one look at
// the tree when a menu opens, a button is updated or a command runs: the
// tree's state with its settings and selection, and the signed-in user with
// the installation.
struct TKLProjectTreeLook {
    TKLProjectsTreeState tree;

    // ---- the user and the installation
    QString currentUser_nr;
    bool builtInAdmin = false;        // KLIsAdminUser
    bool rightsInForce = true;        // the rights list holds entries
    TKLProjectTreeRights rights;
    QString runningProject_nr;        // the project of the running time entry (empty: none runs)
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool projectsAutoIncNumber = false;
    bool workgroupModeActive = false;
    bool pricetablesActive = false;
    bool useExcel = false;            // user setting
    bool quickStartActive = false;    // user setting
    int hotKeyModifier = 0;           // user setting HotKeyModifier
    int ownSecurityLevel = 0;         // the signed-in user's security level
    bool moduleHistory = false, moduleTodo = false, moduleDMS = false, moduleProjectItems = false;
    bool moduleNotes = false, moduleClients = false, moduleInvoice = false, moduleReporting = false;
    bool moduleReminders = false;
    // commands whose buttons the tree base does not allow (IsButtonAllowed)
    QSet<int> buttonsNotAllowed;

    const TKLProjectsNodeFacts &node() const { return tree.focused; }
    bool projectNode() const { return tree.focused.isProject(); }
    bool nodeOf(TProjectNodeType type) const { return tree.focused.exists && tree.focused.nodetype == type; }
    // SelectedProject_Nr, SelectedClient_Nr, SelectedUser_Nr of the focused node.
    QString selectedProject_nr() const;
    QString selectedClient_nr() const;
    QString selectedUser_nr() const;
    // The key a command works on when none is given: the project of a project
    // node (or of none), the assignment of a user node, the client of a client node.
    QString defaultKey() const;
};

// The look at the tree in its state for the signed-in user: the rights, the
// running entry, the installation's modules and switches, the user's settings.
TKLProjectTreeLook KLCurrentProjectTreeLook(const TKLProjectsTreeState &tree);

// Whether the command can run on the key (empty: the key of the focused node).
bool KLProjectTreeCheckEnabled(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr,
                               const TKLProjectTreeLook &look);
// Whether the command's toolbar button is shown.
bool KLProjectTreeCheckVisible(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr,
                               const TKLProjectTreeLook &look);

} // namespace kl
