// The player card, the thrown props and the pop layer at a table of computer players, against the practice servers,
// worked by taps.
#include "../SeatedScreen.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/GameView.h"
#include "UILayer/Table/PlayerInfo.h"
#include "UILayer/Table/PopView.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Puppet.h>
#include <stage/ScrollView.h>
#include <stage/Sprite.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

using CardAtTable = SeatedScreen;

// The rate is the wins' share of wins, losses and draws in per cent: 3 of 3 + 5 + 2 hands is 30. A
// player without a hand gets 100, not a division by zero.
TEST(PlayerCardFigures, TheWinRateAndTheHandsCannotOverflow)
{
    constexpr std::uint32_t Most = std::numeric_limits<std::uint32_t>::max();
    struct Case
    {
        std::uint32_t wins, losses, draws;
        double rate;
    };
    // The three full counters would wrap if they were added in 32 bits; a true sum gives a third,
    // 33.33. The last case keeps a tiny rate from being rounded to zero, hence the tolerance of
    // 1e-9.
    for (const Case& each : {Case{3, 5, 2, 30}, Case{0, 0, 0, 100}, Case{Most, Most, Most, 100.0 / 3},
                             Case{Most, 0, 0, 100}, Case{1, Most, 0, 100.0 / (1.0 + Most)}})
        EXPECT_NEAR(CPlayerInfo::winRate(each.wins, each.losses, each.draws), each.rate, 1e-9)
            << each.wins << " " << each.losses << " " << each.draws;
    // Three full counters make 12884901885 hands, which needs 64 bits; a 32-bit sum would wrap to
    // 4294967293.
    CMD_GR_UserData record{};
    record.dwWinCount = record.dwLostCount = record.dwDrawCount = Most;
    EXPECT_EQ(CPlayerInfo::handsPlayed(record), 3 * std::int64_t{Most});
}

// Both figures come from the text's length in bytes, not in characters, so a text in a multi-byte
// script stays longer than its letters suggest.
TEST(PopLayerBubbles, LongerTextsStayLongerInSmallerWords)
{
    struct Case
    {
        std::size_t bytes;
        float seconds, fontSize;
    };
    // A bubble stays a tenth of a second per byte but at least one second, so 9 bytes give 1 and
    // not 0.9. The pairs 67/68 and 84/85 sit on either side of the font steps: 20 up to 67 bytes,
    // 17 from 68 to 84, 15 from 85.
    for (const Case& each : {Case{9, 1, 20}, Case{67, 6.7f, 20}, Case{68, 6.8f, 17}, Case{70, 7, 17},
                             Case{84, 8.4f, 17}, Case{85, 8.5f, 15}, Case{150, 15, 15}})
    {
        EXPECT_FLOAT_EQ(CPopView::bubbleSeconds(each.bytes), each.seconds) << each.bytes;
        EXPECT_FLOAT_EQ(CPopView::bubbleFontSize(each.bytes), each.fontSize) << each.bytes;
    }
}

TEST_F(CardAtTable, ASeatOpensThePlayersCardWithHisFiguresAndATapBesideClosesIt)
{
    const std::uint16_t chair = otherChair();
    openCard(chair);
    // The expected texts are worked out from the client's own record of the player, so the card is
    // compared with its source and not with fixed figures.
    const CMD_GR_UserData* record = CUserManager::instance()->getUserData(userAt(chair));
    ASSERT_TRUE(record);
    EXPECT_EQ(card()->getUserName(), fieldText(record->szUserName));
    EXPECT_EQ(text("lab_playerName"), SubStringForUtf8(fieldText(record->szUserName), 8, true));
    EXPECT_EQ(text("lab_bmf_userScore"), CUIUnity::longToUnitString(static_cast<std::int32_t>(record->lScore)));
    // The doubled percent sign prints one, so a rate of 30 ends in "30.00%".
    EXPECT_EQ(text("lab_bmf_winRate"),
              stage::format("%s%.2f%%", ViewRecipe::text("WinningRate"),
                            CPlayerInfo::winRate(record->dwWinCount, record->dwLostCount, record->dwDrawCount)));
    EXPECT_EQ(text("lab_bmf_using"), CUIUnity::longToUnitString(price()) + " " + ViewRecipe::text("Word_Chips"));
    // The relation comes from the room server; the computer players are not the new guest's friends.
    EXPECT_TRUE(runUntilShowing("btn_addFriend"));
    EXPECT_TRUE(harness.showing("btnFavorite"));
    harness.run(0.5);
    shot("player-card");

    // The pointer is kept to tell the same card from a new one that replaced it. It is compared
    // but not dereferenced, so it may outlive the card.
    CPlayerInfo* open = card();
    // The tap has to land on a seat other than the one shown. If otherChair() names the same chair
    // again, the own seat takes its place.
    tapSeat(otherChair() == chair ? ownChair() : chair);
    EXPECT_EQ(card(), open) << "a second card does not open over the first";
    harness.tap(stage::Vec2{568, 200});
    harness.run(0.2);
    EXPECT_EQ(card(), open) << "a tap inside the card leaves it open";
    harness.tap(stage::Vec2{40, 320});
    harness.run(0.2);
    EXPECT_EQ(card(), nullptr) << "a tap beside it closes it";
    // The layer is searched as well as card(), so a card that is forgotten but still hangs in the
    // tree fails here.
    EXPECT_EQ(view()->getDisplayerLayer()->childByTag(CPlayerInfo::Tag), nullptr);
}

