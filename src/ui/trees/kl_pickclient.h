#pragma once
// The pickers of a client, of a contact person of a client and of a work
// group. Each follows the entity pickers' protocol of TKLCustomPicker (typed
// search on Enter or F3, one hit taken, otherwise the kind's picker dialog)
// and adds its own search, dialog and display text (kl_personpickerqueries.h).

#include "kl_personpickerqueries.h"
#include "kl_pickerregistry.h"
#include "kl_searchpicker.h"

namespace kl {

// ---- client -----------------------------------------------------------------

class TKLPickClient : public TKLCustomPicker {
public:
    explicit TKLPickClient(QWidget *parent = nullptr);

    // The chosen client (empty for none); the writer shows its text and fires
    // OnSelectionChanged when it changed.
    QString client_nr() const { return Key(); }
    void setClient_nr(const QString &value) { SetKey(value); }

    // What the client dialog shows; default: only clients having projects.
    TKLPickerClientDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerClientDisplayOptions options) { m_displayOptions = options; }

    // "[1042] Muster GmbH"; "< ungültiger Kunde >" for a key naming no client.
    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    std::optional<TKLPickerDropKind> DropKind() const override { return klpdkClient; }

private:
    TKLPickerClientDisplayOptions m_displayOptions{docShowOnlyClientsHavingProjects};
};

// ---- contact ----------------------------------------------------------------

class TKLPickContact : public TKLCustomPicker {
public:
    explicit TKLPickContact(QWidget *parent = nullptr);

    // The chosen contact (empty for none). Setting it leaves client_nr as it is.
    QString contact_nr() const { return Key(); }
    void setContact_nr(const QString &value) { SetKey(value); }
    // The client of the contact taken by a search, a dialog choice or the
    // automatic choice (a plain field: no event, no text).
    QString client_nr() const { return m_client_nr; }
    void setClient_nr(const QString &value) { m_client_nr = value; }

    // Only contacts of this client are searched, and the dialog opens filtered
    // by it. With RereadOnMasterChange a change runs Reread.
    QString FilterClient_nr() const { return m_filterClient_nr; }
    void SetFilterClient_nr(const QString &value);
    bool RereadOnMasterChange() const { return m_rereadOnMasterChange; }
    void SetRereadOnMasterChange(bool on) { m_rereadOnMasterChange = on; }

    // What the dialog and the text show; default: filtered by the client.
    TKLPickerContactDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLPickerContactDisplayOptions options) { m_displayOptions = options; }
    // Which contact Reread takes while none is chosen.
    TKLPickerContactAutoSelectMode AutoSelectMode() const { return m_autoSelectMode; }
    void SetAutoSelectMode(TKLPickerContactAutoSelectMode mode) { m_autoSelectMode = mode; }

    // Writes the current key again (the text is refreshed, no event); then,
    // while no contact is chosen, takes one by AutoSelectMode.
    void Reread();
    // Takes the first contact (by name and first name) that fits
    // AutoSelectMode and the filters, and its client; nothing for asmNone or
    // when none fits.
    void AutoSelectItem();

    // The contact's name (with the client's in front for doctShowClientname);
    // "< ungültiger Kontakt >" for a key naming no contact.
    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    // The hit's row carries the contact's client.
    void TakeSearchHit(const TKLPickerRow &row) override;
    // The client becomes the chosen contact's own, read from its row.
    void TakeDialogChoice(const QString &key) override;

private:
    // Client first, so that OnSelectionChanged sees the pair.
    void take(const QString &contactNr, const QString &clientNr);

    QString m_client_nr;
    QString m_filterClient_nr;
    bool m_rereadOnMasterChange = false;
    TKLPickerContactDisplayOptions m_displayOptions{doctFilterByClient};
    TKLPickerContactAutoSelectMode m_autoSelectMode = asmNone;
};

// ---- work group ---------------------------------------------------------------

enum TKLWorkgroupPickerDisplayOption : quint8 { kldowgNone };
KL_DECLARE_ENUM_COUNT(TKLWorkgroupPickerDisplayOption, kldowgNone)
using TKLWorkgroupPickerDisplayOptions = TEnumSet<TKLWorkgroupPickerDisplayOption>;

class TKLWorkgroupPicker : public TKLCustomPicker {
public:
    explicit TKLWorkgroupPicker(QWidget *parent = nullptr);

    QString Workgroup_nr() const { return Key(); }
    void setWorkgroup_nr(const QString &value) { SetKey(value); }

    // Which groups a search finds while the work-group mode is active
    // (default: all). A change runs Reread.
    TqvKLVisibilityMode VisibilityMode() const { return m_visibilityMode; }
    void SetVisibilityMode(TqvKLVisibilityMode mode);

    TKLWorkgroupPickerDisplayOptions DisplayOptions() const { return m_displayOptions; }
    void SetDisplayOptions(TKLWorkgroupPickerDisplayOptions options) { m_displayOptions = options; }

    // "[SC] Gruppe"; empty for a key naming no group.
    QString GetDisplayText(const QString &key) override;

protected:
    TKLPickerKindTexts KindTexts() const override;
    TKLPickerSearch BuildSearch(const QString &searchText) override;
    bool OpenSelectionDialog(const QString &searchText, QString &key) override;
    bool FiresBeforeSelectionDialog() const override { return false; }

private:
    TqvKLVisibilityMode m_visibilityMode = klvmAll;
    TKLWorkgroupPickerDisplayOptions m_displayOptions;
};

} // namespace kl
