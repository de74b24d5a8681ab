#pragma once
// The menus and toolbar of the client tree as data: the context menu, built
// anew each time it opens for the focused row and the column under the
// mouse, the drop-down menus of the toolbar buttons, the selection submenus
// and the buttons of the main and filter toolbar in their order. Each menu
// item carries its caption, command, data, check mark, radio group, image,
// enabled and visible state; the widgets only turn the list into a QMenu. An
// item is shown and enabled as the command's rules say (clientenabling.h).

#include "clientenabling.h"
#include "kltreemenuitems.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// A row a menu lists: a saved selection, a contact, a workgroup, a currency.
struct TKLClientMenuRow {
    QString key;                     // the entry's data (key, number, locale id)
    QString caption;
    bool checked = false;
    int image = -1;
};

// Everything the menus are built from, taken when the menu opens. The rows
// are read only when a menu lists them.
struct TKLClientMenuContext {
    TKLClientTreeLook look;
    int popupColumn = -1;                  // the header column under the mouse
    bool toolbarShowsCaptions = true;
    bool workgroupModeSetting = false;     // system setting WorkgroupMode is 1 or 2
    QStringList userfieldCaptions;         // the "userfields" lines 1..10
    std::function<std::vector<TKLClientMenuRow>()> selections;       // live saved selections by name
    std::function<std::vector<TKLClientMenuRow>()> currencies;       // by symbol, one per symbol
    std::function<std::vector<TKLClientMenuRow>(const QString &client_nr)> phoneContacts;
    std::function<std::vector<TKLClientMenuRow>(const QString &client_nr)> emailContacts;
    std::function<std::vector<TKLClientMenuRow>(const QString &client_nr)> mainContacts;
    std::function<std::vector<TKLClientMenuRow>()> workgroups;
    int selectedCount = 0;                 // selected client rows (the choices' enabling)
};

// The context menu for the focused row and the column under the mouse: the
// main-contact choice on column 17 and the main-workgroup choice on column 4
// of an editable client, else the general menu, tidied.
TKLTreeMenu KLClientTreePopupMenu(const TKLClientMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLTreeMenu KLClientTreeDropdownMenu(int tag, const TKLClientMenuContext &context);

// ---- the fillers
TKLTreeMenu KLClientOptionsMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientGroupByMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientCurrencyMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientDateMenu(const TKLClientMenuContext &context);
// The states of the client list ("Alle anzeigen", "Aktive", ... "Weihnachtsgeschenke"),
// each running command 38 with its state number, the current one checked.
TKLTreeMenu KLClientStatusMenu(const TKLClientMenuContext &context);
// The caption of a state in that menu.
QString KLClientFilterStateCaption(TqvKLTreeClientsFilterState state);
TKLTreeMenu KLClientInvoiceMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientQuoteMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientImportExportMenu(const TKLClientMenuContext &context);
// "Kundenauswahl laden" ("< Alle anzeigen >" first), "... erweitern", "... löschen":
// entries "%d. %s" with the selection's key.
TKLTreeMenu KLClientSelectionLoadMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientSelectionAddMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientSelectionDeleteMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientMainContactMenu(const TKLClientMenuContext &context);
TKLTreeMenu KLClientMainWorkgroupMenu(const TKLClientMenuContext &context);

// ---- the toolbar

enum class TKLClientToolbarSide : quint8 { Main, Filter, Views };

struct TKLClientToolbutton {
    TKLClientToolbarSide side = TKLClientToolbarSide::Main;
    TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
    int tag = -1;                    // the command (-1 for a separator)
    QString caption;                 // a separator's name
    QString hint;
    int image = -1;
    bool visible = true;             // shown when created (else the status decides)
    std::vector<int> shownWith;      // a separator: the tags it is shown with
};

struct TKLClientToolbarLayoutInput {
    bool designing = false;
    bool showButtonHelp = false;     // klopShowButtonHelp
    bool showButtonRefresh = false;  // klopShowButtonRefresh
    bool viewsToolbarIsMain = true;
    bool filterToolbarIsMain = true;
    bool seeWithoutProjectsRight = false; // the options button
};

// The buttons and separators in the order the row reads, left to right.
std::vector<TKLClientToolbutton> KLClientToolbuttons(const TKLClientToolbarLayoutInput &input,
                                                     const TKLClientTreeLook &look);
// "G:" and the grouping's caption while grouped, else "Gruppierung".
QString KLClientGroupByButtonCaption(TqvKLTreeClientsGroupBy groupBy, const QString &groupByText);
// "Währung" and " (symbol)" while a currency filter is set.
QString KLClientCurrencyButtonCaption(int filterCurrency, const QString &symbol);

struct TKLClientButtonImage {
    int tag = 0;
    int image = -1;
    bool operator==(const TKLClientButtonImage &) const = default;
};
// The pictures of the filter buttons by the filters: options, grouping, date
// and the currency (its second picture while a currency filter is set).
QList<TKLClientButtonImage> KLClientFilterButtonImages(const TKLClientsFilter &filter, TqvKLTreeClientsGroupBy groupBy);

// ---- the rows, read from the main connection (a failed read gives none)
std::vector<TKLClientMenuRow> KLReadClientSelectionRows();
std::vector<TKLClientMenuRow> KLReadClientCurrencyRows(bool clientsModule, bool priceTablesModule);
std::vector<TKLClientMenuRow> KLReadClientPhoneRows(const QString &client_nr);
std::vector<TKLClientMenuRow> KLReadClientEmailRows(const QString &client_nr);
std::vector<TKLClientMenuRow> KLReadClientMainContactRows(const QString &client_nr);
std::vector<TKLClientMenuRow> KLReadClientWorkgroupRows();
// The context's row readers of the program.
void KLSetClientMenuReaders(TKLClientMenuContext &context);

} // namespace kl
