#pragma once
// The drop-down lists of edit dialogs and filter bars that choose a row of a
// small table: a contact person of one client, a workgroup, a price group, a
// price table, an activity, a work area and a work process. Each is an
// SQL-filled combo box that builds its own list in Open (kl_pickercombosql.h),
// names its display and key columns and exposes the chosen key under the
// entity's name. Unlike the entity pickers there is no typed search: the whole
// list is read.

#include "kl_datetime.h"
#include "kl_pickercombosql.h"
#include "kl_sqlcombobox.h"
#include "klincludes.h"

namespace kl {

struct TKLPickerSearch;

// What the seven combos share: a drop-down list of 30 rows without an empty
// entry's image, Open from the kind's list (a list that may not be read leaves
// the combo empty and Open false), and, for the kinds that ask for it, a fresh
// read each time the list drops down.
class TKLPickerComboBase : public TqvKLSQLComboBox {
    Q_OBJECT
public:
    // Builds the kind's list; the argument is used by the contact combo only.
    bool Open(const QString &sql = QString()) override;
    // Runs again what the constructor settles once the form's values are in.
    virtual void Loaded() {}

    void showPopup() override;

protected:
    TKLPickerComboBase(QWidget *parent, int width, bool rereadOnDropDown);
    // The record visibility of the kinds that publish it (contact, workgroup,
    // price group, price table); a change reads the list again.
    TqvKLVisibilityMode VisibilityMode() const { return m_visibilityMode; }
    void SetVisibilityMode(TqvKLVisibilityMode mode);
    // The kind's list from its current values.
    virtual TKLPickerSearch BuildList(const QString &sql) = 0;
    // Selects the entry of the key without events.
    void selectEntry(int index);

private:
    bool m_rereadOnDropDown;
    TqvKLVisibilityMode m_visibilityMode = klvmAll;
};

// ---- contact ----------------------------------------------------------------

class TKLContactPickerCombobox : public TKLPickerComboBase {
    Q_OBJECT
public:
    explicit TKLContactPickerCombobox(QWidget *parent = nullptr);

    QString Contact_Nr() const { return GUID_Nr(); }
    // Also sets the hint to the contact's address, phones and e-mail addresses.
    void SetContact_Nr(const QString &key);
    QString Client_Nr() const { return m_client_nr; }
    // A new client reads the list again, keeping a choice still listed.
    void SetClient_Nr(const QString &key);
    // The order and extent of the list (by name: the active contacts; by
    // type: every live one), taken at the next read.
    TKLContactComboOrder Order() const { return m_order; }
    void SetOrder(TKLContactComboOrder order) { m_order = order; }
    using TKLPickerComboBase::SetVisibilityMode;
    using TKLPickerComboBase::VisibilityMode;

    // The chosen contact's address (one part a line), e-mail addresses and phone numbers.
    QString SelectedAddress() const;
    QString SelectedEmailAddress() const;
    QString SelectedPhone() const;

    void Loaded() override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetDisplaytext(TKLADQuery &ads, QString &text) override;

private:
    QString m_client_nr;
    TKLContactComboOrder m_order = TKLContactComboOrder::ByName;
};

// ---- workgroup --------------------------------------------------------------

class TKLWorkgroupPickerCombobox : public TKLPickerComboBase {
    Q_OBJECT
public:
    explicit TKLWorkgroupPickerCombobox(QWidget *parent = nullptr);

    QString Workgroup_Nr() const { return GUID_Nr(); }
    void SetWorkgroup_Nr(const QString &key) { SetGUID_Nr(key); }
    // Whose workgroups the visibility modes list; empty: the signed-in user
    // (taken at the next Open).
    QString User_Nr() const { return m_user_nr; }
    void SetUser_Nr(const QString &key) { m_user_nr = key; }
    using TKLPickerComboBase::SetVisibilityMode;
    using TKLPickerComboBase::VisibilityMode;

    void Loaded() override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;

private:
    QString m_user_nr;
};

// ---- price group ------------------------------------------------------------

class TKLPricegroupPickerCombobox : public TKLPickerComboBase {
    Q_OBJECT
public:
    explicit TKLPricegroupPickerCombobox(QWidget *parent = nullptr);

