// The print template combo.

#include "kl_printtemplatecombo.h"

#include "kl_combowidth.h"
#include "reporttemplates.h"

namespace kl {

TqvKLPrintTemplateCombo::TqvKLPrintTemplateCombo(QWidget *parent)
    : QComboBox(parent), m_filter(QString::fromUtf16(KLPrintTemplateFilterInvoice))
{
    setEditable(false);
    setMaxVisibleItems(20);
    // The signal comes only when the index changes, so the methods that set an index also call
    // updateHint themselves.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateHint(); });
}

void TqvKLPrintTemplateCombo::ReadTemplates(const QString &selectedtemplatename, bool reloadcache)
{
    // The former value is put back at the end, so a flag the owner had already set survives the
    // rebuild. Signals still go out meanwhile; handlers have to test NoEvents.
    const bool was = NoEvents;
    NoEvents = true;
    const QStringList entries =
        KLFilterReportTemplates(KLCachedReportTemplates(m_reportpath, reloadcache), m_filter, m_addItemSimple);
    clear();
    addItems(entries);
    // An empty argument keeps the name wanted before, so a plain reload returns to it.
    if (!selectedtemplatename.isEmpty())
        m_wanted = selectedtemplatename;
    if (!m_wanted.isEmpty())
        SelectTemplate(m_wanted);
    else if (count() > 0)
        setCurrentIndex(0);
    FitComboDropDownWidth(this);
    updateHint();
    NoEvents = was;
}

QString TqvKLPrintTemplateCombo::Templatename() const
{
    // With nothing selected, as before the list is filled, the stored name is handed back, so a
    // template missing from the list is not lost.
    if (currentIndex() < 0)
        return m_wanted;
    return KLReportTemplateNameOfEntry(currentText());
}

void TqvKLPrintTemplateCombo::SetTemplatename(const QString &name)
{
    m_wanted = name;
    // Unlike SelectTemplate, a missing name leaves nothing selected, and Templatename then still
    // returns it.
    if (!name.isEmpty())
        setCurrentIndex(FindTemplateIndexByName(name));
    else
        setCurrentIndex(count() > 0 ? 0 : -1);
    updateHint();
}

bool TqvKLPrintTemplateCombo::SelectTemplate(const QString &name)
{
    QStringList entries;
    for (int i = 0; i < count(); ++i)
        entries << itemText(i);
    setCurrentIndex(KLReportTemplateIndex(entries, name));
    updateHint();
    return currentIndex() >= 0;
}

int TqvKLPrintTemplateCombo::FindTemplateIndexByName(const QString &name) const
{
    return findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TqvKLPrintTemplateCombo::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    FitComboDropDownWidth(this);
}

void TqvKLPrintTemplateCombo::updateHint()
{
    setToolTip(currentIndex() >= 0 ? currentText() : QString());
}

} // namespace kl
