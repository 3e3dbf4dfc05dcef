#include "UILayer/Eliminate/EliminateItem.h"

#include "Core/SoundManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Eliminate/EliminateView.h"

#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>

namespace
{

/// The player counts shown are made up, from 1000 to 2499.
constexpr std::uint32_t ShownPlayersSpread = 1500;
constexpr std::uint32_t ShownPlayersLeast = 1000;

}

CEliminateItem* CEliminateItem::create()
{
    return ViewRecipe::create<CEliminateItem>(&CEliminateItem::init);
}

bool CEliminateItem::init()
{
    m_pLayout = ViewRecipe::addRowLayout(*this, Layout);
    if (!m_pLayout)
        return false;
    return true;
}

void CEliminateItem::showEliminateInfo(std::int32_t roomId, std::int32_t column)
{
    m_nRoomID = roomId;
    CRoomPlazaManager& plaza = *CRoomPlazaManager::instance();
    const CRoom* room = plaza.getRoom(roomId);
    if (!room)
        return;
    const tagGameServer& server = room->getGameServer();
    ViewRecipe::setLabel(*m_pLayout, "tfRoomName", fieldText(server.szServerName));
    ViewRecipe::setLabel(*m_pLayout, "tfPlayer",
                         stage::format("%d", plaza.drawRandom() % ShownPlayersSpread + ShownPlayersLeast));
    ViewRecipe::setLabel(*m_pLayout, "tfFirst", stage::format("%ld", server.lPrize[0]));
    ViewRecipe::setLabel(*m_pLayout, "tfSecond", stage::format("%ld", server.lPrize[1]));
    ViewRecipe::setLabel(*m_pLayout, "tfThird", stage::format("%ld", server.lPrize[2]));
    ViewRecipe::setLabel(*m_pLayout, "tfApply", stage::format("%ld", server.lEntryFee));

    auto* enter = m_pLayout->find<stage::Button>("btnEnterRoom");
    if (!enter)
        return;
    enter->setTouchable(true);
    enter->setTag(roomId);
    enter->setTouchListener(
        [this](stage::Widget& sender, stage::TouchEvent event) { onClickRoomEnter(sender, event); });
    enter->setPictures(stage::format("%s%s%d.png", ViewRecipe::ThemeRoot, "eliminate/eliminate_btn_", column),
                       stage::format("%s%s%d.png", ViewRecipe::ThemeRoot, "eliminate/eliminate_btn_select_", column));
}

void CEliminateItem::onClickRoomEnter(stage::Widget& sender, stage::TouchEvent event)
{
    stage::log("CEliminateItem::onClickRoomEnter");
    CUIModule& ui = *CUIModule::instance();
    switch (event)
    {
    case stage::TouchEvent::Began: {
        const stage::Size window = stage::Director::instance().windowSize();
        ui.ShowLoading(stage::Vec2{window.width - SpinnerInset, SpinnerHeight}, LoadingSeconds, true);
        return;
    }
    case stage::TouchEvent::Ended: break;
    case stage::TouchEvent::Cancelled:
        // A touch that turned into a swipe of the pages enters nothing, so the mask it raised goes.
        ui.HideLoading(0);
        return;
    case stage::TouchEvent::Moved: return;
    }

    const stage::Ref<CEliminateItem> alive(this);
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    const std::int32_t roomId = sender.tag();
    const CRoom* room = CRoomPlazaManager::instance()->getRoom(roomId);
    const std::int64_t chips = CUserManager::instance()->getGlobalUserData().lScore;
    if (room && chips < std::int64_t{room->getGameServer().lEntryFee})
    {
        ui.HideLoading(0);
        UIDialog::show("", ViewRecipe::text("msgbox_7"));
        return;
    }
    for (stage::Node* node = parent(); node; node = node->parent())
        if (auto* view = dynamic_cast<CEliminateView*>(node))
            view->setKeysEnabled(false);
    CRoomPlazaManager::instance()->onRequestEnterRoom(roomId);
}
