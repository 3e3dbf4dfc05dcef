// The see-through layer over the table that shows what the players say and throw: a bubble beside a seated player
// who chats, one near the top for an onlooker, an emoticon on the sender's seat, and a thrown prop that flies from
// the thrower's seat to the receiver's and plays there. It hears the table's chat lines and sends nothing.
#pragma once

#include "Data/RoomRecords.h"
#include "UILayer/Common/ViewBase.h"

#include <stage/Geometry.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stage
{
class Puppet;
enum class MovementEvent;
}

class CPopView : public CViewBase
{
public:
    /// On the table view's display layer: above the seats, below the player card.
    static constexpr int Z = 24;
    static constexpr int SeatBubbleTag = 12345, LookOnBubbleTag = 12346;
    static constexpr int PropZ = 5, CarrierZ = 4;
    static constexpr stage::Vec2 ms_LookOnMessagePoin{490, 585};
    /// A seat's box is 330 by 165; its centre lies half of that from its position.
    static constexpr stage::Vec2 SeatCentre{165, 82.5f};
    static constexpr float FlightSeconds = 0.5f, PropSpeed = 2, EmoticonSeconds = 1.5f;

    static CPopView* create() { return make<CPopView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setIndexChairUserId(std::int32_t index, std::int32_t userId);
    void setChairPosition(std::int32_t index, stage::Vec2 point);
    void setIndexChairUserName(std::int32_t index, std::string_view name);
    void setIndexChairNumber(std::int32_t index, std::int32_t number);
    void set_m_aiContentSizeOfPlayHead(std::int32_t index, stage::Size size);
    void setMyUserID(std::int32_t userId) { m_iMyUserId = userId; }
    std::int32_t getShowPointIndexByUserID(std::int32_t userId) const;

    /// A chat line of the table: the first user is the sender, or for a prop the receiver, and the second the
    /// thrower.
    void actPopChatContent(std::int32_t firstUserId, std::int32_t secondUserId, std::string_view text);

    void showChatMessage(std::int32_t index, std::string_view message);
    void showLookOnChatMessage(std::int32_t userId, std::string_view message);
    void showChatFace(std::int32_t index, std::string_view message);

    void PlayMoveAnimation(std::string_view name, stage::Vec2 to, stage::Vec2 from);
    void PlayAnimation(std::string_view name, stage::Vec2 at);
    void MoveSpritePlayAnimation(std::string_view carrier, std::string_view name, stage::Vec2 to, stage::Vec2 from);
    void PlayMagicFlySound();

    /// How long a bubble of that many bytes stays, and the size of its words: longer texts stay longer and are
    /// written smaller.
    static float bubbleSeconds(std::size_t bytes);
    static float bubbleFontSize(std::size_t bytes);

    stage::WidgetLayer* bubbleLayer() const { return m_pBubbles; }

private:
    struct Seat
    {
        std::int32_t userId = -1;
        stage::Vec2 position{};
        std::string name = "nobody";
        std::int32_t number = -1;
        stage::Size headSize{};
    };

    void showMagic(std::uint32_t receiver, std::uint32_t thrower, std::string_view text);
    stage::Puppet* addPuppet(std::string_view name, stage::Vec2 at);
    /// A bubble whose anchor point, in parts of its size, stands at the point.
    void showBubble(std::string_view layout, int tag, stage::Vec2 at, stage::Vec2 anchor, std::string_view showAction,
                    std::string_view message);
    void magicDone(const std::string& name);
    void spriteMoveDone(stage::Node* carrier, const std::string& name);
    void animationDone(stage::Puppet& armature, stage::MovementEvent kind, const std::string& movement);
    bool isIndex(std::int32_t index) const { return index >= 0 && index < MAX_CHAIR; }

    stage::WidgetLayer* m_pBubbles = nullptr;
    std::array<Seat, MAX_CHAIR> m_seats{};
    std::int32_t m_iMyUserId = 0;
};
