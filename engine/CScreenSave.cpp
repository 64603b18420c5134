// The screen-saver switch: the desktop first, then the X server.

#include "engine/CScreenSave.h"

CScreenSave::CScreenSave(std::unique_ptr<platform::IdleInhibitor> desktop)
    : m_desktop(std::move(desktop)), m_captured(platform::ReadScreenTimeouts())
{
}

void CScreenSave::SwitchOff()
{
    // A second call while either holder is active returns at once, so requests never stack.
    if (m_desktopHolds || m_inhibit)
        return;
    // The X server is asked only when no desktop inhibitor took the request and time-outs were
    // captured, that is, when a display existed.
    if (m_desktop && m_desktop->Inhibit())
        m_desktopHolds = true;
    else if (m_captured)
        m_inhibit.emplace(*m_captured);
}

void CScreenSave::Restore()
{
    if (m_desktopHolds)
        m_desktop->Release();
    m_desktopHolds = false;
    m_inhibit.reset();
}

platform::InhibitMethod CScreenSave::Method() const
{
    if (m_desktopHolds)
        return platform::InhibitMethod::Desktop;
    return m_inhibit ? m_inhibit->Method() : platform::InhibitMethod::Untouched;
}
