#pragma once
// Asks the desktop over the session bus (D-Bus) to keep the screen saver and
// power saving off: the desktop portal's Inhibit with the idle flag, else the
// org.freedesktop.ScreenSaver service. The request is held on a bus
// connection opened for it and closed after; a service drops the requests of
// a connection whose name vanishes, so nothing stays inhibited when the
// process ends, however it ends. Every call waits a short time at most: a
// service that does not answer costs that wait and is passed over.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/system/IdleInhibitor.h"

namespace platform {

// The service that holds the request.
enum class IdleService { None, Portal, ScreenSaver };

class SessionBusInhibitor final : public IdleInhibitor {
public:
    static constexpr std::chrono::milliseconds kAnswerWait{1000};

    // application, reason: UTF-8, for the desktop's list of what keeps it awake.
    SessionBusInhibitor(std::string application, std::string reason,
                        std::chrono::milliseconds answerWait = kAnswerWait);
    ~SessionBusInhibitor() override;
    SessionBusInhibitor(const SessionBusInhibitor&) = delete;
    SessionBusInhibitor& operator=(const SessionBusInhibitor&) = delete;

    bool Inhibit() override;
    void Release() override;

    IdleService Service() const { return m_service; }

private:
    bool InhibitThroughPortal();
    bool InhibitThroughScreenSaver();
    void Disconnect();

    std::string m_application;
    std::string m_reason;
    int m_answerWaitMs;
    std::string m_connectionName;  // this object's own connection
    IdleService m_service = IdleService::None;
    std::string m_portalRequest;   // the portal's request object, closed to end it
    std::uint32_t m_cookie = 0;    // the ScreenSaver service's number for the request
};

}  // namespace platform