    QString Pricegroup_Nr() const { return GUID_Nr(); }
    void SetPricegroup_Nr(const QString &key) { SetGUID_Nr(key); }
    // Table, time and user limit the list at the next Open; each refreshes the hint.
    QString Pricetable_id_Nr() const { return m_pricetable_id_nr; }
    void SetPricetable_id_Nr(const QString &key);
    TDateTime Itemdatetime() const { return m_itemdatetime; }
    void SetItemdatetime(TDateTime value);
    QString User_Nr() const { return m_user_nr; }
    void SetUser_Nr(const QString &key);
    using TKLPickerComboBase::SetVisibilityMode;
    using TKLPickerComboBase::VisibilityMode;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetHinttext(TKLADQuery &ads, QString &text) override;

private:
    void refreshHint();

    QString m_pricetable_id_nr;
    TDateTime m_itemdatetime = 0;
    QString m_user_nr;
};

// ---- price table ------------------------------------------------------------

class TKLPricetablePickerCombobox : public TKLPickerComboBase {
    Q_OBJECT
public:
    explicit TKLPricetablePickerCombobox(QWidget *parent = nullptr);

    // The chosen table; the none key for the empty entry or no choice.
    QString Pricetable_id_Nr() const;
    void SetPricetable_id_Nr(const QString &key) { SetGUID_Nr(key); }
    // Lists the tables valid on that day (taken at the next Open).
    TDateTime Itemdate() const { return m_itemdate; }
    void SetItemdate(TDateTime value) { m_itemdate = value; }
    using TKLPickerComboBase::SetVisibilityMode;
    using TKLPickerComboBase::VisibilityMode;
    // The empty entry names the system's default price list (valid today)
    // instead of "< Ohne >"; its key stays the none key.
    bool ShowSystemPricelistWhenEmpty() const { return m_showSystemPricelist; }
    void SetShowSystemPricelistWhenEmpty(bool on);

    void Loaded() override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetDisplaytext(TKLADQuery &ads, QString &text) override;
    void DoGetHinttext(TKLADQuery &ads, QString &text) override;

private:
    TDateTime m_itemdate = 0;
    bool m_showSystemPricelist = false;
};

// ---- activity, work area, work process ----------------------------------------

// The three lists of active rows that keep a chosen row listed after it was
// deactivated: writing a key the list does not hold appends its record.
class TKLInactiveKeepingCombobox : public TKLPickerComboBase {
    Q_OBJECT
public:
    void SetGUID_Nr(const QString &key) override;
    // The chosen key's entry text; empty when its record is not found.
    virtual QString Displaytext() const = 0;

protected:
    using TKLPickerComboBase::TKLPickerComboBase;
    // The entry text of the key's record; empty when there is none.
    virtual QString RecordText(const QString &key) const = 0;
};

class TKLActivityPickerCombobox : public TKLInactiveKeepingCombobox {
    Q_OBJECT
public:
    explicit TKLActivityPickerCombobox(QWidget *parent = nullptr);

    QString Activity_Nr() const { return GUID_Nr(); }
    void SetActivity_Nr(const QString &key) { SetGUID_Nr(key); }
    QString Displaytext() const override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetDisplaytext(TKLADQuery &ads, QString &text) override;
    QString RecordText(const QString &key) const override;
};

class TKLWorkareaPickerCombobox : public TKLInactiveKeepingCombobox {
    Q_OBJECT
public:
    explicit TKLWorkareaPickerCombobox(QWidget *parent = nullptr);

    QString Workarea_Nr() const { return GUID_Nr(); }
    void SetWorkarea_Nr(const QString &key) { SetGUID_Nr(key); }
    QString Displaytext() const override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetDisplaytext(TKLADQuery &ads, QString &text) override;
    QString RecordText(const QString &key) const override;
};

class TKLWorkprocessPickerCombobox : public TKLInactiveKeepingCombobox {
    Q_OBJECT
public:
    explicit TKLWorkprocessPickerCombobox(QWidget *parent = nullptr);

    QString Workprocess_Nr() const { return GUID_Nr(); }
    void SetWorkprocess_Nr(const QString &key) { SetGUID_Nr(key); }
    // Only the processes of this work area are listed (taken at the next Open).
    QString MasterWorkarea_Nr() const { return m_masterWorkarea_nr; }
    void SetMasterWorkarea_Nr(const QString &key) { m_masterWorkarea_nr = key; }
    QString Displaytext() const override;

protected:
    TKLPickerSearch BuildList(const QString &sql) override;
    void DoGetDisplaytext(TKLADQuery &ads, QString &text) override;
    QString RecordText(const QString &key) const override;

private:
    QString m_masterWorkarea_nr;
};

} // namespace kl
