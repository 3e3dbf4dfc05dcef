/*
 * Checks the list of knockout rooms and the box with a knockout's result. The list tests feed a
 * server list into the room manager as raw bytes, then open the view, which builds its cards and
 * pages from what the manager holds; so listRooms comes before open. Taps and swipes then turn
 * pages or enter a room. The result tests put a box on the game layer and give it a place and
 * prizes.
 */
#include "Classes/UILayer/GameScreen.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Eliminate/EliminateBox.h"
#include "UILayer/Eliminate/EliminateView.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/ScrollView.h>

namespace
{

tagGameServer knockoutRoom(std::uint16_t id, std::int32_t fee)
{
    tagGameServer room{};
    room.wRoomID = id;
    room.wServerPort = 9000;
    setFieldText(room.szServerName, stage::format("Knockout %d", id));
    // Makes the first prize differ from room to room, so that a card showing another room's data
    // is noticed: room 3100 gets 53100.
    room.lPrize[0] = 50000 + id;
    room.lPrize[1] = 20000;
    room.lPrize[2] = 10000;
    room.lEntryFee = fee;
    room.wOpenFlag = 1;
    return room;
}

struct Knockout : GameScreen
{
    Knockout()
    {
        launch();
        // The player's chips, which the fees in the tests are measured against and which the view
        // shows as "1,250,000".
        CUserManager::instance()->getGlobalUserData().lScore = 1'250'000;
    }

    void listRooms(std::vector<tagGameServer> rooms)
    {
        // The list is handed over in the form of a network message: the records lie one after
        // another, and the length is their number times the size of one.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(rooms.data());
        CRoomPlazaManager::instance()->onUpdate({MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST},
                                                std::span(bytes, rooms.size() * sizeof(tagGameServer)));
    }

    CEliminateView* open()
    {
        CEliminateView* view = CEliminateView::create();
        ui().getRoomPlazaLayer()->addChild(view);
        harness.run(0.2);
        return view;
    }

    /// The names of the rooms on the page in view.
    std::vector<std::string> shownRoomNames(CEliminateView& view) const
    {
        // Cards on other pages can be showing too, so a name counts if its centre lies within the
        // page view's box.
        const stage::Rect pages = view.getPageView()->screenBox();
        std::vector<std::string> names;
        stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
            if (node.name() == "tfRoomName" && node.isShowing() && pages.contains(node.screenBox().centre()))
                names.push_back(node.text());
            // Returning true keeps the walk going through the rest of the nodes.
            return true;
        });
        return names;
    }
};

TEST_F(Knockout, SevenRoomsMakeThreePagesInIdOrderAndOtherKindsAreLeftOut)
{
    // Ten rooms in mixed order. 1001, 3099 and 3200 are left out, which puts 3099 and 3200 just
    // outside the kind. The seven from 3100 to 3106 fill pages of three, three and one.
    listRooms({knockoutRoom(3106, 10), knockoutRoom(3200, 10), knockoutRoom(3100, 10), knockoutRoom(1001, 10),
               knockoutRoom(3101, 10), knockoutRoom(3102, 10), knockoutRoom(3103, 10), knockoutRoom(3099, 10),
               knockoutRoom(3104, 10), knockoutRoom(3105, 10)});
    CEliminateView* view = open();
    EXPECT_EQ(view->getPageCount(), 3);
    EXPECT_EQ(view->getPageView()->pageCount(), 3);
    ASSERT_EQ(view->getItems().size(), 7u);
    EXPECT_EQ(view->getItems().at(6)->getRoomID(), 3106);
    EXPECT_EQ(showing<stage::Label>("tfScore")->text(), "1,250,000");

    EXPECT_THAT(shownRoomNames(*view), testing::ElementsAre("Knockout 3100", "Knockout 3101", "Knockout 3102"));
    CEliminateItem& first = *view->getItems().at(0);
    EXPECT_EQ(first.find<stage::Label>("tfFirst")->text(), "53100");
    EXPECT_EQ(first.find<stage::Label>("tfThird")->text(), "10000");
    EXPECT_EQ(first.find<stage::Label>("tfApply")->text(), "10");
    // The number of players is not part of the room record, so the test checks a range from 1000
    // to 2499 and no exact value.
    const int players = std::stoi(first.find<stage::Label>("tfPlayer")->text());
    EXPECT_GE(players, 1000);
    EXPECT_LT(players, 2500);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("ui/eliminate/eliminate_btn_2.png"));

    // This button goes one page back, not to the last page. On the first page it does nothing, and
    // btnNext likewise stops at page 2.
    ASSERT_TRUE(harness.tap("btnLast"));
    EXPECT_EQ(view->getPageView()->currentPage(), 0);
    ASSERT_TRUE(harness.tap("btnNext"));
    ASSERT_TRUE(harness.tap("btnNext"));
    EXPECT_EQ(view->getPageView()->currentPage(), 2);
    EXPECT_THAT(shownRoomNames(*view), testing::ElementsAre("Knockout 3106"));
    ASSERT_TRUE(harness.tap("btnNext"));
    EXPECT_EQ(view->getPageView()->currentPage(), 2);
    ASSERT_TRUE(harness.tap("btnLast"));
    EXPECT_EQ(view->getPageView()->currentPage(), 1);
}

