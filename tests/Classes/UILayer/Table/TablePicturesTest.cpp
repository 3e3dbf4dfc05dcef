// The pictures that the game keeps once the player is seated by "play now": the table's, and not the lobby's.
#include "../SeatedScreen.h"

#include <stage/TextureCache.h>

namespace
{

struct TablePictures : SeatedScreen
{
};

TEST_F(TablePictures, TheLobbysPicturesLeaveTheCacheOnceThePlayerIsSeated)
{
    const stage::TextureCache& cache = stage::TextureCache::instance();
    EXPECT_TRUE(cache.contains("ui/tables/felt.png"));
    for (const char* lobby : {"ui/lobby/play_now_normal.png", "ui/lobby/play_now_pressed.png", "ui/top/bar.png"})
        EXPECT_FALSE(cache.contains(lobby)) << lobby;
}

}
