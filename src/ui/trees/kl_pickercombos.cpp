/*
 * Fills drop-down lists from SQL and hands out the key of the chosen row. Open gets the query and
 * its values from the kind's BuildList and lets TqvKLSQLComboBox read the rows, while the DoGet
 * overrides build display and hint texts. Filters such as the client or the item date are kept as
 * members that BuildList reads, so a new value shows only after another read; some setters start
 * one, others leave it to the next Open or drop-down. The chosen key outlives a read: showPopup
 * uses it to find the entry again.
 */
#include "kl_pickercombos.h"

#include "contacttexts.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_iconlists.h"
#include "kl_pickercombosql.h"
#include "kl_pickericons.h"
#include "klcurrentuser.h"
#include "pricetables.h"

#include <QSignalBlocker>

namespace kl {

namespace {

// A column the query does not have gives an empty string, so the text builders can be called
// without testing for it.
QString fieldText(TKLADQuery &ads, const char *name)
{
    TKLField *field = ads.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

} // namespace

// ---- common -----------------------------------------------------------------

TKLPickerComboBase::TKLPickerComboBase(QWidget *parent, int width, bool rereadOnDropDown)
    : TqvKLSQLComboBox(parent), m_rereadOnDropDown(rereadOnDropDown)
{
    SetStyle(csExDropDownList);
    setMaxVisibleItems(30);
    // Kinds that want an image on the empty entry set their own index afterwards, as the workgroup
    // combo does with 4.
    SetEmptyIconIndex(-1);
    resize(width, sizeHint().height());
}

// BuildList is virtual and reads the members of the derived class, so Open belongs after
// construction; the constructors here do not call it.
bool TKLPickerComboBase::Open(const QString &sql)
{
    const TKLPickerSearch list = BuildList(sql);
    if (!list.valid) {
        // A list that may not be read stays empty.
        Close();
        ClearItemsEx();
        return false;
    }
    // The values go in before the read because the query refers to them. The base Open is named in
    // full, since a plain Open would call this override again.
    SetParams(list.values);
    return TqvKLSQLComboBox::Open(list.sql);
}

void TKLPickerComboBase::SetVisibilityMode(TqvKLVisibilityMode mode)
{
    if (mode == m_visibilityMode)
        return;
    // Stored before Open, because the workgroup list reads the mode while its query is being
    // built. Setting the same mode again costs no read.
    m_visibilityMode = mode;
    Open();
}

void TKLPickerComboBase::selectEntry(int index)
{
    // The blocker holds back the combo's signals until the method returns, so restoring or
    // appending an entry does not look like a choice by the user.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TKLPickerComboBase::showPopup()
{
    // Only a thrown error keeps the list from dropping down. When Open merely returns false, the
    // list drops down empty.
    if (m_rereadOnDropDown) {
        try {
            Open();
        } catch (const std::exception &) {
            // The read's error has been shown; the list stays as it was.
            return;
        }
        // A fresh read may list the rows in other places: the chosen key keeps its entry.
        const int index = KLSQLComboIndexOfKey(Entries(), GUID_Nr());
        // A key that moved from row 2 to row 5 is selected at row 5 without signals. If the fresh
        // list lacks the key, the index is negative and the selection stays as Open left it.
        if (index >= 0)
            selectEntry(index);
    }
    TqvKLSQLComboBox::showPopup();
}

// ---- contact ----------------------------------------------------------------

TKLContactPickerCombobox::TKLContactPickerCombobox(QWidget *parent) : TKLPickerComboBase(parent, 60, true)
{
    SetDisplayFieldname(QStringLiteral("name"));
    SetKeyFieldname(QStringLiteral("contact_nr"));
    SetEmptyText(QStringLiteral("< ") + QStringLiteral("Ansprechpartner wählen") + QStringLiteral(" >"));
    SetAutoWidth(true);
    SetEmptyUseMinusOneWhenEmpty(true);
    setToolTip(QStringLiteral("Ansprechpartner wählen"));
    // Called from a constructor, this runs the version of this class, even when a subclass
    // overrides Loaded.
    Loaded();
}

void TKLContactPickerCombobox::Loaded()
{
    SetImages(GetContactTypesIconList());
}

TKLPickerSearch TKLContactPickerCombobox::BuildList(const QString &sql)
{
    // A given query is used only when a client is set. It counts for that one read: showPopup
    // calls Open without a query, so the next drop-down builds the standard list.
    if (!sql.isEmpty() && !m_client_nr.isEmpty()) {
        TKLPickerSearch given;
        given.sql = sql;
        return given;
    }
    return KLContactComboSQL(m_client_nr, m_order);
}

void TKLContactPickerCombobox::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    // The composed text replaces the incoming one before the base method gets it. The order is the
    // reverse of the hint methods below, which let the base go first.
    text = BuildContactDisplayText(ads.FieldByName(QStringLiteral("contacttype")).AsInteger(),
                                   fieldText(ads, "description"), fieldText(ads, "name"), fieldText(ads, "title"),
                                   ads.FieldByName(QStringLiteral("salutation")).AsInteger(),
                                   fieldText(ads, "firstname"));
    TqvKLSQLComboBox::DoGetDisplaytext(ads, text);
}

void TKLContactPickerCombobox::SetContact_Nr(const QString &key)
{
    SetGUID_Nr(key);
    // The summary is looked up by the key passed in, whether or not the list holds an entry for
    // it.
    const QString summary = KLContactComboHint(key);
    setToolTip(summary);
}

void TKLContactPickerCombobox::SetClient_Nr(const QString &key)
{
    if (key == m_client_nr)
        return;
    // Has to be set before Reread, because BuildList takes the client from here.
    m_client_nr = key;
    Reread();
}

QString TKLContactPickerCombobox::SelectedAddress() const
{
    return GetContactAddress(Contact_Nr());
}

QString TKLContactPickerCombobox::SelectedEmailAddress() const
{
    return GetContactEmails(Contact_Nr());
}

QString TKLContactPickerCombobox::SelectedPhone() const
{
    return GetContactPhones(Contact_Nr());
}

// ---- workgroup --------------------------------------------------------------

TKLWorkgroupPickerCombobox::TKLWorkgroupPickerCombobox(QWidget *parent) : TKLPickerComboBase(parent, 60, false)
{
    SetDisplayFieldname(QStringLiteral("groupname"));
    SetKeyFieldname(QStringLiteral("workgroup_nr"));
    SetEmptyText(QStringLiteral("< Alle >"));
    SetEmptyIconIndex(4);
    setToolTip(QStringLiteral("Filter auf Arbeitsgruppe"));
    Loaded();
}

void TKLWorkgroupPickerCombobox::Loaded()
{
    SetImages(GetPickerIconList(this, false));
}

TKLPickerSearch TKLWorkgroupPickerCombobox::BuildList(const QString &)
{
    // An empty user is filled in at the first read and then kept, so User_Nr returns the signed-in
    // user from then on. SetUser_Nr with an empty key makes the next read ask again.
    if (m_user_nr.isEmpty())
        m_user_nr = KLCurrentUserNr();
    return KLWorkgroupComboSQL(VisibilityMode(), m_user_nr);
}

// ---- price group ------------------------------------------------------------

TKLPricegroupPickerCombobox::TKLPricegroupPickerCombobox(QWidget *parent) : TKLPickerComboBase(parent, 60, true)
{
    SetDisplayFieldname(QStringLiteral("pricegroupname"));
    SetKeyFieldname(QStringLiteral("pricegroup_nr"));
    SetEmptyUseMinusOneWhenEmpty(true);
}

TKLPickerSearch TKLPricegroupPickerCombobox::BuildList(const QString &)
{
    // Table and user alone shape the query; m_itemdatetime is used for the hint.
    return KLPricegroupComboSQL(m_pricetable_id_nr, m_user_nr);
}

void TKLPricegroupPickerCombobox::DoGetHinttext(TKLADQuery &ads, QString &text)
{
    TqvKLSQLComboBox::DoGetHinttext(ads, text);
    text = KLPricegroupComboHint(text, m_pricetable_id_nr, m_itemdatetime);
}

void TKLPricegroupPickerCombobox::refreshHint()
{
    QString hint = toolTip();
    // DoGetHinttext needs a query to read from. Before the list is open, the hint is built from
    // the table and the item time only.
    if (TKLADQuery *query = Query(); query && query->Active())
        DoGetHinttext(*query, hint);
    else
        hint = KLPricegroupComboHint(hint, m_pricetable_id_nr, m_itemdatetime);
    setToolTip(hint);
}

// Changes the hint at once but does not read the list; this kind reads again at each drop-down, so
// the new table takes effect there. The other two setters work the same way.
void TKLPricegroupPickerCombobox::SetPricetable_id_Nr(const QString &key)
{
    m_pricetable_id_nr = key;
    refreshHint();
}

void TKLPricegroupPickerCombobox::SetItemdatetime(TDateTime value)
{
    m_itemdatetime = value;
    refreshHint();
}

void TKLPricegroupPickerCombobox::SetUser_Nr(const QString &key)
{
    m_user_nr = key;
    refreshHint();
}

// ---- price table ------------------------------------------------------------

TKLPricetablePickerCombobox::TKLPricetablePickerCombobox(QWidget *parent) : TKLPickerComboBase(parent, 120, true)
{
    SetDisplayFieldname(QStringLiteral("pricetablename"));
    SetKeyFieldname(QStringLiteral("pricetable_id_nr"));
    SetEmptyText(QStringLiteral("< Ohne >"));
    SetEmptyGUID(kNoneGuid.toString());
    // The list starts out with the tables valid today until SetItemdate names another day.
    m_itemdate = Today();
}

void TKLPricetablePickerCombobox::Loaded()
{
    SetEmptyText(KLPricetableComboEmptyText(m_showSystemPricelist));
}

void TKLPricetablePickerCombobox::SetShowSystemPricelistWhenEmpty(bool on)
{
    m_showSystemPricelist = on;
    // The empty entry's text depends on the flag, so it is set again here. Its key is not touched.
    Loaded();
}

QString TKLPricetablePickerCombobox::Pricetable_id_Nr() const
{
    // The empty entry carries the same none key, so callers need to compare with one value only,
    // not with an empty string as well.
    return GUID_Nr().isEmpty() ? kNoneGuid.toString() : GUID_Nr();
}

TKLPickerSearch TKLPricetablePickerCombobox::BuildList(const QString &)
{
    return KLPricetableComboSQL(m_itemdate);
}

void TKLPricetablePickerCombobox::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    BuildPricetableNameExtended(ads.FieldByName(QStringLiteral("currency_lcid")).AsInteger(),
                                fieldText(ads, "pricetablename"), text,
                                ads.FieldByName(QStringLiteral("discountpercentage")).AsFloat(),
                                ads.FieldByName(QStringLiteral("date_valid_to")).AsDateTime(),
                                ads.FieldByName(QStringLiteral("date_valid_from")).AsDateTime());
    TqvKLSQLComboBox::DoGetDisplaytext(ads, text);
}

void TKLPricetablePickerCombobox::DoGetHinttext(TKLADQuery &ads, QString &text)
{
    TqvKLSQLComboBox::DoGetHinttext(ads, text);
    // The name is looked up by the chosen key and the item date, not taken from the row in ads.
    GetPricetableName(GUID_Nr(), true, text, m_itemdate);
}

// ---- activity, work area, work process ----------------------------------------

void TKLInactiveKeepingCombobox::SetGUID_Nr(const QString &key)
{
    TKLPickerComboBase::SetGUID_Nr(key);
    // An entry is added only for a real key that the base has accepted and an open list does not
    // hold; a key already listed would otherwise appear twice. With no open list nothing is added,
    // but BuildList passes the key to the query at the next Open.
    if (!IsGUIDSet(key) || key != GUID_Nr() || HasGUID_Nr(key) || !Active())
        return;
    const QString text = RecordText(key);
    // No record stands behind the key, so there is no text to show and no entry is added.
    if (text.isEmpty())
        return;
    // AddEntry returns the index of the new entry, which is selected without signals.
    selectEntry(AddEntry({text, key, -1}));
}

TKLActivityPickerCombobox::TKLActivityPickerCombobox(QWidget *parent) : TKLInactiveKeepingCombobox(parent, 60, false)
{
    SetDisplayFieldname(QStringLiteral("activityname"));
    SetKeyFieldname(QStringLiteral("activity_nr"));
}

TKLPickerSearch TKLActivityPickerCombobox::BuildList(const QString &)
{
    // The chosen key goes into the query along with the read, since an entry appended by
    // SetGUID_Nr is not a row of it. The work area and work process lists do the same.
    return KLActivityComboSQL(GUID_Nr());
}

void TKLActivityPickerCombobox::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    text = KLActivityComboText(fieldText(ads, "activity_nr"), fieldText(ads, "activityname"),
                               fieldText(ads, "shortcut"));
    TqvKLSQLComboBox::DoGetDisplaytext(ads, text);
}

