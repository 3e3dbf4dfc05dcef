/*
 * Checks which screen the room-plaza module puts on its layer when it is entered: the knockout
 * view or the room list, chosen by the flag that the tests set on CRoomPlazaManager. The fixture
 * launches the game first and then initialises the message manager and module. Manager and module
 * are reached as shared instances, so each test sets the flag itself, and the fixture destroys the
 * module's view at the end.
 */
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "LogicLayer/MessageManager/MessageManager.h"
#include "ModuleLayer/MessageModule/MessageModule.h"
#include "UILayer/Eliminate/EliminateView.h"
#include "UILayer/RoomPlaza/RoomPlazaView.h"

namespace
{

/// The table state's first screen, as the room-list manager asks for it.
struct RoomPlazaScreen : GameScreen
{
    RoomPlazaScreen()
    {
        launch();
        CMessageManager::instance()->init();
        CMessageModule::instance()->init();
    }
    ~RoomPlazaScreen() override { rooms.destroy(); }

    /// A banner left on the message layer from the screen before.
    void leaveABanner() { ui().getMessageLayer()->addChild(stage::create<stage::Node>()); }

    CRoomPlazaModule& rooms = *CRoomPlazaModule::instance();
};

TEST_F(RoomPlazaScreen, TheKnockoutFlagShowsTheKnockoutListOnceInPlaceOfTheRoomList)
{
    CRoomPlazaManager::instance()->set_m_bEliminateFlag(true);
    leaveABanner();
    rooms.onEnterRoomPlaza();
    // Entering again must reuse the view: the layer below is expected to hold one child, not two.
    rooms.onEnterRoomPlaza();
    EXPECT_EQ(rooms.getRoomPlazaView(), nullptr);
    ASSERT_NE(rooms.getEliminateView(), nullptr);
    EXPECT_EQ(ui().getRoomPlazaLayer()->children().size(), 1u);
    EXPECT_TRUE(ui().getMessageLayer()->children().empty()) << "the new screen clears the old banners";

    rooms.destroy();
    EXPECT_EQ(rooms.getEliminateView(), nullptr);
    EXPECT_TRUE(ui().getRoomPlazaLayer()->children().empty());
}

TEST_F(RoomPlazaScreen, WithoutTheFlagTheRoomListComesAndClearsTheOldBannersToo)
{
    CRoomPlazaManager::instance()->set_m_bEliminateFlag(false);
    leaveABanner();
    rooms.onEnterRoomPlaza();
    EXPECT_NE(rooms.getRoomPlazaView(), nullptr);
    EXPECT_EQ(rooms.getEliminateView(), nullptr);
    EXPECT_TRUE(ui().getMessageLayer()->children().empty());
}

TEST_F(RoomPlazaScreen, AListGoneWithItsSceneIsLeftAloneAndMadeAgain)
{
    CRoomPlazaManager::instance()->set_m_bEliminateFlag(false);
    rooms.onEnterRoomPlaza();
    ASSERT_NE(rooms.getRoomPlazaView(), nullptr);

    // The list goes with the old scene, without a destroy() from the test, so the module has to
    // notice the loss itself: the getter gives null and onUpdateRoom must cope with no list.
    relaunch();
    EXPECT_EQ(rooms.getRoomPlazaView(), nullptr);
    rooms.onUpdateRoom(1);
    rooms.onEnterRoomPlaza();
    ASSERT_NE(rooms.getRoomPlazaView(), nullptr);
    EXPECT_EQ(rooms.getRoomPlazaView()->parent(), ui().getRoomPlazaLayer());
}

}
