/*
 * Turns the keys on and off as a view enters and leaves, and marks it as exiting once it has left;
 * in this class only init() clears the mark.
 */
#include "UILayer/Common/ViewBase.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <chrono>

CViewBase::~CViewBase()
{
    m_bExiting = 1;
}

bool CViewBase::init()
{
    m_bExiting = 0;
    return true;
}

void CViewBase::onEnter()
{
    setKeysEnabled(true);
    WidgetLayer::onEnter();
}

void CViewBase::onExit()
{
    setKeysEnabled(false);
    WidgetLayer::onExit();
    m_bExiting = 1;
}

void CViewBase::keyMenuClicked()
{
    stage::log("CViewBase::keyMenuClicked");
}

void CViewBase::keyExit()
{
    stage::log("CViewBase::keyExit");
}

void CViewBase::keyBack()
{
    stage::log("CViewBase::keyBack");
}

void CViewBase::processBackClick(float)
{
    if (m_bBackBlocked != 1)
        keyBack();
}

// A time of 1.234567 s gives 1000 + 234 = 1234. The result wraps after about 49.7 days, so compare
// times by unsigned difference.
std::uint32_t CViewBase::millisecondNow()
{
    const auto since = stage::wallTime().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since - seconds);
    return static_cast<std::uint32_t>(seconds.count() * 1000 + micros.count() / 1000);
}
