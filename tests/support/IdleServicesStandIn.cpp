// A stand-in for the desktop's idle inhibition services on a test's session
// bus: the portal (org.freedesktop.portal.Desktop, interface
// org.freedesktop.portal.Inhibit, each request an org.freedesktop.portal.Request
// object to Close) and org.freedesktop.ScreenSaver (Inhibit gives a cookie for
// UnInhibit). It records every call, and every caller whose name vanishes
// while it holds requests (the service then drops them), one line each in a
// log file, each line ending with the number of requests held afterwards:
// " held=N". A silent service takes the calls and never answers.
//
// lodestrel_idle_standin READY-FD LOG-FILE [SERVICE...]
//   SERVICE: portal | screensaver | silent-portal | silent-screensaver
// It writes "ready" (or what went wrong) to READY-FD once its names are owned.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QFile>
#include <QVariantMap>

#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The requests held, by their key (a request path or a cookie), with their caller.
class Requests {
public:
    // The watcher starts with no names and watches only for unregistration. A caller is added when
    // it takes a request, so a caller that leaves the bus reaches Vanished.
    Requests(QDBusConnection bus, const QString& logPath) : m_watcher(QString(), bus), m_log(logPath)
    {
        // Unbuffered appends put each line in the file as soon as it is written, so a test polling
        // the log sees it at once.
        m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        m_watcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered,
                         [this](const QString& name) { Vanished(name); });
    }

    void Take(const QString& key, const QString& caller, const QString& call)
    {
        m_held[key] = caller;
        // The caller stays watched after its requests are dropped; Vanished logs only when it
        // removes something.
        m_watcher.addWatchedService(caller);
        Log(call);
    }
    bool Drop(const QString& key, const QString& call)
    {
        // Only an erase of exactly one entry counts as held. An unknown key is still logged, with
        // " (not held)", and the callers reply either way.
        const bool held = m_held.erase(key) == 1;
        Log(call + (held ? QString() : QStringLiteral(" (not held)")));
        return held;
    }

private:
    void Vanished(const QString& caller)
    {
        const auto before = m_held.size();
        // Drops every request of the caller at once. For example, two cookies and a portal handle
        // taken by :1.5 all go, and a single "vanished :1.5" line records it.
        std::erase_if(m_held, [&](const auto& entry) { return entry.second == caller; });
        if (m_held.size() != before)
            Log(QStringLiteral("vanished ") + caller);
    }
    void Log(const QString& line)
    {
        // Every line ends with the size of m_held after the change, e.g. "screensaver UnInhibit
        // cookie=101 held=0".
        m_log.write((line + QStringLiteral(" held=%1\n").arg(m_held.size())).toUtf8());
    }

    // Keyed by request path or cookie text; the value is the sender's bus name.
    std::map<QString, QString> m_held;
    QDBusServiceWatcher m_watcher;
    QFile m_log;
};

// One service's objects: answers its calls, or stays silent.
class Service : public QDBusVirtualObject {
public:
    Service(Requests& requests, bool silent) : m_requests(requests), m_silent(silent) {}
    QString introspect(const QString&) const override { return {}; }

protected:
    Requests& m_requests;
    bool m_silent;
};

class Portal final : public Service {
public:
    using Service::Service;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        // Returning true claims the message without sending a reply, so a caller of a silent
        // service waits until its own timeout.
        if (m_silent)
            return true;
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("Inhibit") && message.signature() == QLatin1String("sua{sv}")) {
            // The handle uses the sender's name without its leading colon, with dots turned to
            // underscores, plus a running token. A sender :1.5 gets .../request/1_5/t1, then t2.
            const QString handle = kPortalPath + QStringLiteral("/request/%1/t%2")
                                                     .arg(message.service().mid(1).replace(u'.', u'_'))
                                                     .arg(++m_count);
            // Only the "reason" entry of the options map is logged; a missing one logs as empty.
            const QString reason = qdbus_cast<QVariantMap>(args.at(2)).value(QStringLiteral("reason")).toString();
            m_requests.Take(handle, message.service(),
                            QStringLiteral("portal Inhibit flags=%1 reason=%2 handle=%3")
                                .arg(args.at(1).toUInt())
                                .arg(reason, handle));
            return bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
        }
        // Close arrives on the request object itself, which is reached because the portal path is
        // registered with SubPath. The request path is therefore the key to drop.
        if (message.member() == QLatin1String("Close") && message.path().startsWith(kPortalPath + "/request/")) {
            m_requests.Drop(message.path(), QStringLiteral("portal Close handle=") + message.path());
            return bus.send(message.createReply());
        }
        return false;
    }

private:
    int m_count = 0;
};

class ScreenSaver final : public Service {
public:
    using Service::Service;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (m_silent)
            return true;
        const QList<QVariant> args = message.arguments();
        if (message.member() == QLatin1String("Inhibit") && message.signature() == QLatin1String("ss")) {
            // Cookies count up from 101, since m_count starts at 100. The cookie's text is the
            // key, so UnInhibit turns the number back into text to match it.
            const uint cookie = ++m_count;
            m_requests.Take(QString::number(cookie), message.service(),
                            QStringLiteral("screensaver Inhibit application=%1 reason=%2 cookie=%3")
                                .arg(args.at(0).toString(), args.at(1).toString())
                                .arg(cookie));
            return bus.send(message.createReply(QVariant(cookie)));
        }
        if (message.member() == QLatin1String("UnInhibit") && message.signature() == QLatin1String("u")) {
            const QString cookie = QString::number(args.at(0).toUInt());
            m_requests.Drop(cookie, QStringLiteral("screensaver UnInhibit cookie=") + cookie);
            return bus.send(message.createReply());
        }
        return false;
    }

private:
    uint m_count = 100;
};

// Writes one line to the ready descriptor and closes it, as nothing more is written there.
void Tell(int fd, const QByteArray& line)
{
    const QByteArray text = line + '\n';
    [[maybe_unused]] const auto written = ::write(fd, text.constData(), static_cast<std::size_t>(text.size()));
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without both the descriptor and the log arguments the program ends with 2 and tells nothing.
    if (argc < 3)
        return 2;
    const int readyFd = std::atoi(argv[1]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Tell(readyFd, "no session bus");
        return 1;
    }
    Requests requests(bus, QString::fromLocal8Bit(argv[2]));
    std::vector<std::unique_ptr<Service>> services;
    for (int i = 3; i < argc; ++i) {
        const QByteArray kind = argv[i];
        // A kind only has to start with "silent-" and end with "portal". Any other ending makes a
        // screensaver service.
        const bool silent = kind.startsWith("silent-");
        const bool portal = kind.endsWith("portal");
        if (portal)
            services.push_back(std::make_unique<Portal>(requests, silent));
        else
            services.push_back(std::make_unique<ScreenSaver>(requests, silent));
        // The object is registered before its bus name is claimed. The first failure of either is
        // written to the ready descriptor and ends the program with 1.
        if (!bus.registerVirtualObject(portal ? kPortalPath : kScreenSaverPath, services.back().get(),
                                       QDBusConnection::SubPath) ||
            !bus.registerService(portal ? kPortalService : kScreenSaverService)) {
            Tell(readyFd, "could not offer " + kind + ": " + bus.lastError().message().toUtf8());
            return 1;
        }
    }
    // "ready" is written only after every requested name is owned; the event loop then serves
    // calls until the program is ended.
    Tell(readyFd, "ready");
    return app.exec();
}