TEST_F(CardAtTable, TheOwnCardOffersNeitherFriendshipNorPropsNorChat)
{
    // The chips are read from the server, where a prop would be charged, so a throw that slips
    // through shows even if the client's figures do not move.
    const std::int64_t before = chipsOnServer();
    openCard(ownChair());
    // The wait comes before the two checks for missing buttons; checked at once, they could pass
    // merely because an answer had not arrived yet.
    harness.run(1);
    EXPECT_EQ(harness.showing("btn_addFriend"), nullptr);
    EXPECT_EQ(harness.showing("btnFavorite"), nullptr);
    // The cast gives null both when the button does not show and when the widget is of another
    // type, so the assertion covers the two before the pointer is used.
    auto* chat = dynamic_cast<stage::Button*>(harness.showing("btn_chat"));
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->isTouchable());
    EXPECT_FALSE(chat->isBright());
    for (int n = 1; n <= 6; ++n)
    {
        auto* prop = dynamic_cast<stage::Button*>(harness.showing(stage::format("btn_magic_%d", n)));
        ASSERT_TRUE(prop) << n;
        EXPECT_FALSE(prop->isTouchable()) << n;
    }
    // The tap's result is left unchecked, because the button takes no touch. What counts is that
    // the card stays and the chips do not change.
    harness.tap("btn_magic_2");
    harness.run(1);
    EXPECT_TRUE(card()) << "the card stays, nothing was thrown";
    EXPECT_EQ(chipsOnServer(), before);
}

// The times add up from the moment the prop shows: in flight at 0.15 s, arrived by 0.65 s, its
// sound logged by 1.1 s, gone by 2.15 s. A change to one run() moves all the later checks.
TEST_F(CardAtTable, AThrownPropFliesFromTheThrowerToTheReceiverAndPlaysThere)
{
    const std::uint16_t chair = otherChair();
    const std::int64_t before = chipsOnServer();
    openCard(chair);
    const auto* props = dynamic_cast<stage::ScrollView*>(harness.showing("sl_magic"));
    ASSERT_TRUE(props);
    // Six props of 72 and a margin of 120 make 552, and the inner width never falls below the
    // visible one, so a wide view has nothing to scroll.
    EXPECT_EQ(props->innerSize().width, std::max(6 * 72.0f + 120, props->contentSize().width));
    ASSERT_TRUE(harness.tap("btn_magic_2"));
    EXPECT_EQ(card(), nullptr) << "the card closes once the prop is thrown";
    ASSERT_TRUE(propShows());
    auto water = shown<stage::Puppet>();
    // The raw pointer is used again after the flight, which holds while the puppet is alive. Once
    // it has played, the test asks shown() anew and does not touch the pointer.
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0]->puppetName(), "water");
    // A distance is allowed here and not an exact point, as the prop may have flown a little
    // before it is looked at.
    EXPECT_LT((water[0]->position() - seatCentre(ownChair())).length(), 60) << "it starts at the thrower";
    EXPECT_EQ(loggedCount("magic match result id water"), 1u);
    harness.run(0.15);
    shot("prop-water");
    harness.run(0.5);
    EXPECT_EQ(water[0]->position(), seatCentre(chair)) << "and is at the receiver half a second on";
    // The landing's log line is a bare number, which other lines (amounts, times) may hold too.
    const auto landings = [&] { return std::ranges::count(logged, std::string("432")); };
    // Whole log entries are compared, so a longer line that merely contains the number does not
    // count. At 0.65 s the prop has arrived but the sound is still to come.
    EXPECT_EQ(landings(), 0) << "its sound waits";
    harness.run(0.45);
    EXPECT_EQ(landings(), 1) << "for half a second after it arrived";
    harness.run(1.05);
    EXPECT_TRUE(shown<stage::Puppet>().empty()) << "and goes when it has played";
    // The exact difference also catches a prop that is charged twice.
    EXPECT_EQ(chipsOnServer(), before - price()) << "the prop cost a cell score";

    // The rooster plays at the receiver at once, while the hand flies to him.
    openCard(chair);
    // The card closed with the first throw, so it was opened again. This prop has two parts: a
    // puppet at the receiver and a sprite that flies, and they are counted apart by type.
    ASSERT_TRUE(harness.tap("btn_magic_5"));
    ASSERT_TRUE(propShows());
    const auto rooster = shown<stage::Puppet>();
    const auto hand = shown<stage::Sprite>();
    ASSERT_EQ(rooster.size(), 1u);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(rooster[0]->puppetName(), "cock");
    EXPECT_EQ(rooster[0]->position(), seatCentre(chair));
    harness.run(0.7);
    EXPECT_TRUE(shown<stage::Sprite>().empty()) << "the hand is gone once it arrived";
}

