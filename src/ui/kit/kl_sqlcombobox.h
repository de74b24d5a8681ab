#pragma once
// The SQL-filled combo box: one entry per row of a query on the main
// connection, each keyed by the row's GUID, with an optional empty entry on
// top. Edit dialogs refresh it with Reread, which keeps the chosen row.
//
// The selection rules are plain functions over the entries (tested without a
// widget); the combo box only fills itself and applies them.

#include "kladquery.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class TKLImageList;

// The style of the combo box: editable drop-down, simple (editable) or a
// drop-down list without editing.
enum TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };

// One entry: the text shown (the data text unchanged), the row key and the image.
struct TGUIDRec {
    QString Text;
    QString GUID_NR;
    int ImageIndex = -1;
    bool operator==(const TGUIDRec &) const = default;
};

// ---- the selection rules

// The image of a row: the row's "icon" column when the result has one; else,
// with renumbering, the counter plus one (the counter keeps the new value);
// else -1.
int KLSQLComboRowImage(const std::optional<int> &iconColumn, bool renumber, int &counter);

// The entry of the key: the last entry whose key equals it exactly; -1 when none.
int KLSQLComboIndexOfKey(const QList<TGUIDRec> &entries, const QString &key);

// What selecting a key shows. `keyInResult` says whether the query's key
// column holds the key (compared without regard to case). The empty entry (or
// nothing with useMinusOne) for an empty key or the empty entry's key while an
// empty entry exists; for a key of the result its entry (nullopt: the shown
// entry stays when no entry carries it exactly); for a key the result does not
// hold the first entry, or nothing with useMinusOne.
std::optional<int> KLSQLComboIndexForKey(const QList<TGUIDRec> &entries, const QString &key, bool keyInResult,
                                         const QString &emptyText, const QString &emptyGUID, bool useMinusOne);

// The selection after a fill: the empty entry of a drop-down list while no key
// is set; else the index selected before the fill when it was 0 or more; else
// the entry the fill matched to the key (`matched`, -1 when none).
int KLSQLComboIndexAfterOpen(const QString &guid, const QString &emptyText, TComboBoxExStyle style,
                             int indexBefore, int matched);

// What a fill adds besides the rows: the empty entry (none while emptyText
// is empty) and the image numbering.
struct TKLSQLComboFill {
    QString emptyText;
    QString emptyGUID;
    int emptyIcon = -1;
    bool renumber = false;
    int iconOffset = -1;
};
// The entries of an open result in its order: the empty entry first, then one
// per row with the display column's text as it is (after `displayText`, which
// may rewrite it while the query stands on the row), the key column's text and
// the row's image (KLSQLComboRowImage with the column "icon" when the result
// has one). *matched receives the index of the last entry whose key is `guid`
// (-1 when none or guid is empty). Missing display or key columns raise.
QList<TGUIDRec> KLSQLComboReadEntries(TKLADQuery &query, const QString &displayField, const QString &keyField,
                                      const TKLSQLComboFill &fill,
                                      const std::function<void(TKLADQuery &, QString &)> &displayText,
                                      const QString &guid, int *matched);
// Moves the query to the first row whose key column holds the key (case
// ignored); false, standing after the last row, when none does.
bool KLSQLComboLocateKey(TKLADQuery &query, const QString &keyField, const QString &key);

// ---- the combo box

class TqvKLSQLComboBoxCustom : public QComboBox {
    Q_OBJECT
public:
    // Lets the owner rewrite an entry's text (or the hint): the query stands on the row concerned.
    using TGetDisplaytextEvent = std::function<void(QObject *sender, TKLADQuery &ads, QString &DisplayText)>;

    explicit TqvKLSQLComboBoxCustom(QWidget *parent = nullptr);
    ~TqvKLSQLComboBoxCustom() override;

    // Fills the list from the query (a non-empty text replaces the SQL first).
    // Nothing without a connected main connection, while an Open runs or with
    // an empty SQL text. A database error shows the "Datenbankfehler" box and
    // raises; the combo box then stays inactive. True when the list is filled
    // (Active).
    virtual bool Open(const QString &sql = QString());
    // Frees the query, clears the entries and the key.
    void Close();
    // Close and Open with the stored SQL, selecting the kept key again.
    void Reread();
    void ClearItemsEx();