QString TKLActivityPickerCombobox::RecordText(const QString &key) const
{
    return KLActivityComboDisplaytext(key);
}

QString TKLActivityPickerCombobox::Displaytext() const
{
    // Read from the record by key, not from the entry, so it does not depend on the list being
    // open.
    return KLActivityComboDisplaytext(Activity_Nr());
}

TKLWorkareaPickerCombobox::TKLWorkareaPickerCombobox(QWidget *parent) : TKLInactiveKeepingCombobox(parent, 60, true)
{
    SetDisplayFieldname(QStringLiteral("workareaname"));
    SetKeyFieldname(QStringLiteral("workarea_nr"));
}

TKLPickerSearch TKLWorkareaPickerCombobox::BuildList(const QString &)
{
    return KLWorkareaComboSQL(GUID_Nr());
}

void TKLWorkareaPickerCombobox::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    text = KLWorkComboText(fieldText(ads, "workareaname"));
    TqvKLSQLComboBox::DoGetDisplaytext(ads, text);
}

QString TKLWorkareaPickerCombobox::RecordText(const QString &key) const
{
    return KLWorkareaComboDisplaytext(key);
}

QString TKLWorkareaPickerCombobox::Displaytext() const
{
    return KLWorkareaComboDisplaytext(Workarea_Nr());
}

TKLWorkprocessPickerCombobox::TKLWorkprocessPickerCombobox(QWidget *parent)
    : TKLInactiveKeepingCombobox(parent, 60, true)
{
    SetDisplayFieldname(QStringLiteral("workprocessname"));
    SetKeyFieldname(QStringLiteral("workprocess_nr"));
}

TKLPickerSearch TKLWorkprocessPickerCombobox::BuildList(const QString &)
{
    // The work area is taken as it stands at the read. SetMasterWorkarea_Nr starts none itself,
    // but this kind reads again at each drop-down, so a new area shows there.
    return KLWorkprocessComboSQL(GUID_Nr(), m_masterWorkarea_nr);
}

void TKLWorkprocessPickerCombobox::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    text = KLWorkComboText(fieldText(ads, "workprocessname"));
    TqvKLSQLComboBox::DoGetDisplaytext(ads, text);
}

QString TKLWorkprocessPickerCombobox::RecordText(const QString &key) const
{
    return KLWorkprocessComboDisplaytext(key);
}

QString TKLWorkprocessPickerCombobox::Displaytext() const
{
    return KLWorkprocessComboDisplaytext(Workprocess_Nr());
}

} // namespace kl