TEST_F(CardAtTable, APropCostingMoreThanTheChipsOffTheTableIsRefused)
{
    const std::int64_t before = chipsOnServer();
    openCard(otherChair());
    // The client's record is set one chip below the price, the nearest amount that must be
    // refused. The server's chips stay as they were, so the refusal has to come from the client's
    // check.
    CUserManager::instance()->getMeUserData()->lRestScore = price() - 1;
    ASSERT_TRUE(harness.tap("btn_magic_2"));
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    EXPECT_EQ(text("txa_msgContent"), ViewRecipe::text("msgbox_8"));
    EXPECT_TRUE(card()) << "the card stays open";
    EXPECT_EQ(loggedCount("CPlayerInfo::onClickFace no enough score"), 1u);
    // The second gives a charge that was sent after all the time to reach the server before its
    // chips are compared.
    harness.run(1);
    EXPECT_EQ(chipsOnServer(), before);
}

TEST_F(CardAtTable, ThePopLayerShowsOnlyWhatItKnows)
{
    // The user ids are cast because actPopChatContent is given signed ids here, while the chairs'
    // players are looked up by their own type.
    const auto receiver = static_cast<std::int32_t>(userAt(otherChair()));
    const auto thrower = static_cast<std::int32_t>(me().dwUserID);
    // Names that another player's game chose: none opens a file, which the fixture would report.
    for (const char* text : {"MAGIC:roses:100", "MAGIC:../04_gameTable:100", "MAGIC:cock@../hand:100",
                             "MAGIC:", "MAGIC:water", "BIAOQ:005:10029", "BIAOQ:005:1000x", "HELLO:003:abc"})
    {
        // The text goes straight into the module, as if it had arrived from the room, so the
        // client's own sending code cannot sort it out first.
        module().actPopChatContent(receiver, thrower, text);
        harness.run(0.1);
        EXPECT_TRUE(pop().bubbleLayer()->children().empty()) << text;
    }
    // An empty layer alone would not show that a picture was looked for and missed; the kept
    // faults do.
    EXPECT_TRUE(faults.empty());
    // The prop and its price are well formed here, so the unknown thrower is the one reason left
    // to show nothing.
    module().actPopChatContent(receiver, 12345678, "MAGIC:water:100");
    EXPECT_TRUE(pop().bubbleLayer()->children().empty()) << "a thrower who is not in the room";

    // The two seat texts share one bubble: the second takes the place of the first, though it
    // comes from another seat. The onlooker's text has a bubble of its own, which makes two
    // children for three messages.
    module().actPopChatContent(receiver, thrower, CChatManager::messageText("first"));
    module().actPopChatContent(thrower, receiver, CChatManager::messageText("second, from another seat"));
    module().actPopChatContent(99999999, receiver, CChatManager::messageText("from an onlooker"));
    harness.run(0.3);
    shot("pop-bubbles");
    auto* seatBubble = dynamic_cast<stage::Widget*>(pop().bubbleLayer()->childByTag(CPopView::SeatBubbleTag));
    ASSERT_TRUE(seatBubble);
    EXPECT_EQ(pop().bubbleLayer()->children().size(), 2u) << "one seat bubble and one onlooker's";
    // The second text was sent in the own player's name, so the bubble has moved to his chair, 125
    // to the right of its point and 34 above.
    EXPECT_EQ(seatBubble->position(), (view()->getChairItemPoint(ownChair()) + stage::Vec2{125, 34}));
    const stage::Node* lookOn = pop().bubbleLayer()->childByTag(CPopView::LookOnBubbleTag);
    ASSERT_TRUE(lookOn);
    const stage::Size size = lookOn->contentSize();
    // The position is the bubble's lower left corner, so half the size is added to reach the
    // centre. The size follows the text, and the corner moves with it.
    EXPECT_EQ((lookOn->position() + stage::Vec2{size.width / 2, size.height / 2}), CPopView::ms_LookOnMessagePoin)
        << "the onlooker's bubble is centred there";
    EXPECT_EQ(seatBubble->find<stage::Label>("message")->text(), "second, from another seat");
    const stage::Widget* look = seatBubble->find("bubble");
    // 0.3 s have already run, so this stops at 2.3 s, just short of the 2.5. The next second ends
    // at 3.3 s, past the fade.
    harness.run(CPopView::bubbleSeconds(25) - 0.5);
    EXPECT_EQ(look->opacity(), 255) << "25 bytes stay for 2.5 s";
    harness.run(1);
    EXPECT_EQ(look->opacity(), 0);
    EXPECT_TRUE(pop().bubbleLayer()->childByTag(CPopView::SeatBubbleTag)) << "hidden until the next one comes";
}

}