    QString GUID_Nr() const { return m_guid; }
    // Selects the entry of the key (opening a closed combo box first).
    virtual void SetGUID_Nr(const QString &key);
    // True when an entry carries exactly that key.
    bool HasGUID_Nr(const QString &key) const;
    // Appends an entry the query did not return (an inactive row still
    // chosen) and answers its index; no event fires.
    int AddEntry(const TGUIDRec &rec);

    bool Active() const { return m_active; }
    void SetActive(bool active);

    QStringList SQL() const { return m_sql; }
    void SetSQL(const QStringList &lines) { m_sql = lines; }
    // Values bound to the ":name" parameters of the SQL text on every open.
    TKLBoundValues Params() const { return m_params; }
    void SetParams(const TKLBoundValues &values) { m_params = values; }

    QString DisplayFieldname() const { return m_displayField; }
    void SetDisplayFieldname(const QString &name) { m_displayField = name; }
    QString KeyFieldname() const { return m_keyField; }
    void SetKeyFieldname(const QString &name) { m_keyField = name; }

    // Takes effect at the next Open.
    QString EmptyText() const { return m_emptyText; }
    void SetEmptyText(const QString &text) { m_emptyText = text; }
    int EmptyIconIndex() const { return m_emptyIcon; }
    void SetEmptyIconIndex(int index) { m_emptyIcon = index; }
    QString EmptyGUID() const { return m_emptyGUID; }
    void SetEmptyGUID(const QString &key) { m_emptyGUID = key; }
    bool EmptyUseMinusOneWhenEmpty() const { return m_useMinusOne; }
    void SetEmptyUseMinusOneWhenEmpty(bool value) { m_useMinusOne = value; }

    bool AutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(bool value) { m_autoWidth = value; }
    bool RenumberImageindex() const { return m_renumber; }
    void SetRenumberImageindex(bool value) { m_renumber = value; }
    int IconNumberOffset() const { return m_iconOffset; }
    void SetIconNumberOffset(int value) { m_iconOffset = value; }

    TComboBoxExStyle Style() const { return m_style; }
    void SetStyle(TComboBoxExStyle style);
    // The list the entries' images come from (none: no images).
    TKLImageList *Images() const { return m_images; }
    void SetImages(TKLImageList *images);

    // The entries with their records, in list order.
    const QList<TGUIDRec> &Entries() const { return m_entries; }
    // The open result (none while closed).
    TKLADQuery *Query() const { return m_query.get(); }

    TGetDisplaytextEvent OnGetDisplaytext;
    TGetDisplaytextEvent OnGetHinttext;

    // While set, picks, clicks and Close do nothing.
    bool noEvents = false;

Q_SIGNALS:
    // The user chose another entry (after the key followed it).
    void OnChange();
    void OnClick();

protected:
    virtual void DoGetDisplaytext(TKLADQuery &ads, QString &text);
    virtual void DoGetHinttext(TKLADQuery &ads, QString &text);
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The key follows the user's pick (no entry: the key is cleared, for a
    // change through SetGUID_Nr) and a closed combo box opens. False when the
    // database failed; its error has been shown.
    bool followPick(int index, bool change);
    void userChanged(int index);
    void userActivated(int index);
    void openOnDemand();
    void refreshHint();
    void selectQuietly(int index);
    bool mainConnected() const;
    // Moves the query to the row whose key column holds the key (case ignored).
    bool locateKey(const QString &key);
    void fitDropDownWidth();

    QStringList m_sql;
    TKLBoundValues m_params;
    QString m_displayField;
    QString m_keyField;
    QString m_guid;
    QString m_emptyText;
    QString m_emptyGUID;
    int m_emptyIcon = -1;
    bool m_useMinusOne = false;
    bool m_autoWidth = false;
    bool m_renumber = false;
    int m_iconOffset = -1;
    bool m_active = false;
    bool m_isOpening = false;
    TComboBoxExStyle m_style = csExDropDown;
    TKLImageList *m_images = nullptr;
    QList<TGUIDRec> m_entries;
    std::unique_ptr<TKLADQuery> m_query;
};

// The combo box as forms place it.
class TqvKLSQLComboBox : public TqvKLSQLComboBoxCustom {
    Q_OBJECT
public:
    using TqvKLSQLComboBoxCustom::TqvKLSQLComboBoxCustom;
};

} // namespace kl
