/*
 * Plays two guests against practice servers in the test process and checks the effect of one
 * player's taps on both screens and in the servers' records. The fixture has both seated before a
 * case begins. Screens change through game time, which runUntil advances in small steps, while the
 * servers work in real time, so most effects are polled for and not checked at once. Widgets that
 * repeat, such as avatars and row buttons, are found by their distance from a player's name.
 */
#include "TwoPlayers.h"

namespace
{

TEST_F(TwoPlayers, SitAtOneTableAndSeeEachOther)
{
    // The fixture fills in the users when it finds exactly two guests, so an empty name means that
    // a logon failed. It has to stop the case, since an empty text would match any name label.
    ASSERT_FALSE(firstUser.name.empty());
    ASSERT_FALSE(secondUser.name.empty());
    EXPECT_NE(firstUser.userId, secondUser.userId);
    EXPECT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
    EXPECT_TRUE(second->runUntilShowing("lab_userName", firstUser.name));
    EXPECT_EQ(servers.social().roomOf(firstUser.userId), servers.social().roomOf(secondUser.userId));
}

TEST_F(TwoPlayers, APropThrownByOneFliesOnBothScreens)
{
    ASSERT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
    // firstUser is a copy made during set-up. now() asks the servers for the balance as it stands.
    const std::int64_t before = now(firstUser).chips;
    first->tapNear("img_userIco", "lab_userName", secondUser.name);
    ASSERT_TRUE(first->runUntilShowing("btn_magic_3"));
    first->ok("tap btn_magic_3");
    EXPECT_TRUE(first->runUntilShowing("rose")) << "the thrower sees his rose";
    first->shot("two-players-rose");
    EXPECT_TRUE(second->runUntilShowing("rose")) << "and so does the receiver";
    EXPECT_TRUE(first->runUntil([&] { return now(firstUser).chips < before; })) << "the rose was paid for";
}

TEST_F(TwoPlayers, BecomeFriendsGiveAPresentAndJoinByInvitation)
{
    ASSERT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
    first->tapNear("img_userIco", "lab_userName", secondUser.name);
    ASSERT_TRUE(first->runUntilShowing("btn_addFriend")) << "strangers may befriend each other";
    first->ok("tap btnFavorite");
    EXPECT_TRUE(first->runUntil([&] { return !first->showing("btnFavorite"); })) << "followed once";
    EXPECT_TRUE(servers.social().follows(firstUser.userId, secondUser.userId));
    first->ok("tap btn_addFriend");
    // Looked at without running the game further, so the button has to go by the tap itself and
    // not by the other player's answer.
    EXPECT_FALSE(first->showing("btn_addFriend")) << "asked once";
    ASSERT_TRUE(second->runUntilShowing("btnAgree")) << "the request reaches the other table's screen";
    second->shot("two-players-request");
    second->ok("tap btnAgree");
    ASSERT_TRUE(second->runUntil([&] { return servers.social().areFriends(firstUser.userId, secondUser.userId); }));
    // A tap away from the card puts it aside. It is then opened afresh, to show buttons that fit
    // the new friendship.
    first->ok("tap 40 320");
    first->ok("run 0.5");
    first->tapNear("img_userIco", "lab_userName", secondUser.name);
    ASSERT_TRUE(first->runUntilShowing("btn_chat"));
    // The checks below are for missing buttons and would pass on a card still being filled, so it
    // gets time to settle.
    first->ok("run 1");
    EXPECT_FALSE(first->showing("btn_addFriend")) << "his card knows they are friends";
    EXPECT_FALSE(first->showing("btnFavorite")) << "and that he follows him";
    first->ok("tap 40 320");
    first->ok("run 0.5");

    // A present, given and taken in the lobby.
    for (Player* player : {first.get(), second.get()})
    {
        ASSERT_TRUE(player->returnToLobby());
        player->ok("run 1");
    }
    first->ok("tap btn_friends");
    ASSERT_TRUE(first->runUntilShowing("tfUserName", secondUser.name));
    // Other rows may have a gift button of their own, so the case counts them and expects one
    // fewer, not none.
    const auto gifts = first->count("BtnGift");
    first->tapNear("BtnGift", "tfUserName", secondUser.name);
    ASSERT_TRUE(first->runUntil([&] { return !servers.social().presentsFor(secondUser.userId).empty(); }));
    EXPECT_TRUE(first->runUntil([&] { return first->count("BtnGift") == gifts - 1; })) << "one present a day";
    first->ok("tap btnClose");
    second->ok("tap btn_friends");
    ASSERT_TRUE(second->runUntilShowing("tfUserName", firstUser.name));
    // This tap goes by coordinates and brings up the gifts, whose buttons are awaited next.
    second->ok("tap 1012 556");
    ASSERT_TRUE(second->runUntilShowing("BtnGetGift"));
    // In the lobby no blinds or bets move the balance, so the exact sum can be demanded below: the
    // old chips plus the present's.
    const std::int64_t before = now(secondUser).chips;
    const auto waiting = second->count("BtnGetGift");
    second->tapNear("BtnGetGift", "tfUserName", firstUser.name);
    EXPECT_TRUE(second->runUntil([&] { return now(secondUser).chips == before + practice::SocialBook::kPresentChips; }))
        << "the present's chips are the receiver's";
    EXPECT_TRUE(second->runUntil([&] { return second->count("BtnGetGift") == waiting - 1; }));
    // The gold rain of the present falls over the window first.
    second->ok("run 3");
    // The gifts go back to the friends, and those close the window.
    for (int tab = 0; tab < 2; ++tab)
    {
        second->ok("tap btnClose");
        second->ok("run 0.5");
    }
    ASSERT_TRUE(second->runUntilShowing("btn_playnow"));
    ASSERT_FALSE(second->showing("tfUserName"));

    // An invitation from a table, taken in the lobby.
    first->ok("tap btn_playnow");
    first->ok("until btn_gameMenu 30");
    first->ok("run 2");
    first->ok("tap btn_inviteFriends");
    ASSERT_TRUE(first->runUntilShowing("tfName", secondUser.name));
    // The list slides into its corner first.
    first->ok("run 0.5");
    first->shot("two-players-friends");
    // The invite button carries no player's name, so the one nearest the friend's label is taken,
    // which is the one in the same row.
    first->tapNear("btnInvite", "tfName", secondUser.name);
    ASSERT_TRUE(second->runUntilShowing("btnAgree")) << "the invitation reaches the lobby";
    second->ok("tap btnAgree");
    ASSERT_TRUE(second->runUntilShowing("lab_userName", firstUser.name)) << "and brings him to the inviter's table";
    EXPECT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
    EXPECT_EQ(servers.social().roomOf(firstUser.userId), servers.social().roomOf(secondUser.userId));
}

TEST_F(TwoPlayers, AFriendAtAnotherTableJoinsFromTheTablesFriendsList)
{
    // Friends already: the request and its answer have a case of their own.
    ASSERT_TRUE(servers.social().requestFriend(firstUser.userId, secondUser.userId));
    // The ids keep the order of the request: the one who asked, then the one who answers.
    ASSERT_TRUE(servers.social().answerRequest(firstUser.userId, secondUser.userId, true));
    // Noted before anyone moves, because the end of the case compares with it.
    const std::uint16_t room = servers.social().roomOf(firstUser.userId);
    ASSERT_TRUE(second->returnToLobby());
    second->ok("tap btn_holdTables");
    ASSERT_TRUE(second->runUntilShowing("lab_bmf_smailBlind", "Blinds:50/100"));
    // The table is chosen by its blinds, through the button closest to that label.
    second->tapNear("btn_room", "lab_bmf_smailBlind", "Blinds:50/100");
    ASSERT_TRUE(second->runUntilShowing("btn_gameMenu"));
    // Without this the case could pass with the second player back in the first one's room from
    // the start.
    ASSERT_TRUE(second->runUntil([&] { return servers.social().roomOf(secondUser.userId) != room; }))
        << "at a table of a smaller room";

    second->ok("run 2");
    second->ok("tap btn_inviteFriends");
    ASSERT_TRUE(second->runUntilShowing("tfName", firstUser.name));
    second->ok("run 0.5");
    second->tapNear("btnjoin", "tfName", firstUser.name);
    ASSERT_TRUE(second->runUntilShowing("lab_userName", firstUser.name)) << "he sits at his friend's table";
    // Comparing with the room noted at the start shows that the second player came to the first,
    // and not the other way round.
    EXPECT_EQ(servers.social().roomOf(secondUser.userId), room);
    EXPECT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
}

}
