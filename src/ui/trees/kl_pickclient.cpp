/*
 * Supplies the client, contact and work-group variants of TKLCustomPicker, which holds the chosen
 * key. The overrides give it the captions, the search to run, the dialog to open and the text for
 * a key. Filters and display options are read when a search or dialog starts, so a change applies
 * from the next one on. The contact picker also carries the contact's client, and its search hits,
 * dialog choices and automatic choice all pass through take() to keep the two together.
 */
#include "kl_pickclient.h"

#include "guidkeys.h"
#include "kl_pickericons.h"

namespace kl {

// ---- client -----------------------------------------------------------------

TKLPickClient::TKLPickClient(QWidget *parent) : TKLCustomPicker(parent)
{
    // In the constructor body virtual calls already reach this class's overrides; in the base
    // constructor they would not.
    InitializeKind(kpiClient);
}

QString TKLPickClient::GetDisplayText(const QString &key)
{
    // An empty key stands for the current choice; if that is empty too, the text is empty.
    return KLClientPickerDisplayText(key.isEmpty() ? client_nr() : key);
}

TKLPickerKindTexts TKLPickClient::KindTexts() const
{
    return {QStringLiteral("Kunden auswählen"), QStringLiteral("< kein Kunde gewählt >"),
            QStringLiteral("Filter auf Kunde"),
            QStringLiteral("Bitte wählen Sie einen Kunden nach dem Sie filtern möchten.")};
}

TKLPickerSearch TKLPickClient::BuildSearch(const QString &searchText)
{
    return KLClientPickerSearch(searchText, FilterSQL());
}

bool TKLPickClient::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLClientPickerArgs args;
    args.owner = DialogOwner();
    // The field works both ways: it takes the current key in and brings the chosen one back. On
    // cancel the function returns before key is written, so the caller's value stays.
    args.client_nr = key;
    args.filterSQL = FilterSQL();
    args.displayOptions = m_displayOptions;
    args.text = TitletextAsText();
    args.title = Title();
    args.searchText = searchText;
    if (!ShowClientPicker(args))
        return false;
    key = args.client_nr;
    return true;
}

// ---- contact ----------------------------------------------------------------

TKLPickContact::TKLPickContact(QWidget *parent) : TKLCustomPicker(parent)
{
    InitializeKind(kpiContact);
}

void TKLPickContact::SetFilterClient_nr(const QString &value)
{
    // Compared before the member is overwritten, and stored before Reread, because the automatic
    // choice searches with the new filter.
    const bool changed = value != m_filterClient_nr;
    m_filterClient_nr = value;
    if (m_rereadOnMasterChange && changed)
        Reread();
}

void TKLPickContact::Reread()
{
    TKLCustomPicker::Reread();
    // Only an empty picker is filled. A contact already chosen stays, even if it belongs to a
    // client other than the filter's.
    if (m_autoSelectMode != asmNone && IsGUIDEmpty(contact_nr()))
        AutoSelectItem();
}

void TKLPickContact::AutoSelectItem()
{
    if (m_autoSelectMode == asmNone)
        return;
    const QList<TKLPickerRow> rows =
        KLPickerRunSearch(KLContactPickerAutoSelect(m_autoSelectMode, FilterSQL(), m_filterClient_nr), 1);
    // Without a hit both the contact and its client stay as they were.
    if (!rows.isEmpty())
        take(rows.constFirst().value(0), rows.constFirst().value(1));
}

QString TKLPickContact::GetDisplayText(const QString &key)
{
    return KLContactPickerDisplayText(key.isEmpty() ? contact_nr() : key,
                                      m_displayOptions.contains(doctShowClientname));
}

TKLPickerKindTexts TKLPickContact::KindTexts() const
{
    return {QStringLiteral("Kontakt wählen"), QStringLiteral("Kein Kontakt gewählt"),
            QStringLiteral("Filter auf Kontakt"), QStringLiteral("Bitte wählen Sie einen Kontakt")};
}

TKLPickerSearch TKLPickContact::BuildSearch(const QString &searchText)
{
    return KLContactPickerSearch(searchText, FilterSQL(), m_filterClient_nr);
}

bool TKLPickContact::OpenSelectionDialog(const QString &searchText, QString &key)
{
    TKLContactPickerArgs args;
    args.owner = DialogOwner();
    args.contact_nr = key;
    // The dialog is filtered by the filter client, not by m_client_nr, which belongs to the
    // contact chosen last.
    args.client_nr = m_filterClient_nr;
    args.text = TitletextAsText();
    args.title = Title();
    args.filterSQL = FilterSQL();
    args.displayOptions = m_displayOptions;
    args.searchText = searchText;
    if (!ShowContactPicker(args))
        return false;
    key = args.contact_nr;
    return true;
}

void TKLPickContact::TakeSearchHit(const TKLPickerRow &row)
{
    // Positions 0 and 1 match the SELECT of KLContactPickerSearch: contact_nr, then client_nr.
    take(row.value(0), row.value(1));
}

void TKLPickContact::TakeDialogChoice(const QString &key)
{
    // The dialog returns only the contact key, so its client is looked up, and becomes empty if
    // the lookup finds nothing. Choosing no contact keeps the previous client.
    take(key, IsGUIDSet(key) ? KLContactClient_Nr(key) : m_client_nr);
}

void TKLPickContact::take(const QString &contactNr, const QString &clientNr)
{
    m_client_nr = clientNr;
    SetKey(contactNr);
}

// ---- work group ---------------------------------------------------------------

TKLWorkgroupPicker::TKLWorkgroupPicker(QWidget *parent) : TKLCustomPicker(parent)
{
    InitializeKind(kpiWorkgroup);
}

void TKLWorkgroupPicker::SetVisibilityMode(TqvKLVisibilityMode mode)
{
    // Setting the same mode again skips the reread.
    if (mode == m_visibilityMode)
        return;
    m_visibilityMode = mode;
    // The chosen group's text is looked up without regard to the mode, so a group outside the new
    // visibility still shows its name.
    Reread();
}

QString TKLWorkgroupPicker::GetDisplayText(const QString &key)
{
    return KLWorkgroupPickerDisplayText(key.isEmpty() ? Workgroup_nr() : key);
}

TKLPickerKindTexts TKLWorkgroupPicker::KindTexts() const
{
    return {QStringLiteral("Arbeitsgruppe auswählen."), QStringLiteral("< Keine Arbeitsgruppe gewählt >"),
            QStringLiteral("Filter auf Arbeitsgruppe"),
            QStringLiteral("Bitte wählen Sie eine Arbeitsgruppe nach der Sie filtern möchten.")};
}

TKLPickerSearch TKLWorkgroupPicker::BuildSearch(const QString &searchText)
{
    return KLWorkgroupPickerSearch(searchText, FilterSQL(), m_visibilityMode);
}

bool TKLWorkgroupPicker::OpenSelectionDialog(const QString &searchText, QString &key)
{
    // The work-group dialog keeps its own texts.
    TKLWorkgroupPickerArgs args;
    args.owner = DialogOwner();
    args.workgroup_nr = key;
    args.searchText = searchText;
    if (!ShowWorkgroupPicker(args))
        return false;
    // Reached only after the dialog was confirmed; a cancelled one leaves key untouched.
    key = args.workgroup_nr;
    return true;
}

} // namespace kl
