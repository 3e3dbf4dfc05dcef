// Drives the servers' logic without sockets: an outbox that keeps what each link was sent, a clock that moves only
// when told, and the player's side of the logons.
#pragma once

#include "core/AccountBook.h"
#include "core/Outbox.h"
#include "login/LoginService.h"
#include "room/RoomService.h"

#include "Data/LogonRecords.h"
#include "Data/PacketHelper.h"
#include "support/PackedField.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace practice
{

// Keeps one sent message with its own copy of the bytes, so a test can decode it long after the
// service's buffer is gone.
struct SentPacket
{
    CMD_Command command;
    std::vector<std::uint8_t> payload;

    bool is(std::uint16_t main, std::uint16_t sub) const { return command == CMD_Command{main, sub}; }
    template <WireRecord T>
    T as() const
    {
        // A wrong size is reported without stopping the test, and the record is still built and
        // returned.
        EXPECT_EQ(payload.size(), sizeof(T)) << command.wMainCmdID << "/" << command.wSubCmdID;
        return Payload(payload).padded<T>();
    }
};

class RecordingOutbox : public Outbox
{
public:
    using Outbox::send;

    void send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload) override
    {
        // The packet is recorded even when this check fails. A test that goes on using a closed
        // link must first clear closed.
        EXPECT_FALSE(closed.contains(link)) << "sent to a closed link";
        sent[link].push_back({command, {payload.begin(), payload.end()}});
    }
    // Closing only notes the id: packets sent earlier stay in sent and can still be taken.
    void close(LinkId link) override { closed.insert(link); }

    /// What the link was sent since the last call.
    std::vector<SentPacket> take(LinkId link) { return std::exchange(sent[link], {}); }

    std::map<LinkId, std::vector<SentPacket>> sent;
    std::set<LinkId> closed;
};

// Copies the matching packets in the order they were sent, and gives an empty list when none
// match.
inline std::vector<SentPacket> only(const std::vector<SentPacket>& packets, std::uint16_t main, std::uint16_t sub)
{
    std::vector<SentPacket> result;
    std::ranges::copy_if(packets, std::back_inserter(result), [&](const SentPacket& p) { return p.is(main, sub); });
    return result;
}

template <WireRecord T>
void deliver(Service& service, LinkId link, std::uint16_t main, std::uint16_t sub, const T& record)
{
    service.onMessage(link, {main, sub}, Payload::of(record));
}

inline void deliver(Service& service, LinkId link, std::uint16_t main, std::uint16_t sub)
{
    service.onMessage(link, {main, sub}, {});
}

/// The room password from a logon answer's descriptor blocks.
inline std::string roomPasswordIn(const SentPacket& success)
{
    // The blocks begin right behind the fixed LogonSuccessMessage, so the walk skips exactly that
    // many bytes.
    CRecvPacketHelper blocks(Payload(success.payload).after(sizeof(LogonSuccessMessage)));
    tagDataDescribe describe{};
    // A describe of 0 ends the walk. An answer without a password block gives an empty string.
    for (Payload data = blocks.GetData(describe); describe.wDataDescribe != 0; data = blocks.GetData(describe))
        if (describe.wDataDescribe == DTP_USER_PASS)
            return data.text();
    return {};
}

inline RegisterAccounts logonRequest(const std::string& roleName)
{
    RegisterAccounts request{};
    request.wFaceID = 1;
    request.dwPlazaVersion = PLAZA_VERSION;
    // The role name serves as account, password and nickname alike.
    setFieldText(request.szAccounts, roleName);
    setFieldText(request.szPassWord, roleName);
    setFieldText(request.szNickName, roleName);
    request.wReserved = 1;
    return request;
}

}
