// The game against the practice servers in this process, seated by taps at a table of computer players, with what
// the tests of the card, the props, the pop layer and the table's friends list look at.
#pragma once

#include "LobbyScreens.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/GameView.h"
#include "UILayer/Table/PlayerInfo.h"
#include "UILayer/Table/PopView.h"

#include <stage/Label.h>
#include <stage/Puppet.h>
#include <stage/Sprite.h>

#include <vector>

struct SeatedScreen : LobbyScreens
{
    SeatedScreen()
    {
        logInAsGuest();
        EXPECT_TRUE(harness.tap("btn_playnow"));
        EXPECT_TRUE(runUntil([&] { return seated() && view() && harness.showing("btn_gameMenu"); }));
        // The seats turn until the player's own is at the bottom.
        harness.run(2);
    }

    CGameModule& module() { return *CGameModule::instance(); }
    CGameView* view() { return module().get_m_gameView(); }
    CPlayerInfo* card() { return module().get_m_pPlayerInfo(); }
    CPopView& pop() { return *module().get_m_pPopView(); }
    const CMD_GR_UserData& me() { return *CUserManager::instance()->getMeUserData(); }
    std::uint16_t ownChair() { return me().wChairID; }

    /// A chair with a computer player on it.
    std::uint16_t otherChair()
    {
        for (std::uint16_t chair = 0; chair < MAX_CHAIR; ++chair)
            if (chair != ownChair() && view()->getChairItem(chair)->getUserId() != 0)
                return chair;
        ADD_FAILURE() << "nobody else at the table";
        return 0;
    }
    std::uint32_t userAt(std::uint16_t chair) { return view()->getChairItem(chair)->getUserId(); }

    /// Taps the avatar of a seat, where a finger opens the card.
    void tapSeat(std::uint16_t chair)
    {
        const stage::Widget* avatar = view()->getChairItem(chair)->find("img_userIco");
        ASSERT_TRUE(avatar);
        const stage::Size size = avatar->contentSize();
        harness.tap(avatar->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness.run(0.3);
    }
    void openCard(std::uint16_t chair)
    {
        tapSeat(chair);
        ASSERT_TRUE(card()) << "no card for chair " << chair;
    }

    std::string text(std::string_view name)
    {
        const auto* label = dynamic_cast<stage::Label*>(harness.showing(name));
        return label ? label->text() : "(none)";
    }
    std::int64_t chipsOnServer() { return servers.accounts().byUser(me().dwUserID)->chips; }
    /// What a prop costs: the room's cell score, known before the first hand.
    std::int32_t price()
    {
        return static_cast<std::int32_t>(CGameManager::instance()->getRoom()->getCurGameServer()->lCellScore);
    }

    /// What the pop layer shows now, of one kind.
    template <class Kind>
    std::vector<Kind*> shown()
    {
        std::vector<Kind*> found;
        for (stage::Node* child : pop().bubbleLayer()->children())
            if (auto* node = dynamic_cast<Kind*>(child))
                found.push_back(node);
        return found;
    }
    /// Lets the server's echo of the throw come back, a frame at a time, until a prop shows.
    bool propShows()
    {
        return runUntil([&] { return !shown<stage::Puppet>().empty() || !shown<stage::Sprite>().empty(); });
    }
    stage::Vec2 seatCentre(std::uint16_t chair) { return view()->getChairItemPoint(chair) + CPopView::SeatCentre; }
};
