#include "kl_sqlcombobox.h"

#include "kl_combowidth.h"
#include "kl_iconlists.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace kl {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// ---- the selection rules

int KLSQLComboRowImage(const std::optional<int> &iconColumn, bool renumber, int &counter)
{
    if (iconColumn)
        return *iconColumn;
    if (renumber)
        return ++counter;
    return -1;
}

int KLSQLComboIndexOfKey(const QList<TGUIDRec> &entries, const QString &key)
{
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i).GUID_NR == key)
            return int(i);
    return -1;
}

std::optional<int> KLSQLComboIndexForKey(const QList<TGUIDRec> &entries, const QString &key, bool keyInResult,
                                         const QString &emptyText, const QString &emptyGUID, bool useMinusOne)
{
    const int none = useMinusOne ? -1 : 0;
    const bool meansEmptyEntry = !emptyText.isEmpty() && (key.isEmpty() || key == emptyGUID);
    if (meansEmptyEntry || !keyInResult)
        return none;
    const int index = KLSQLComboIndexOfKey(entries, key);
    if (index < 0)
        return std::nullopt;
    return index;
}

int KLSQLComboIndexAfterOpen(const QString &guid, const QString &emptyText, TComboBoxExStyle style,
                             int indexBefore, int matched)
{
    if (guid.isEmpty() && !emptyText.isEmpty() && style == csExDropDownList)
        return 0;
    if (indexBefore >= 0)
        return indexBefore;
    return matched;
}

QList<TGUIDRec> KLSQLComboReadEntries(TKLADQuery &query, const QString &displayField, const QString &keyField,
                                      const TKLSQLComboFill &fill,
                                      const std::function<void(TKLADQuery &, QString &)> &displayText,
                                      const QString &guid, int *matched)
{
    QList<TGUIDRec> entries;
    entries.reserve(query.RecordCount() + 1);
    if (!fill.emptyText.isEmpty())
        entries.append({fill.emptyText, fill.emptyGUID, fill.emptyIcon});
    TKLField &display = query.FieldByName(displayField);
    TKLField &key = query.FieldByName(keyField);
    TKLField *icon = query.FindField(QStringLiteral("icon"));
    int counter = fill.iconOffset;
    int found = -1;
    for (query.First(); !query.Eof(); query.Next()) {
        QString shown = display.AsString();
        if (displayText)
            displayText(query, shown);
        TGUIDRec rec{shown, key.AsString(),
                     KLSQLComboRowImage(icon ? std::optional<int>(icon->AsInteger()) : std::nullopt, fill.renumber,
                                        counter)};
        if (!guid.isEmpty() && rec.GUID_NR == guid)
            found = int(entries.size());
        entries.append(std::move(rec));
    }
    if (matched)
        *matched = found;
    return entries;
}

