#pragma once
// The text forms of a record: a JSON object (the snapshot behind
// TKLObject::HasChanged and the form in which objects travel as text) and a
// list of "name=value" HTTP parameters. Both walk the record's field table in
// field order and visit every field, the key, read-only fields and the local
// stamps included.

#include "klfieldtable.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kl {

// How text values travel: 0 as they are, 1 Code64 (Encode64), 2 standard
// Base64. The build uses 1.
inline constexpr int KLStringEncodingMode = 1;

// One text value by the encoding mode (decoding: 0 and 2 turn the four
// characters "\r\n" back into a line break; 2 takes a text that is no Base64
// as it is).
QString EncodeFieldText(const QString &text, int mode = KLStringEncodingMode);
QString DecodeFieldText(const QString &text, int mode = KLStringEncodingMode);
// The same for 8-bit (Windows-1252) text.
QString EncodeAnsiFieldText(const QString &text, int mode = KLStringEncodingMode);
QString DecodeAnsiFieldText(const QString &text, int mode = KLStringEncodingMode);

// ---- JSON

// The record as a JSON object text, one pair per field named like the field,
// in field order; characters below 32 and above 127 as \u escapes.
QString RttiFieldsToJSON(const TKLFieldTable &table, const void *record, int mode = KLStringEncodingMode);
// Fills the record from a JSON object text: 0, or 5 (record untouched) when
// the text is not JSON. Valid JSON that is not an object raises kl::Exception
// "Invalid class typecast" and leaves the record untouched. Fields without a
// pair keep their values; pairs that name no field are ignored.
int RttiFieldsFromJSON(const QString &text, const TKLFieldTable &table, void *record,
                       int mode = KLStringEncodingMode);
// One field each way.
void RttiAddValueToJSON(const TKLFieldDesc &field, QJsonObject &json, const void *record,
                        int mode = KLStringEncodingMode);
void RttiSetValueFromJSON(const QJsonObject &json, const TKLFieldDesc &field, void *record,
                          int mode = KLStringEncodingMode);

// ---- HTTP parameters ("name=value" entries, names compared without regard to case)

// Sets one entry per field (an entry of that name is replaced, else added).
// Integers as decimal text, Booleans "True"/"False", other enumerations their
// ordinal, floating kinds in the regional float form, texts encoded by the mode.
void RttiFieldsToHTTPParams(const TKLFieldTable &table, const void *record, QStringList &params,
                            int mode = KLStringEncodingMode);
// Sets every field that has an entry; true when at least one was set.
// Numbers that cannot be read give 0; ',' and '.' are both decimal separators;
// "true"/"false" in any case give the Boolean.
bool RttiFieldsFromHTTPParams(const TKLFieldTable &table, void *record, const QStringList &params,
                              int mode = KLStringEncodingMode);

// The value of the entry `name` ("name=value", name without regard to case);
// found tells whether there is one.
QString KLHTTPParamValue(const QStringList &params, const QString &name, bool *found = nullptr);
// Replaces the entry `name` or appends one.
void KLSetHTTPParamValue(QStringList &params, const QString &name, const QString &value);

} // namespace kl
