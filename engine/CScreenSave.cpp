// The screen-saver switch over the X server.

#include "engine/CScreenSave.h"

CScreenSave::CScreenSave() : m_captured(platform::ReadScreenTimeouts()) {}

void CScreenSave::SwitchOff()
{
    if (m_captured && !m_inhibit)
        m_inhibit.emplace(*m_captured);
}

void CScreenSave::Restore()
{
    m_inhibit.reset();
}
