/*
 * Lays a tap catcher and a layer of coins over the UI module's root, plays the sound from init(),
 * and removes itself by a timed action. show() keeps the order: create, clear away an earlier
 * rain, add, then start the animation.
 */
#include "UILayer/Common/UIGoldRain.h"

#include "Core/SoundManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Action.h>
#include <stage/Director.h>
#include <stage/Puppet.h>
#include <stage/WidgetLayer.h>

namespace
{

constexpr int CatcherZ = 1;
constexpr int InnerZ = 3;
constexpr std::string_view Sound = "goldrain";

}

void UIGoldRain::show()
{
    stage::Node* root = CUIModule::instance()->getRoot();
    if (!root)
        return;
    // Made first, so that if it fails an earlier rain is left to finish.
    UIGoldRain* rain = create();
    if (!rain)
        return;
    // An earlier rain stops at once and goes; left in place, it would pile up under the next.
    if (stage::Node* earlier = root->childByTag(Tag))
    {
        earlier->removeAllChildren(true);
        earlier->removeFromParent(true);
    }
    root->addChild(rain, ZOrder, Tag);
    rain->addShow();
}

UIGoldRain* UIGoldRain::create()
{
    return ViewRecipe::create<UIGoldRain>(&UIGoldRain::init);
}

bool UIGoldRain::init()
{
    ViewRecipe::addTapCatcher(*this, stage::TouchDispatcher::DefaultPriority, CatcherZ, {});
    m_pInner = ViewRecipe::addWidgetLayer(*this, InnerZ, stage::TouchDispatcher::DefaultPriority);
    CSoundManager::instance()->preloadEffectWithKey(std::string(Sound));
    CSoundManager::instance()->playEffectWithKey(std::string(Sound), false);
    return true;
}

void UIGoldRain::addShow()
{
    stage::Puppet::addFile(stage::format("%scommon/%s", ViewRecipe::ThemeRoot, "cm.ExportJson"));
    if (stage::Puppet* coins = stage::Puppet::create("cm"))
    {
        coins->setPosition(stage::Director::instance().windowCentre());
        m_pInner->addChild(coins);
        coins->playFirst();
    }
    // The fixed delay ends the rain, not the coins' animation, so the catcher goes away on time
    // even if the puppet could not be made.
    runAction(stage::sequence({stage::delay(Seconds), stage::call([this] { runActionCallBack(); })}));
}

void UIGoldRain::runActionCallBack()
{
    // The root owns the rain, so no member may be touched after this.
    removeFromParent(true);
}
