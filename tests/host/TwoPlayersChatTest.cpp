// Two players at one table chat: what one types, picks from the ready-made messages or sends as an emoticon shows on
// the other's screen, over the sender's seat and in the chat history.
#include "TwoPlayers.h"

namespace
{

/// Opens the chat panel from the table, once the panel has slid away and the controls that hold its button are up.
void openChat(Player& player)
{
    player.ok("run 0.4");
    ASSERT_TRUE(player.runUntilShowing("btn_msg"));
    player.ok("tap btn_msg");
    ASSERT_TRUE(player.runUntilShowing("btn_send"));
    player.ok("run 0.4");
}

TEST_F(TwoPlayers, ChatAndSeeWhatTheOtherSays)
{
    openChat(*first);
    first->ok("tap txf_imputMsg");
    first->ok("type Hello from the first seat");
    first->ok("tap btn_send");
    EXPECT_TRUE(second->runUntilShowing("message", "Hello from the first seat"));
    second->shot("two-players-chat-message");

    openChat(*first);
    first->ok("tap btn_msg");
    first->ok("tap btn_msg_2");
    EXPECT_TRUE(second->runUntilShowing("message", "Nice hand!"));

    openChat(*first);
    first->ok("tap btn_face");
    first->ok("tap face_5");
    EXPECT_TRUE(second->runUntilShowing("face_5"));
    second->shot("two-players-chat-emoticon");

    openChat(*second);
    second->ok("tap btn_history");
    EXPECT_TRUE(second->runUntilShowing("txa_message", "Hello from the first seat"));
    EXPECT_TRUE(second->showing("txa_message", "Nice hand!"));
    second->shot("two-players-chat-history");
}

}
