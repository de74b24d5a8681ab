#pragma once
// The quick-entry fields: a one-line edit on the kit's button edit that
// creates a task, a project, a history entry, a note or a project item from
// one typed line. While the user types, a note below the field previews what
// Enter (or the button) will create; Ctrl+Enter also asks the owner to start
// working on the new task or project at once. The owning view sets the
// context through the kinds' properties (OnBeforeAdd lets it do so just in
// time) and hears of each new record through OnAfterAdd.
//
// The rules (recognition, previews, rights, writes) live in
// kl_quickentryrules.h; the fields only gather their context and show.

#include "kl_buttonedit.h"
#include "kl_hintwindow.h"
#include "kl_quickentryrules.h"

#include <QPointer>

#include <functional>

namespace kl {

using TKLQuickEntryNotifyEvent = std::function<void(QObject *sender)>;

class TKLCustomQuickEntry : public TMFCustomButtonEdit {
public:
    ~TKLCustomQuickEntry() override;

    TKLQuickEntryKind Kind() const { return m_kind; }
    // Kept for the forms that set it; the quick entries do not evaluate it.
    bool CheckOnExit() const { return m_checkOnExit; }
    void SetCheckOnExit(bool on) { m_checkOnExit = on; }
    // Recognise dates, times and quantities in the line (default on).
    bool UseAutoReplace() const { return m_useAutoReplace; }
    void SetUseAutoReplace(bool on) { m_useAutoReplace = on; }
    // The typed line (never the grey placeholder). Writing it fires no OnChange.
    QString Searchtext() const { return text(); }
    void SetSearchtext(const QString &value);
    // Refreshes the preview (the change handling).
    void Displaystatus();
    // The button glyph from the picker icons (index 6).
    void InitializeImagelist();
    // Set by Ctrl+Enter, cleared by every other key and after each creation.
    bool AutoStart() const { return m_autoStart; }

    // The note below the field while it shows, and the text last previewed.
    TqvHintwindow *PreviewWindow() const { return m_hw; }
    QString PreviewText() const { return m_previewText; }
    // Frees the preview note.
    void FreePreview();

    // Fired before every preview and every creation: the owner updates the context.
    TKLQuickEntryNotifyEvent OnBeforeAdd;
    // Fired on every change of the text by the user.
    TKLQuickEntryNotifyEvent OnChange;
    // Fired by the button (and Enter) before the record is created.
    TKLQuickEntryNotifyEvent OnButtonClick;

    // The button: OnButtonClick, then the creation.
    void DoButtonClick();
    void DoEnter();
    void DoExit();

protected:
    explicit TKLCustomQuickEntry(TKLQuickEntryKind kind, QWidget *parent);

    // The kind's preview text; onChange is false for the mouse entering.
    virtual QString BuildPreview(bool onChange) = 0;
    // Creates the record of the typed line (a line to take, the right held,
    // OnBeforeAdd fired); true when one was written: the text is then
    // selected and OnAfterAdd has fired.
    virtual bool Add() = 0;
    // The history, note and item kinds head their note and show a warning
    // note while their context is missing.
    virtual QString PreviewHeading() const { return QString(); }
    // After a creation: false for no key; else the line is selected and the
    // kind's OnAfterAdd fired.
    bool Announce(const QString &key, const std::function<void()> &fireAfterAdd);
    virtual bool PreviewContextMissing() const { return false; }

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void textEdited();
    void showPreview(const QString &preview);
    void setTextSilently(const QString &value);

    TKLQuickEntryKind m_kind;
    QPointer<TqvHintwindow> m_hw;
    QString m_previewText;
    int m_silent = 0;
    bool m_checkOnExit = true;
    bool m_useAutoReplace = true;
    bool m_autoStart = false;
    bool m_adding = false;
};

// ---- the kinds

class TKLQuickTaskEntry : public TKLCustomQuickEntry {
public:
    explicit TKLQuickTaskEntry(QWidget *parent = nullptr);

    QString Project_Nr;
    QString User_Nr;
    QString todocategory_nr;
    TKLPriority Priority = klpriNormal;
    TDateTime DateDue = 0;
    // (sender, todo_nr, AutoStart)
    std::function<void(QObject *, const QString &, bool)> OnAfterAdd;

protected:
    QString BuildPreview(bool onChange) override;
    bool Add() override;

private:
    TKLQuickTaskContext context() const;
};

class TKLQuickProjectEntry : public TKLCustomQuickEntry {
public:
    explicit TKLQuickProjectEntry(QWidget *parent = nullptr);

    QString Parent_Project_Nr;
    QString User_Nr;
    QString Client_Nr;   // default the none key
    bool Teamproject = true;
    // (sender, project_nr, AutoStart)
    std::function<void(QObject *, const QString &, bool)> OnAfterAdd;

protected:
    QString BuildPreview(bool onChange) override;
    bool Add() override;

private:
    TKLQuickProjectContext context() const;
};

class TKLQuickHistoryEntry : public TKLCustomQuickEntry {
public:
    explicit TKLQuickHistoryEntry(QWidget *parent = nullptr);

    QString Project_Nr;
    QString User_Nr;
    TDateTime Itemdate = 0;
    // (sender, history_nr)
    std::function<void(QObject *, const QString &)> OnAfterAdd;

protected:
    QString BuildPreview(bool onChange) override;
    bool Add() override;
    QString PreviewHeading() const override { return QStringLiteral("Historieneintrag hinzufügen:"); }
    bool PreviewContextMissing() const override;

private:
    TKLQuickHistoryContext context() const;
};

class TKLQuickNoteEntry : public TKLCustomQuickEntry {
public:
    explicit TKLQuickNoteEntry(QWidget *parent = nullptr);

    QString Client_Nr;
    QString Project_Nr;
    QString Todo_Nr;
    QString NoteCategory_Nr;
    TDateTime Itemdate = 0;
    // (sender, note_nr)
    std::function<void(QObject *, const QString &)> OnAfterAdd;

protected:
    QString BuildPreview(bool onChange) override;
    bool Add() override;
    QString PreviewHeading() const override { return QStringLiteral("Notiz erfassen"); }
    bool PreviewContextMissing() const override;

private:
    TKLQuickNoteContext context() const;
};

class TKLQuickProjectItemEntry : public TKLCustomQuickEntry {
public:
    explicit TKLQuickProjectItemEntry(QWidget *parent = nullptr);

    QString Project_Nr;
    QString User_Nr;
    QString CatalogItem_Nr;   // the template the last preview chose
    // (sender, projectitem_nr)
    std::function<void(QObject *, const QString &)> OnAfterAdd;

protected:
    QString BuildPreview(bool onChange) override;
    bool Add() override;
    QString PreviewHeading() const override { return QStringLiteral("Leistung erfassen"); }
    bool PreviewContextMissing() const override;
};

} // namespace kl
