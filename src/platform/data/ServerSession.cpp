#include "platform/data/ServerSession.h"

#include "platform/system/Error.h"

namespace {

class ServerEngine : public Engine {
public:
    ServerEngine(SQLType dialect, Login login)
        : m_dialect(dialect), m_login(std::move(login)), m_session(m_login())
    {}

    SQLType Dialect() const override { return m_dialect; }

    // The whole reply is read first, which leaves the session free for the handler's own statements.
    qint64 Run(const QString& sql, const Values& values, const RowHandler& onRow) override
    {
        const bool onlyReads = QStringView(sql).trimmed().startsWith(u"SELECT", Qt::CaseInsensitive);
        const ServerReply reply = m_inTransaction ? Send(sql, values)
                                  : onlyReads     ? Read(sql, values)
                                                  : Write(sql, values);
        if (onRow)
            std::ranges::for_each(reply.Found, onRow);
        return reply.Affected;
    }

    void Begin() override
    {
        if (m_inTransaction)
            throw Error(ErrorNumber::InvalidCall, "A transaction is open already");
        Wake();
        Use(&ServerSession::Begin);
        m_inTransaction = true;
    }

    void Commit() override
    {
        Use(&ServerSession::Commit);
        m_inTransaction = false;
    }

    void Rollback() override
    {
        m_inTransaction = false;
        try {
            Use(&ServerSession::Rollback);
        } catch (const Error&) {
            m_session.reset(); // which undoes the transaction just as well
        }
    }

private:
    template <class Work>
    std::invoke_result_t<Work, ServerSession&> Use(Work work)
    {
        if (!m_session)
            throw Error(ErrorNumber::ConnectionLost, "The database server has undone the transaction");
        try {
            return std::invoke(work, *m_session);
        } catch (const Error& error) {
            // A server ends a deadlock by undoing the transaction, so the rest of it must not run.
            if (error.Number() == ErrorNumber::Locked)
                m_session.reset();
            if (error.Number() != ErrorNumber::ConnectionLost)
                throw;
            m_session.reset();
            throw Error(error.Number(), "The connection to the database server was lost: " + error.Text());
        }
    }

    ServerReply Send(const QString& sql, const Values& values)
    {
        return Use([&](ServerSession& session) { return session.Run(sql, values); });
    }

    ServerReply Read(const QString& sql, const Values& values)
    {
        try {
            if (m_session)
                return Send(sql, values);
        } catch (const Error& error) {
            if (error.Number() != ErrorNumber::ConnectionLost)
                throw;
        }
        m_session = m_login();
        return Send(sql, values);
    }

    ServerReply Write(const QString& sql, const Values& values)
    {
        Wake();
        return Send(sql, values);
    }

    // Finds a dropped session out by a statement that may safely be repeated.
    void Wake()
    {
        Read(m_dialect == SQLType::Oracle ? QString("SELECT 1 FROM DUAL") : QString("SELECT 1"), {});
    }

    SQLType m_dialect;
    Login m_login;
    std::unique_ptr<ServerSession> m_session; // empty once it is lost
    bool m_inTransaction = false;
};

} // namespace

std::unique_ptr<Connection> ConnectToServer(SQLType dialect, Login login)
{
    return std::make_unique<Connection>(std::make_unique<ServerEngine>(dialect, std::move(login)));
}
