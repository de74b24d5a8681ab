#pragma once
// The statements of an SQL script as the test fixtures write them: a line
// that begins with "--" is a comment and a ";" ends a statement, both outside
// string literals only, so that a text keeps its semicolons and line breaks
// (RTF, entries of several lines); empty statements are left out.

#include <QFile>
#include <QString>
#include <QStringList>

namespace kl::test {

inline QStringList sqlScriptStatements(const QString &text)
{
    QStringList statements;
    QString current;
    bool quoted = false;
    const auto finish = [&] {
        if (!current.trimmed().isEmpty())
            statements << current;
        current.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quoted && c == u'-' && i + 1 < text.size() && text.at(i + 1) == u'-'
            && (i == 0 || text.at(i - 1) == u'\n')) {
            while (i < text.size() && text.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'\'')
            quoted = !quoted;   // a doubled quote leaves and enters again
        if (!quoted && c == u';') {
            finish();
            continue;
        }
        current += c;
    }
    finish();
    return statements;
}

// The statements of the script file; none when it cannot be read.
inline QStringList sqlScriptFileStatements(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return sqlScriptStatements(QString::fromUtf8(file.readAll()));
}

} // namespace kl::test
