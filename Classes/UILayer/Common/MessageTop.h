// The banner that slides down from the top edge with one system message from the game servers. A notice closes by
// itself after two seconds; a friend request or a game invitation waits for Agree or Refuse and sends the answer.
// Closing lets the next message of the same queue come.
#pragma once

#include "Core/ModuleBase.h"
#include "Data/MessageRecords.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage
{
class Button;
class Label;
class Widget;
}

/// Where the banners' answers and their closing go: the friend manager answers requests and invitations, and the
/// message manager moves its queues on.
class IMessageTopEvent
{
public:
    virtual void onRequestFriendAddAcc(std::int32_t requester) = 0;
    virtual void onRequestFriendAddRefuse(std::int32_t requester) = 0;
    virtual void actFriendInviteToGame(std::int32_t room, std::int32_t inviter) = 0;
    virtual void onRequestRefuseJoinGame(std::int32_t inviter) = 0;
    virtual void deleteMesgEvent(std::int32_t queue) = 0;
    virtual void dealMesgEvent(std::int32_t queue) = 0;

protected:
    ~IMessageTopEvent() = default;
};

class CMessageTop : public CViewBase, public CModuleBase
{
public:
    /// The queue that a message came from: notices, and requests with answer buttons.
    static constexpr std::int32_t NoticeKind = 1;
    static constexpr std::int32_t RequestKind = 2;
    static constexpr std::int32_t ZOrder = 1000000;
    static constexpr float NoticeSeconds = 2.0f;
    static constexpr float SlideSeconds = 0.5f;

    static CMessageTop* create(std::int32_t kind, const CMD_GF_Message& message);
    static CMessageTop* create();

    /// Who hears the answers; null until the friend and message managers are there.
    static void setEventTarget(IMessageTopEvent* target);
    static IMessageTopEvent* eventTarget();

    void onEnter() override { CViewBase::onEnter(); }
    void onExit() override { CViewBase::onExit(); }
    virtual bool initWithString(std::int32_t kind, const CMD_GF_Message& message);

    void onBtnOKClick(stage::Widget& sender);
    void onBtnCancleClick(stage::Widget& sender);
    void closeMesgPrompt(float dt);

private:
    void fill();
    std::vector<std::string> tokens(const char* logPattern) const;

    stage::WidgetLayer* m_pWidgetLayer = nullptr;
    std::int32_t m_nKind = NoticeKind;
    CMD_GF_Message m_message{};
    stage::Button* m_pAgree = nullptr;
    stage::Button* m_pRefuse = nullptr;
    stage::Label* m_pMessage = nullptr;
};