namespace
{

TEST_F(CardAtTable, ThePlayersCardClosesWhenHeLeavesTheTableAndOnlyThen)
{
    const std::uint16_t chair = otherChair();
    std::uint16_t another = chair;
    // The last occupied chair that is neither the shown player's nor the own one wins. Without
    // such a third player, another stays equal to chair and the assertion below stops the test.
    for (std::uint16_t next = 0; next < MAX_CHAIR; ++next)
        if (next != chair && next != ownChair() && userAt(next) != 0)
            another = next;
    ASSERT_NE(another, chair);
    openCard(chair);
    module().actUserQuitGame(userAt(another), another);
    EXPECT_TRUE(card()) << "somebody else left";
    module().actUserQuitGame(userAt(chair), chair);
    EXPECT_EQ(card(), nullptr) << "the shown player left";
    // The answer about the friendship may come when its card is already closed, so the module has
    // to cope with card() being null.
    module().actFriendIndividualStatus(false, false);
    EXPECT_EQ(harness.showing("btn_addFriend"), nullptr) << "a late answer finds no card";
}

}

namespace
{

TEST_F(CardAtTable, EachPropButtonThrowsItsOwnProp)
{
    const std::uint16_t chair = otherChair();
    // The order is that of the buttons: btn_magic_1 throws the first puppet and btn_magic_6 the
    // last, hence the n - 1 below.
    const std::array<const char*, 6> puppets = {"jiaohudonghua", "water", "rose", "bomb", "cock", "best"};
    for (std::size_t n = 1; n <= puppets.size(); ++n)
    {
        openCard(chair);
        ASSERT_TRUE(harness.tap(stage::format("btn_magic_%d", static_cast<int>(n))));
        ASSERT_TRUE(propShows()) << n;
        const auto shownNow = shown<stage::Puppet>();
        ASSERT_EQ(shownNow.size(), 1u) << n;
        EXPECT_EQ(shownNow[0]->puppetName(), puppets[n - 1]);
        // Two seconds cover the whole play. The layer must be empty before the next round, or the
        // count of one puppet would fail there.
        harness.run(2);
        EXPECT_TRUE(pop().bubbleLayer()->children().empty()) << "each prop clears itself away";
    }
}

}

namespace
{

TEST_F(CardAtTable, AnEmoticonPlaysOnTheSendersSeatForASecondAndAHalf)
{
    const std::uint16_t chair = otherChair();
    // The sender's id belongs to nobody at the table, so there is no seat to play the emoticon on.
    module().actPopChatContent(99999999, 0, CChatManager::emoticonText(1));
    harness.run(0.1);
    EXPECT_TRUE(pop().bubbleLayer()->children().empty()) << "an onlooker's emoticon is not shown";

    module().actPopChatContent(static_cast<std::int32_t>(userAt(chair)), 0, CChatManager::emoticonText(1));
    harness.run(0.1);
    ASSERT_EQ(pop().bubbleLayer()->children().size(), 1u);
    // The children are held by smart pointers; the raw pointer borrowed here is not used after the
    // emoticon has gone.
    const auto* face = dynamic_cast<stage::Widget*>(pop().bubbleLayer()->children().front().get());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name(), "face_1");
    const stage::Size size = face->contentSize();
    EXPECT_EQ((face->position() + stage::Vec2{size.width / 2, size.height / 2}), view()->getPlayerCenterPoint(chair));
    // With the 0.1 s above this makes 1.4 s, still showing; the next 0.2 s reach 1.6 s, past the
    // end. Longer steps would miss the limit.
    harness.run(1.3);
    EXPECT_EQ(pop().bubbleLayer()->children().size(), 1u);
    harness.run(0.2);
    EXPECT_TRUE(pop().bubbleLayer()->children().empty()) << "gone after a second and a half";
}

}
