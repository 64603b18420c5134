// The screen saver kept off through the desktop portal or the ScreenSaver
// service on the session bus.

#include "platform/bus/SessionBusInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QVariantMap>

#include <atomic>

namespace platform {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// Qt sends an unsigned as a D-Bus uint32, the type the portal's flags argument takes.
constexpr unsigned kPortalIdleFlag = 8;

// The session bus named by DBUS_SESSION_BUS_ADDRESS, else the user's bus in
// XDG_RUNTIME_DIR where the session manager keeps it; empty when there is
// none. No bus is started for the purpose: a new one would have no desktop on it.
QString SessionBusAddress()
{
    const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!named.isEmpty())
        return named;
    // Reached only when DBUS_SESSION_BUS_ADDRESS is unset or empty; an empty XDG_RUNTIME_DIR
    // leaves no place to look.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QString socket = runtime + QStringLiteral("/bus");
    // With XDG_RUNTIME_DIR set to /run/user/1000 and a socket there, the address is
    // "unix:path=/run/user/1000/bus".
    return QFileInfo(socket).exists() ? QStringLiteral("unix:path=") + socket : QString();
}

std::string NextConnectionName()
{
    // The atomic counter gives each inhibitor its own connection name, even across threads, so one
    // object's Disconnect never closes another's connection.
    static std::atomic<int> count{0};
    return "lodestrel-idle-" + std::to_string(++count);
}

QDBusConnection Connection(const std::string& name)
{
    // Looks up, by name, the connection that Inhibit opened with connectToBus; no connection
    // object is kept as a member.
    return QDBusConnection(QString::fromStdString(name));
}

// A call answered with a reply of the given signature within the wait.
bool Answered(const QDBusMessage& reply, const char* signature)
{
    // An error reply or a timeout is not a ReplyMessage; the signature check also ensures the
    // first argument read afterwards exists and has the expected type.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String(signature);
}

}  // namespace

SessionBusInhibitor::SessionBusInhibitor(std::string application, std::string reason,
                                         std::chrono::milliseconds answerWait)
    : m_application(std::move(application)),
      m_reason(std::move(reason)),
      m_answerWaitMs(static_cast<int>(answerWait.count())),
      m_connectionName(NextConnectionName())
{
}

SessionBusInhibitor::~SessionBusInhibitor()
{
    // Ends any held request and closes the connection, so destroying the object ends the
    // inhibition.
    Release();
}

bool SessionBusInhibitor::Inhibit()
{
    // A request is already held, so a second call opens no new one.
    if (m_service != IdleService::None)
        return true;
    const QString address = SessionBusAddress();
    if (address.isEmpty())
        return false;
    // The portal is tried first; the ScreenSaver service is asked only when the portal gave no
    // object path within the wait.
    if (QDBusConnection::connectToBus(address, QString::fromStdString(m_connectionName)).isConnected() &&
        (InhibitThroughPortal() || InhibitThroughScreenSaver()))
        return true;
    // Neither service took the request, or the bus did not connect, so the named connection is
    // dropped rather than kept.
    Disconnect();
    return false;
}

bool SessionBusInhibitor::InhibitThroughPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    // The arguments are an empty window identifier, the flags, and an options map carrying the
    // reason.
    call << QString() << kPortalIdleFlag
         << QVariantMap{{QStringLiteral("reason"), QString::fromStdString(m_reason)}};
    const QDBusMessage reply = Connection(m_connectionName).call(call, QDBus::Block, m_answerWaitMs);
    if (!Answered(reply, "o"))
        return false;
    // The reply's object path names the request; Release sends Close to it.
    m_portalRequest = reply.arguments().constFirst().value<QDBusObjectPath>().path().toStdString();
    m_service = IdleService::Portal;
    return true;
}

bool SessionBusInhibitor::InhibitThroughScreenSaver()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                       kScreenSaverService, QStringLiteral("Inhibit"));
    call << QString::fromStdString(m_application) << QString::fromStdString(m_reason);
    const QDBusMessage reply = Connection(m_connectionName).call(call, QDBus::Block, m_answerWaitMs);
    if (!Answered(reply, "u"))
        return false;
    // The cookie must be handed back to UnInhibit.
    m_cookie = reply.arguments().constFirst().toUInt();
    m_service = IdleService::ScreenSaver;
    return true;
}

void SessionBusInhibitor::Release()
{
    if (m_service == IdleService::None)
        return;
    QDBusMessage call;
    if (m_service == IdleService::Portal) {
        call = QDBusMessage::createMethodCall(kPortalService, QString::fromStdString(m_portalRequest),
                                              QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Close"));
    } else {
        call = QDBusMessage::createMethodCall(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"),
                                              kScreenSaverService, QStringLiteral("UnInhibit"));
        call << m_cookie;
    }
    // Whatever the answer, closing the connection ends the request too.
    Connection(m_connectionName).call(call, QDBus::Block, m_answerWaitMs);
    // Cleared before disconnecting, so that a second Release, or the destructor after one, returns
    // at once.
    m_service = IdleService::None;
    Disconnect();
}

void SessionBusInhibitor::Disconnect()
{
    // Once the connection closes, its name vanishes from the bus and the services drop the
    // requests it held.
    QDBusConnection::disconnectFromBus(QString::fromStdString(m_connectionName));
}

}  // namespace platform
