#include "support/SessionManager.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <span>
#include <stdexcept>

#include <X11/SM/SMlib.h>

struct SessionManager::Parts {
    static Parts& Of(SmPointer data) { return *static_cast<Parts*>(data); }

    static Status Welcome(SmsConn client, SmPointer data, unsigned long* mask, SmsCallbacks* on, char**)
    {
        Of(data).Client = client;
        *mask = ~0UL;
        *on = {};
        on->register_client = {[](SmsConn client, SmPointer data, char*) {
                                   Of(data).IsIdle = true;
                                   return SmsRegisterClientReply(client, QByteArray("1").data());
                               },
                               data};
        on->interact_request = {[](SmsConn client, SmPointer, int) { SmsInteract(client); }};
        on->interact_done = {[](SmsConn, SmPointer data, Bool cancels) { Of(data).IsCalledOff = cancels; },
                             data};
        on->save_yourself_done = {[](SmsConn client, SmPointer data, Bool) {
                                      Parts& parts = Of(data);
                                      if (parts.Next == Then::OnlySaved)
                                          SmsSaveComplete(client);
                                      else if (parts.IsCalledOff || parts.Next == Then::CalledOffElsewhere)
                                          SmsShutdownCancelled(client);
                                      else
                                          SmsDie(client);
                                      parts.IsIdle = true;
                                  },
                                  data};
        on->close_connection = {
            [](SmsConn, SmPointer, int count, char** reasons) { SmFreeReasons(count, reasons); }};
        on->set_properties = {[](SmsConn, SmPointer, int count, SmProp** properties) {
            std::for_each_n(properties, count, SmFreeProperty);
            std::free(properties);
        }};
        on->delete_properties = {
            [](SmsConn, SmPointer, int count, char** names) { SmFreeReasons(count, names); }};
        return True;
    }

    int ListenerCount = 0;
    IceListenObj* Listeners = nullptr;
    SmsConn Client = nullptr;
    bool IsIdle = false;
    bool IsCalledOff = false;
    Then Next = Then::EndsUnlessCalledOff;
};

// Or the library would listen on every network interface too.
extern "C" int _IceTransNoListen(const char* protocol); // NOLINT(bugprone-reserved-identifier)

SessionManager::SessionManager() : m_parts(std::make_unique<Parts>())
{
    const auto anyHost = [](char*) { return True; };
    char reason[256] = "";
    _IceTransNoListen("tcp");
    IceSetIOErrorHandler([](IceConn) {}); // the library's own ends the process
    if (!SmsInitialize("Test", "1", Parts::Welcome, m_parts.get(), anyHost, sizeof reason, reason) ||
        !IceListenForConnections(&m_parts->ListenerCount, &m_parts->Listeners, sizeof reason, reason))
        throw std::runtime_error(reason);

    const auto watch = [this](int descriptor, auto read) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, [=] { notifier->setEnabled(read()); });
    };
    for (IceListenObj listener : std::span(m_parts->Listeners, m_parts->ListenerCount)) {
        IceSetHostBasedAuthProc(listener, anyHost);
        watch(IceGetListenConnectionNumber(listener), [=] {
            IceAcceptStatus status{};
            IceConn link = IceAcceptConnection(listener, &status);
            watch(IceConnectionNumber(link),
                  [=] { return IceProcessMessages(link, nullptr, nullptr) == IceProcessMessagesSuccess; });
            return true;
        });
    }
}

SessionManager::~SessionManager()
{
    qDeleteAll(findChildren<QSocketNotifier*>());
    if (m_parts->Client) {
        IceConn link = SmsGetIceConnection(m_parts->Client);
        SmsCleanUp(m_parts->Client);
        IceSetShutdownNegotiation(link, False);
        IceCloseConnection(link);
    }
    IceFreeListenObjs(m_parts->ListenerCount, m_parts->Listeners);
}

QString SessionManager::Address() const
{
    const std::unique_ptr<char, decltype(&std::free)> list(
        IceComposeNetworkIdList(m_parts->ListenerCount, m_parts->Listeners), std::free);
    return QString::fromLocal8Bit(list.get());
}

bool SessionManager::IsIdle() const
{
    return m_parts->IsIdle;
}

void SessionManager::LogOut(Then then)
{
    m_parts->IsIdle = m_parts->IsCalledOff = false;
    m_parts->Next = then;
    SmsSaveYourself(m_parts->Client, SmSaveBoth, then != Then::OnlySaved, SmInteractStyleAny, False);
}

void SessionManager::Die()
{
    SmsDie(m_parts->Client);
}
