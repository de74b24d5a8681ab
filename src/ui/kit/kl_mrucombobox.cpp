/*
 * Keeps the texts a user entered last in m_list, shows them as the combo's entries and stores them
 * in one section of the user's settings. Opening the popup goes through Open, which reads the
 * store again; Enter and loss of focus both go through enterPressed to SaveTextToMRU, which
 * changes m_list first, then the store, then the entries. The free functions hold the list rules
 * and touch no widget. SetSection belongs before Open, because the section decides where the list
 * is read and which presets stand in for an empty one.
 */
#include "kl_mrucombobox.h"

#include "kl_combowidth.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace kl {

namespace {

struct SectionPresets {
    const char *section;
    std::initializer_list<const char *> texts;
};

// The preset texts of the forms' sections (all others have none).
const SectionPresets kPresets[] = {
    {"MRUCountries",
     {"Deutschland", "Österreich", "Schweiz", "Luxemburg", "Frankreich", "Italien", "Spanien", "Dänemark",
      "Niederlande", "Schweden", "Belgien", "Norwegen", "Griechenland"}},
    {"MRUTitles", {"Dr.", "Prof.", "Prof. Dr."}},
    {"MRUSalutations",
     {"Sehr geehrter %%name%%,", "Sehr geehrte %%name%%,", "Liebe %%firstname%%,", "Lieber %%firstname%%,",
      "Sehr geehrte Damen und Herren,", "Sehr geehrter Kunde,", ""}},
    {"MRUPaymentTerms",
     {"Sofort fällig ohne Abzug", "Zahlbar innerhalb 10 Tagen ohne Abzug", "Zahlbar innerhalb 30 Tagen ohne Abzug",
      "Zahlbar innerhalb 10 Tagen", "Zahlbar innerhalb 30 Tagen", "siehe Bemerkung"}},
    {"MRUDeliveryTerms", {"4 Wochen nach Auftragseingang", "siehe Bemerkung"}},
};

const QString kNoStore = QStringLiteral("ERROR: Userparams are empty");

} // namespace

// ---- the list rules

QStringList KLMRUDefaultItemStrings(const QString &section)
{
    for (const SectionPresets &p : kPresets) {
        // Section names match whatever their case, so "mrutitles" also yields the three titles.
        if (section.compare(QLatin1String(p.section), Qt::CaseInsensitive) != 0)
            continue;
        QStringList texts;
        for (const char *t : p.texts)
            texts << QString::fromUtf8(t);
        return texts;
    }
    return {};
}

// (0, 20) gives 20 and (5, 20) gives 5.
int KLMRUMaxItemCount(int maxItemCount, int dropDownCount) { return maxItemCount != 0 ? maxItemCount : dropDownCount; }

QStringList KLMRUReadList(const TqvMemIniFile *store, const QString &section, int maxCount,
                          const QStringList &presets)
{
    QStringList list;
    if (store && !section.isEmpty())
        store->ReadSectionValuesListUserParam(section, list, true, maxCount);
    if (list.isEmpty())
        list = presets;
    return list;
}

bool KLMRUPutFirst(QStringList &list, const QString &text, int maxCount)
{
    // A known text keeps its place instead of moving up. With maxCount 3, adding D to A, B, C
    // gives D, A, B, while adding b changes nothing.
    if (list.contains(text, Qt::CaseInsensitive))
        return false;
    list.prepend(text);
    // The isEmpty test ends the loop for a negative maxCount, which the size could not reach.
    while (list.size() > maxCount && !list.isEmpty())
        list.removeLast();
    return true;
}

QStringList KLMRUShownItems(const QStringList &list)
{
    QStringList shown;
    for (const QString &text : list)
        if (!text.trimmed().isEmpty())
            shown << text;
    return shown;
}

QString KLMRUStateSection(const QString &section, int state)
{
    // A state already in the name is replaced: "MRUTaskStateComment_6" with 7 gives
    // "MRUTaskStateComment_7".
    return section.section(u'_', 0, 0) + u'_' + QString::number(state);
}

