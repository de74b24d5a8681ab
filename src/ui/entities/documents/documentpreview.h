#pragma once
// The file preview panel: shows a file, or a stored document, beside a
// document list. Pictures, PDF, plain text and ".eml" mails are drawn by
// providers of our own with size limits; office files go to PDF through
// LibreOffice out of process. Anything else, and every file that cannot be
// read, shows "Kein Vorschau vorhanden.". The panel reads a file whole and
// keeps no file open, so the previous file may be deleted or moved as soon as
// another one is shown. Which provider shows a file: documentpreviewrules.h.

#include "documentpreviewrules.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace kl {

class TqvKLFilePreview : public QWidget {
    Q_OBJECT
public:
    explicit TqvKLFilePreview(QWidget *parent = nullptr);
    ~TqvKLFilePreview() override;

    // Shows the stored document (a data-safe document through a temporary
    // copy). The same key again does nothing; an empty key clears. A missing
    // row or a file that cannot be written keeps the previous preview.
    void SetDocument_Nr(const QString &document_nr);
    QString Document_Nr() const;
    // Shows the file; the same name again does nothing, an empty one clears.
    void SetFileName(const QString &fileName);
    QString FileName() const;
    // No document, no file: the no-preview text.
    void Clear();

    // The provider showing the current file; None while the no-preview text
    // shows (also while an office file is still being converted).
    TKLPreviewKind Kind() const;
    // An office file's conversion is running.
    bool Converting() const;

Q_SIGNALS:
    // After every change of what the panel shows (a new file, a cleared
    // panel, a finished conversion).
    void PreviewChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void showFile(const QString &fileName);
    void showNothing();
};

} // namespace kl
