// The base of every screen and panel: a layer of widgets that takes the back key while it is on screen and remembers
// that it has left, so that a late callback can leave it alone. Views are made by a static create() that runs init().
#pragma once

#include "UILayer/Common/ViewRecipe.h"

#include <stage/Object.h>
#include <stage/WidgetLayer.h>

#include <cstdint>
#include <utility>

class CViewBase : public stage::WidgetLayer
{
public:
    /// A new view, autoreleased, so that the layer it is added to becomes its owner; null if init() failed.
    template <class View, class... Args>
    static View* make(Args&&... args)
    {
        const auto init = [](View* view, auto&&... with) { return view->init(std::forward<decltype(with)>(with)...); };
        return ViewRecipe::create<View>(init, std::forward<Args>(args)...);
    }

    ~CViewBase() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    /// The back key came to this view; by default it does nothing.
    void onBackKey() override {}
    virtual void keyMenuClicked();
    virtual void keyExit();
    virtual void keyBack();
    void processBackClick(float dt);

    bool isExiting() const { return m_bExiting != 0; }

    /// The wall clock in milliseconds, wrapping at 32 bits.
    static std::uint32_t millisecondNow();

protected:
    std::uint8_t m_bExiting = 0;
    std::uint8_t m_bBackBlocked = 0;
};
