#pragma once
// The e-mail preview of a task: the task's first stored mail (an Outlook
// ".msg" or an ".eml" file among its attachments) shown as its header lines
// and its plain-text body. An Outlook message is an OLE compound file whose
// MAPI properties sit in streams of their own; an ".eml" is an RFC 822
// message with MIME parts. HTML and compressed-RTF bodies are not shown: a
// message without a plain body says so in place of the body.

#include "kl_datetime.h"

#include <QByteArray>
#include <QString>

namespace kl {

class TKLADConnection;

// What the preview shows of one message.
struct TKLEmailPreview {
    bool valid = false;        // the file could be read as a message
    QString subject;
    QString from;              // the sender's name and, when known, "<address>"
    QString to;
    QString cc;
    TDateTime sent = 0;        // local time; 0 when the message tells none
    QString body;              // the plain-text body; empty when there is none
    bool bodyMissing = false;  // the message holds only an HTML or RTF body
};

// The message of an Outlook ".msg" file given as bytes; `valid` false when
// the bytes are no compound file.
TKLEmailPreview KLReadMsgPreview(const QByteArray &content);
// The message of an ".eml" file given as bytes; `valid` false when there is
// no header line.
TKLEmailPreview KLReadEmlPreview(const QByteArray &content);
// The message in the file, by its extension (".msg" or ".eml", in any case);
// `valid` false for another extension or a file that cannot be read.
TKLEmailPreview MsgPreview(const QString &fileName);

// Whether the file name is one the preview shows (".msg" or ".eml").
bool KLIsEmailPreviewFile(const QString &fileName);

// The preview as text: "Von", "An", "Cc", "Datum", "Betreff" lines (each
// only when set), an empty line and the body, or the note that only an HTML
// or RTF body is stored.
QString KLEmailPreviewText(const TKLEmailPreview &preview);

// The first live ".msg" or ".eml" document linked to the task (the oldest
// link first); empty for an unusable key or when there is none.
QString KLTodoEmailDocument_nr(const QString &todo_nr, TKLADConnection *adc = nullptr);

// Whether the e-mail preview is to be shown for the task: a preview panel is
// attached, the task has attachments, one of them is a mail (its key goes to
// `emaildocument_nr`, which is cleared first) and the program setting
// "DisableEmailPreview" of section "General" is off.
bool CheckEmailPreview(const QString &todo_nr, bool hasEmailPanel, int attachmentcount,
                       QString &emaildocument_nr, TKLADConnection *adc = nullptr);

} // namespace kl
