#pragma once
// Small text conversions shared by forms and services: currency icon choice,
// line-break tags, passwords hidden in connection strings, usable file names.

#include "kl_hook.h"
#include <QString>

#include <functional>

namespace kl {

// Index of the currency icon: 249 (euro) when the program language is German or
// the process currency symbol is "€", else 248; with `secondList` 273 and 272.
int KLGetCurrencyImageIndex(bool secondList);
// Test for "the program language is German" used above; unset: German (no
// language resource loaded). Returns the previous test.
std::function<bool()> KLSetGermanLanguageTest(std::function<bool()> test);
// The slot behind it (tests stand in for the language of the machine).
TTestHookSlot<std::function<bool()>> &KLGermanLanguageTestHook();

// One of the two integers.
int KLIfThenInt(bool condition, int whenTrue, int whenFalse);

// Every "<br>", then every "/n", then every "/r" replaced by CR LF (case-sensitive).
QString KLLineBreakTagsToCRLF(const QString &text);

// The text with every password value masked by "*" of the same length: the value
// after each key ending in "password" or "pwd" (any case, blanks allowed before
// "=") up to the next ";", line break or the end (a value in braces or double
// quotes up to its closing character). The length never changes.
QString KLHideConnectionPassword(const QString &text);

// Each of ":", "\", "/", "*", "?", "<", ">", "|" replaced by a blank, then trimmed.
QString KLMakeValidFilename(const QString &text);

// The first character of the text (both halves of a surrogate pair), or empty.
QString KLInitialOf(const QString &text);

// A size for a message: the count and " Byte" below 1024 (negative counts
// too), else the size in KB, MB or GB with one decimal and the German decimal
// comma ("1,5 KB").
QString FormatSizeText(qint64 size);

} // namespace kl