bool KLSQLComboLocateKey(TKLADQuery &query, const QString &keyField, const QString &key)
{
    TKLField &field = query.FieldByName(keyField);
    for (query.First(); !query.Eof(); query.Next())
        if (field.AsString().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- the combo box

TqvKLSQLComboBoxCustom::TqvKLSQLComboBoxCustom(QWidget *parent) : QComboBox(parent)
{
    SetStyle(csExDropDown);
    connect(this, &QComboBox::currentIndexChanged, this, &TqvKLSQLComboBoxCustom::userChanged);
    connect(this, &QComboBox::activated, this, &TqvKLSQLComboBoxCustom::userActivated);
}

TqvKLSQLComboBoxCustom::~TqvKLSQLComboBoxCustom()
{
    const QSignalBlocker blocker(this);
    ClearItemsEx();
}

bool TqvKLSQLComboBoxCustom::mainConnected() const
{
    const TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected();
}

void TqvKLSQLComboBoxCustom::SetStyle(TComboBoxExStyle style)
{
    m_style = style;
    const QSignalBlocker blocker(this);
    setEditable(style != csExDropDownList);
}

void TqvKLSQLComboBoxCustom::SetImages(TKLImageList *images)
{
    m_images = images;
    const QSignalBlocker blocker(this);
    for (int i = 0; i < count() && i < m_entries.size(); ++i)
        setItemIcon(i, m_images ? m_images->icon(m_entries.at(i).ImageIndex) : QIcon());
}

void TqvKLSQLComboBoxCustom::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TqvKLSQLComboBoxCustom::ClearItemsEx()
{
    const QSignalBlocker blocker(this);
    m_entries.clear();
    clear();
}

bool TqvKLSQLComboBoxCustom::Open(const QString &sql)
{
    if (!mainConnected() || m_isOpening)
        return m_active;
    const int indexBefore = currentIndex();
    const QScopedValueRollback<bool> opening(m_isOpening, true);
    if (!sql.isEmpty())
        m_sql = sql.split(u'\n');
    const QString text = m_sql.join(u'\n');
    if (text.trimmed().isEmpty())
        return m_active;

    const QString kept = m_guid;
    if (m_active)
        Close();
    m_query.reset();
    m_active = false;
    m_query = m_params.isEmpty() ? KLDBOpenSQL(text, true) : KLDBOpenSQLParams(text, m_params, true);
    m_guid = kept;

    const QScopedValueRollback<bool> quiet(noEvents, true);
    const QSignalBlocker blocker(this);
    ClearItemsEx();

    int matched = -1;
    QList<TGUIDRec> entries = KLSQLComboReadEntries(
        *m_query, m_displayField, m_keyField, {m_emptyText, m_emptyGUID, m_emptyIcon, m_renumber, m_iconOffset},
        [this](TKLADQuery &ads, QString &shown) { DoGetDisplaytext(ads, shown); }, m_guid, &matched);

    QStringList texts;
    texts.reserve(entries.size());
    for (const TGUIDRec &rec : entries)
        texts.append(rec.Text);
    m_entries = std::move(entries);
    insertItems(0, texts);
    if (m_images)
        for (int i = 0; i < m_entries.size(); ++i)
            setItemIcon(i, m_images->icon(m_entries.at(i).ImageIndex));

    const int index = KLSQLComboIndexAfterOpen(m_guid, m_emptyText, m_style, indexBefore, matched);
    setCurrentIndex(index < count() ? index : matched);
    if (m_autoWidth)
        fitDropDownWidth();
    m_active = true;
    return true;
}

void TqvKLSQLComboBoxCustom::fitDropDownWidth() { FitComboDropDownWidth(this, m_images); }

void TqvKLSQLComboBoxCustom::Close()
{
    if (noEvents || !m_query)
        return;
    const QScopedValueRollback<bool> quiet(noEvents, true);
    m_query.reset();
    ClearItemsEx();
    m_guid.clear();
    m_active = false;
}

void TqvKLSQLComboBoxCustom::Reread()
{
    const QString kept = m_guid;
    Close();
    Open();
    SetGUID_Nr(kept);
}

bool TqvKLSQLComboBoxCustom::HasGUID_Nr(const QString &key) const
{
    for (const TGUIDRec &rec : m_entries)
        if (rec.GUID_NR == key)
            return true;
    return false;
}

int TqvKLSQLComboBoxCustom::AddEntry(const TGUIDRec &rec)
{
    const QSignalBlocker blocker(this);
    m_entries.append(rec);
    addItem(rec.Text);
    const int index = count() - 1;
    if (m_images)
        setItemIcon(index, m_images->icon(rec.ImageIndex));
    return index;
}

bool TqvKLSQLComboBoxCustom::locateKey(const QString &key)
{
    return m_query && m_query->Active() && KLSQLComboLocateKey(*m_query, m_keyField, key);
}

void TqvKLSQLComboBoxCustom::selectQuietly(int index)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TqvKLSQLComboBoxCustom::SetGUID_Nr(const QString &key)
{
    if ((key == m_guid && !key.isEmpty()) || !mainConnected())
        return;
    {
        const QScopedValueRollback<bool> quiet(noEvents, true);
        if (!m_query)
            Open();
        if (!m_query || !m_query->Active())
            return;
        m_guid = key;
        const bool inResult = locateKey(key);
        const std::optional<int> index =
            KLSQLComboIndexForKey(m_entries, key, inResult, m_emptyText, m_emptyGUID, m_useMinusOne);
        if (index)
            selectQuietly(*index);
    }
    refreshHint();
}

void TqvKLSQLComboBoxCustom::refreshHint()
{
    if (!m_query || !m_query->Active())
        return;
    locateKey(m_guid);
    QString hint = toolTip();
    DoGetHinttext(*m_query, hint);
    setToolTip(hint);
}

void TqvKLSQLComboBoxCustom::DoGetDisplaytext(TKLADQuery &ads, QString &text)
{
    if (OnGetDisplaytext)
        OnGetDisplaytext(this, ads, text);
}

void TqvKLSQLComboBoxCustom::DoGetHinttext(TKLADQuery &ads, QString &text)
{
    if (OnGetHinttext)
        OnGetHinttext(this, ads, text);
}

void TqvKLSQLComboBoxCustom::openOnDemand()
{
    if (!m_active)
        Open();
}

// The handlers below run inside Qt's event delivery: a database error has been
// shown by the open and must not travel further.
bool TqvKLSQLComboBoxCustom::followPick(int index, bool change)
{
    try {
        if (index >= 0 && index < m_entries.size())
            SetGUID_Nr(m_entries.at(index).GUID_NR);
        else if (!change)
            m_guid.clear();
        else if (!m_guid.isEmpty())
            SetGUID_Nr(QString());
        openOnDemand();
        if (change)
            refreshHint();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TqvKLSQLComboBoxCustom::userChanged(int index)
{
    if (!noEvents && followPick(index, true))
        Q_EMIT OnChange();
}

void TqvKLSQLComboBoxCustom::userActivated(int index)
{
    if (!noEvents && followPick(index, false))
        Q_EMIT OnClick();
}

void TqvKLSQLComboBoxCustom::keyPressEvent(QKeyEvent *event)
{
    const bool enter = isEnter(event->key());
    try {
        if (enter && currentText().isEmpty() && m_style == csExDropDownList)
            SetGUID_Nr(QString());
        QComboBox::keyPressEvent(event);
        if (enter && m_guid.isEmpty() && currentText().isEmpty() && m_style == csExDropDownList)
            selectQuietly(0);
    } catch (const std::exception &) {
        event->accept();
    }
}

} // namespace kl
