#pragma once
// The print template combo of the edit dialogs and the template settings: a
// drop-down list of the report templates whose names match a filter, optionally
// led by "Einfach" (the simple built-in layout), which reports the chosen
// template's name. The names come from the process-wide template cache, so a
// second combo does not search the folder again (reporttemplates.h).

#include <QComboBox>
#include <QString>

namespace kl {

class TqvKLPrintTemplateCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TqvKLPrintTemplateCombo(QWidget *parent = nullptr);

    // ";"-separated wildcard patterns of the names, case ignored; empty: every
    // template. Default "*INVOICE*;*RECHNUNG*".
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }
    // "Einfach" first (default off).
    bool AddItemSimple() const { return m_addItemSimple; }
    void SetAddItemSimple(bool on) { m_addItemSimple = on; }
    // The folder searched when the cache is refilled; empty: the report folder.
    QString Reportpath() const { return m_reportpath; }
    void SetReportpath(const QString &folder) { m_reportpath = folder; }

    // Set while the list is rebuilt, so the owner's change handlers can pass
    // those changes by.
    bool NoEvents = false;

    // Rebuilds the list from the cache (refilled first with `reloadcache` or
    // when empty); a given name becomes the wanted one, which is selected
    // (else the first entry); without a wanted name the first entry.
    void ReadTemplates(const QString &selectedtemplatename, bool reloadcache);
    // The selected entry, "Einfach" as empty; with nothing selected the wanted
    // name.
    QString Templatename() const;
    // Stores the wanted name: a name selects its entry (none when missing), an
    // empty one the first entry.
    void SetTemplatename(const QString &name);
    // Selects the name's entry, else the first; true when an entry is selected.
    bool SelectTemplate(const QString &name);
    // The index of the first entry equal to the name (case counts), else -1.
    int FindTemplateIndexByName(const QString &name) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateHint();

    QString m_filter;
    QString m_reportpath;
    QString m_wanted;
    bool m_addItemSimple = false;
};

} // namespace kl