// ---- the combo box

TqvKLMRUComboBox::TqvKLMRUComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The list is ours: Enter must not add the text as an entry of its own.
    setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the field holds exactly what was typed, and that is what gets stored.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &TqvKLMRUComboBox::enterPressed);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!noEvents)
            Q_EMIT OnChange();
    });
}

void TqvKLMRUComboBox::SetSection(const QString &section)
{
    m_section = section;
    // Defaults set earlier win over the section's presets.
    if (m_defaults.isEmpty())
        m_defaults = KLMRUDefaultItemStrings(section);
}

void TqvKLMRUComboBox::rebuild()
{
    // clear() and addItems() also change the edit field, so the user's text is taken out first and
    // put back last. Signals and OnChange stay quiet meanwhile, since the text is the same
    // afterwards.
    const QScopedValueRollback<bool> quiet(noEvents, true);
    {
        const QSignalBlocker blocker(this);
        const QString text = currentText();
        clear();
        addItems(KLMRUShownItems(m_list));
        setCurrentIndex(-1);
        setEditText(text);
    }
    FitComboDropDownWidth(this);
}

bool TqvKLMRUComboBox::Open(bool initonly)
{
    TqvMemIniFile *store = KLUserParams();
    // With initonly a missing store raises no message, and KLMRUReadList falls back to the
    // presets.
    if (!initonly && !m_section.isEmpty() && !store) {
        const QSignalBlocker blocker(this);
        const QString text = currentText();
        clear();
        setEditText(text);
        ShowErrorBox(kNoStore);
        return false;
    }
    // With HandleKLUserparams off, a list already in memory is kept and not read again.
    if (m_list.isEmpty() || m_handleUserParams)
        m_list = KLMRUReadList(store, m_section, MaxItemCount(), m_defaults);
    if (m_list.isEmpty())
        m_list = m_defaults;
    rebuild();
    return true;
}

void TqvKLMRUComboBox::Close()
{
    if (!KLUserParams())
        return;
    // Only the shown entries go; m_list stays for the next Open.
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    clear();
    setEditText(text);
}

void TqvKLMRUComboBox::SaveTextToMRU(bool writeToUserParams)
{
    const QString text = currentText();
    if (!KLMRUPutFirst(m_list, text, MaxItemCount()))
        return;
    if (writeToUserParams)
        if (TqvMemIniFile *store = KLUserParams())
            store->AddSectionValuesListUserParam(m_section, text, MaxItemCount());
    rebuild();
}

void TqvKLMRUComboBox::SetItemStrings(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_list = lines.split(u'\n');
    // Text ending in a line break splits into one empty piece too many: "A\nB\n" gives A, B and
    // "", of which the last is dropped.
    if (!m_list.isEmpty() && m_list.last().isEmpty())
        m_list.removeLast();
    if (TqvMemIniFile *store = KLUserParams())
        store->WriteSectionValuesListUserParam(m_section, m_list, MaxItemCount());
    rebuild();
}

bool TqvKLMRUComboBox::EditList(const QString &title, bool canSort)
{
    // The memo starts from the shown entries, so blank texts in m_list are gone after OK.
    QStringList lines;
    for (int i = 0; i < count(); ++i)
        lines << itemText(i);
    QString text = lines.join(u'\n');
    if (!desktop::InputMemoDialog(window(), title, QStringLiteral("Liste"), text,
                                  QStringLiteral("Memo_TqvKLMRUComboBox_EditList"), kltpGeneral, canSort))
        return false;
    SetItemStrings(text);
    return true;
}

void TqvKLMRUComboBox::showPopup()
{
    // Reading again here picks up texts that another control on the same section has stored since.
    Open(false);
    QComboBox::showPopup();
}

void TqvKLMRUComboBox::enterPressed()
{
    if (KLUserParams() && m_handleUserParams && !currentText().trimmed().isEmpty())
        SaveTextToMRU(true);
}

void TqvKLMRUComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Leaving stores the text exactly as Enter does.
    enterPressed();
}

} // namespace kl