TEST_F(Knockout, TooFewChipsForTheFeeAreRefusedBeforeAnyConnection)
{
    // The fee of 2,000,000 is above the player's 1,250,000 chips.
    listRooms({knockoutRoom(3100, 2'000'000)});
    open();
    ASSERT_TRUE(harness.tap("btnEnterRoom"));
    harness.run(0.5);
    EXPECT_FALSE(ui().isLoadingShown());
    ASSERT_NE(UIDialog::current(), nullptr);
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), ViewRecipe::text("msgbox_7"));
    // The refusal comes before a room is chosen, so the manager still has no current room and no
    // mask is shown.
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoom(), nullptr);
}

TEST_F(Knockout, ACardEntersItsRoomBehindTheMaskAndASwipeEntersNothing)
{
    // Four rooms make two pages, with 3103 alone on the second.
    listRooms({knockoutRoom(3100, 1000), knockoutRoom(3101, 1000), knockoutRoom(3102, 1000), knockoutRoom(3103, 1000)});
    CEliminateView* view = open();
    // The swipe runs across the cards, so it must turn the page without being taken for a tap on
    // one of them.
    harness.drag({400, 300}, {100, 300});
    harness.run(0.5);
    EXPECT_EQ(view->getPageView()->currentPage(), 1);
    EXPECT_FALSE(ui().isLoadingShown());
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoom(), nullptr);

    ASSERT_TRUE(harness.tap("btnEnterRoom"));
    EXPECT_TRUE(ui().isLoadingShown());
    // The tap found the card on the page in view, 3103, and not the first card of the list.
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), 3103);
    // The view's keys go off while the room is being entered, so the back key can't close it
    // behind the mask.
    EXPECT_FALSE(view->keysEnabled());
    EXPECT_EQ(UIDialog::current(), nullptr);
}

TEST_F(Knockout, ReturnGoesBackToTheLobby)
{
    CEliminateView* view = open();
    // No room list was given, and the view still opens, with no pages, and its return button
    // works.
    EXPECT_EQ(view->getPageCount(), 0);
    ASSERT_TRUE(harness.tap("btnReturn"));
    EXPECT_EQ(CGameStateManager::instance()->GetCurrentState(), CGameStateManager::instance()->GetPlazaState());
}

struct KnockoutResult : GameScreen
{
    KnockoutResult()
    {
        launch();
        box = CEliminateBox::create();
        ui().getGameLayer()->addChild(box);
    }
    // A plain pointer: the game layer holds the box once it is added.
    CEliminateBox* box = nullptr;
};

TEST_F(KnockoutResult, TheFirstThreeShowTheirTrophyAndPrizesAndTheRestOnlyThePlace)
{
    box->showEliminateBoxInfo(2, 20000, 35);
    harness.frame();
    EXPECT_EQ(showing<stage::Label>("bmfRanking")->text(), "NO.2");
    EXPECT_EQ(showing("imgRankingIcon")->picture(), "ui/eliminate_result/trophy02.png");
    EXPECT_EQ(showing<stage::Label>("tfScore")->text(), "20000");
    EXPECT_EQ(showing<stage::Label>("tfHonor")->text(), "35");
    EXPECT_EQ(harness.showing("btnAgain"), nullptr);

    // The same box is filled a second time, so the fourth place has to hide what the second place
    // showed.
    box->showEliminateBoxInfo(4, 0, 0);
    harness.frame();
    EXPECT_EQ(showing<stage::Label>("bmfRanking")->text(), "NO.4");
    // With no prizes beside it, the place moves to a position of its own.
    EXPECT_EQ(showing("bmfRanking")->position(), CEliminateBox::LonePlace);
    EXPECT_EQ(showing("imgRankingIcon")->picture(), "ui/eliminate_result/trophy04.png");
    for (const char* hidden : {"imgScore", "imgIntegral", "tfScore", "tfHonor", "lab_score"})
        EXPECT_EQ(harness.showing(hidden), nullptr) << hidden;
}

TEST_F(KnockoutResult, ClosesOnItsButtonOrATapOutsideAndNotOnTheBox)
{
    harness.frame();
    harness.tap(showing("imgRankingIcon")->screenBox().centre());
    EXPECT_FALSE(box->children().empty());
    ASSERT_TRUE(harness.tap("btnClose"));
    // A closed box is recognised by having no children left. The pointer is still read here, after
    // the box has closed.
    EXPECT_TRUE(box->children().empty());

    // A closed box can't be used for the second way of closing, so a new one is added.
    box = CEliminateBox::create();
    ui().getGameLayer()->addChild(box);
    harness.frame();
    harness.tap({40, 40});
    EXPECT_TRUE(box->children().empty());
}

}
