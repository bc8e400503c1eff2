// The one exception for failures that the code does not expect where they arise.
#pragma once

#include <QString>

#include <exception>

// The numbers appear in fatal-error reports and logs, so they keep their values.
enum class ErrorNumber : int {
    InvalidCall = 5,
    OutOfRange = 9,
    TypeMismatch = 13,
    Internal = 51,
    FileNotFound = 53,
    DeviceFailure = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    PathAccess = 75,
    ObjectNotSet = 91,
    InvalidUseOfNull = 94,
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    DatabaseNotFound = 3024,
    ReadOnly = 3027,
    WrongPassword = 3031,
    ConnectionLost = 3043,
    NoSuchColumn = 3061,
    NoSuchTable = 3078,
    RecordDeleted = 3167,
    RelatedRecordMissing = 3201,
    Locked = 3261,
    ItemNotFound = 3265,
    NotADatabase = 3343,
    ObjectClosed = 3704,
    ProviderFailure = -2147467259,
};

class Error : public std::exception {
public:
    Error(ErrorNumber number, QString text)
        : m_number(number), m_text(std::move(text)), m_utf8(m_text.toUtf8())
    {}

    ErrorNumber Number() const { return m_number; }
    const QString& Text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // The innermost named procedure that the error has passed through; empty before the first.
    const QString& Procedure() const { return m_procedure; }
    void PassThrough(const QString& procedure)
    {
        if (m_procedure.isEmpty())
            m_procedure = procedure;
    }

private:
    ErrorNumber m_number;
    QString m_text;
    QByteArray m_utf8;
    QString m_procedure;
};

// Runs `work` and lets an Error that escapes it be reported under the name `procedure`.
template <class Work>
decltype(auto) InProcedure(const QString& procedure, Work&& work)
{
    try {
        return work();
    } catch (Error& error) {
        error.PassThrough(procedure);
        throw;
    }
}
