// Whatever clients send the practice servers' logic, on links that open, log on and drop in any order while the
// room's clock runs: no crash, nothing sent that the wire cannot carry, no chips made or lost and no account below
// zero, and every web service query answered in the envelope.
#include "FuzzCheck.h"
#include "core/RoomCatalog.h"
#include "login/LoginService.h"
#include "room/RoomService.h"
#include "support/RoomLogonPacket.h"
#include "web/WebService.h"

#include "Data/HandRecords.h"
#include "Data/PacketHead.h"
#include "Data/PacketHelper.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <json/json.h>

#include <set>

namespace
{

using namespace practice;

constexpr LinkId Links = 4;

/// Keeps what was closed, for the service to hear after the command that closed it, as the transport does.
struct CheckingOutbox final : practice::Outbox
{
    using practice::Outbox::send;
    void send(LinkId, CMD_Command, std::span<const std::uint8_t> payload) override
    {
        fuzz::check(packet::HeadSize + payload.size() <= packet::MaxReceived, "a packet too long for the wire");
    }
    void close(LinkId link) override { closing.insert(link); }
    std::set<LinkId> closing;
};

constexpr CMD_Command ClientCommands[] = {
    {MDM_GP_LOGON, SUB_GP_LOGON_REQUEST}, {MDM_GP_USER, SUB_GP_GUIDE_STEP},      {MDM_KEEP_ALIVE, SUB_KEEP_ALIVE},
    {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, {MDM_GR_USER, SUB_GR_SIT_DOWN},        {MDM_GR_USER, SUB_GR_LOOK_ON},
    {MDM_GR_USER, SUB_GR_USER_EXIT},      {MDM_GR_USER, SUB_GR_USER_LEAVE},      {MDM_GF_FRAME, SUB_GF_OPTION},
    {MDM_GF_FRAME, SUB_GF_USER_READY},    {MDM_GF_FRAME, SUB_GF_AUTO_ADD_SCORE}, {MDM_GF_GAME, SUB_C_ADD_SCORE},
    {MDM_GF_GAME, SUB_C_GIVE_UP},
};

CMD_Command commandFrom(FuzzedDataProvider& input)
{
    if (input.ConsumeIntegralInRange(0, 15) == 0)
        return {input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()};
    return input.PickValueInArray(ClientCommands);
}

/// A room logon with the password that the login server issued, as a client that logged on first sends it.
std::vector<std::uint8_t> roomLogon(AccountBook& accounts, LinkId link)
{
    const auto account = accounts.byRoleName(accounts.roleNameFor(1, "device-" + std::to_string(link)));
    return roomLogonPacket(account->userId, accounts.issueRoomPassword(account->userId));
}

/// Counts the chips of every account and those paid into hands still in play; an account made since the last count
/// brings what it was made with.
class ChipCount
{
public:
    explicit ChipCount(const AccountBook& accounts) : m_accounts(accounts) {}

    void check(std::int64_t inPlay)
    {
        std::int64_t chips = inPlay;
        std::uint32_t id = FirstUser;
        for (; const auto account = m_accounts.byUser(id); ++id)
        {
            fuzz::check(account->chips >= 0, "an account below zero chips");
            chips += account->chips;
            if (id >= m_nextNew)
                m_total += account->chips;
        }
        m_nextNew = id;
        fuzz::check(chips == m_total, "chips made or lost");
    }

private:
    static constexpr std::uint32_t FirstUser = 10001;

    const AccountBook& m_accounts;
    std::uint32_t m_nextNew = FirstUser;
    std::int64_t m_total = 0;
};

void askTheWeb(FuzzedDataProvider& input)
{
    static AccountBook accounts{1};
    static WebService web(accounts, {"127.0.0.1", 1}, "127.0.0.1", 0);
    std::multimap<std::string, std::string> parameters;
    static const std::string Names[] = {"name", "player_type", "player_id"};
    static const std::string Values[] = {"server_param", "activity", "get_message_amount", "1", ""};
    for (int count = input.ConsumeIntegralInRange(0, 4); count > 0; --count)
        parameters.emplace(input.ConsumeBool() ? input.PickValueInArray(Names) : input.ConsumeRandomLengthString(8),
                           input.ConsumeBool() ? input.PickValueInArray(Values) : input.ConsumeRandomLengthString(16));
    Json::Value answer;
    std::istringstream text(web.answer(parameters));
    fuzz::check(Json::parseFromStream(Json::CharReaderBuilder(), text, &answer, nullptr) && answer["errorNo"].isInt() &&
                    answer["errorMsg"].isString() && answer["data"].isObject(),
                "a web answer outside its envelope");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::vector<RoomConfig> rooms = practiceRooms();
    std::vector<tagGameServer> records;
    for (const RoomConfig& room : rooms)
        records.push_back(roomRecord(room, 1, 0));

    AccountBook accounts{input.ConsumeIntegral<std::uint32_t>()};
    CheckingOutbox outbox;
    LoginService login(accounts, outbox, records);
    RoomService room(rooms[input.ConsumeIntegralInRange<std::size_t>(0, rooms.size() - 1)], accounts, outbox, 7);
    Service* const services[] = {&login, &room};
    std::set<LinkId> open;
    Millis now{0};
    ChipCount chips(accounts);

    while (input.remaining_bytes() > 0)
    {
        const LinkId link = input.ConsumeIntegralInRange<LinkId>(1, Links);
        Service& service = *services[link % 2];
        switch (input.ConsumeIntegralInRange(0, 5))
        {
        case 0:
            if (open.insert(link).second)
                service.onOpen(link);
            break;
        case 1:
            if (open.erase(link))
                service.onClose(link);
            break;
        case 2: {
            const auto payload = roomLogon(accounts, link);
            if (open.contains(link))
                service.onMessage(link, {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, payload);
            break;
        }
        case 3: now += Millis(input.ConsumeIntegralInRange(0, 200'000)); break;
        case 4: askTheWeb(input); break;
        default: {
            const CMD_Command command = commandFrom(input);
            const auto payload = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 128));
            if (open.contains(link))
                service.onMessage(link, command, payload);
        }
        }
        for (const LinkId closed : std::exchange(outbox.closing, {}))
            if (open.erase(closed))
                services[closed % 2]->onClose(closed);
        login.onTime(now);
        room.onTime(now);
        chips.check(room.paidIntoHands());
    }
    return 0;
}
