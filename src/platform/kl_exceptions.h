#pragma once
// Typed errors of the run-time layer. Routines that the suite lets fail with a
// conversion, argument or range error raise one of these; everything else
// reports failure by its result.

#include <QString>
#include <stdexcept>

namespace kl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A text that does not convert to the wanted value, or an impossible date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An argument outside the range a routine accepts.
class EInvalidArgument : public Exception {
public:
    using Exception::Exception;
};

// A computed value outside the range of its type.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// An integer division by zero ("Divide by 0").
class EDivByZero : public Exception {
public:
    EDivByZero() : Exception(QStringLiteral("Divide by 0")) {}
};

// A whole number too large for the integer type it is read into.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

} // namespace kl
