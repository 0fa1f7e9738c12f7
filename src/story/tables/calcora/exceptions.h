/*
 * Defines the errors for conditions that cannot be compiled or evaluated, all under
 * CalcoraException, so one handler can catch the whole family while a narrower one reads the
 * offending token or name. The types that build their own message or store a token pass no cause
 * on; those that inherit the constructors can carry one.
 */
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace quillmere::tables::calcora {

/// A condition could not be compiled or evaluated. It keeps the failure that it wraps, if any.
class CalcoraException : public std::runtime_error {
public:
    explicit CalcoraException(const std::string& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message), mCause(std::move(cause)) {}

    // Null when nothing was wrapped, so test it before passing it to std::rethrow_exception, which
    // requires a non-null pointer.
    const std::exception_ptr& Cause() const { return mCause; }

private:
    std::exception_ptr mCause;
};

class MissingTokenException : public CalcoraException {
public:
    MissingTokenException(const std::string& message, char token)
        : CalcoraException(message), mToken(token) {}

    char MissingToken() const { return mToken; }

private:
    char mToken;
};

class UnrecognisedTokenException : public CalcoraException {
public:
    // The token is kept apart from the message, so a handler need not cut it out of the text.
    explicit UnrecognisedTokenException(const std::string& token)
        : CalcoraException("Unrecognised token '" + token + "'"), mToken(token) {}

    const std::string& Token() const { return mToken; }

private:
    std::string mToken;
};

class FunctionNameAlreadyRegisteredException : public CalcoraException {
public:
    explicit FunctionNameAlreadyRegisteredException(const std::string& name)
        : CalcoraException("A function has already been registered '" + name + "'"), mName(name) {}

    const std::string& Name() const { return mName; }

private:
    std::string mName;
};

/// An operator or a function lacks an operand.
class MissingParticipantException : public CalcoraException {
public:
    using CalcoraException::CalcoraException;
};

class ParameterCountMismatchException : public CalcoraException {
public:
    using CalcoraException::CalcoraException;
};

}  // namespace quillmere::tables::calcora
