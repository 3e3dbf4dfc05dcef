// Whatever a game server may say to the managers that the login state starts: a run of commands that the message bus
// has observers for, each with any payload, handed to the bus as the connection hands it, while game time moves and
// now and then the player sits at a full table. Nothing may crash or read outside a payload.
#include "Classes/LogicLayer/GameManager/GameTable.h"
#include "Core/MessageSubject.h"
#include "Core/TimerMgr.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "QuietLog.h"

#include <stage/Clock.h>

#include <fuzzer/FuzzedDataProvider.h>

namespace
{

using namespace std::chrono_literals;

const std::vector<CMD_Command>& observedCommands()
{
    static const std::vector<CMD_Command> commands = [] {
        CLoginManager::instance()->init();
        CPlazaManager::instance()->init();
        return CMessageSubject::instance()->observedCommands();
    }();
    return commands;
}

table::TestRoom& fullTable()
{
    static table::TestRoom room = [] {
        table::TestRoom seated;
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
            seated.seat(table::OwnUser + chair, chair, 1000, UserStatus::Playing);
        return seated;
    }();
    return room;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    static stage::SteppedClock clock;
    const std::vector<CMD_Command>& commands = observedCommands();
    FuzzedDataProvider input(data, size);
    CGameManager::instance()->setRoom(input.ConsumeBool() ? &fullTable() : nullptr);
    while (input.remaining_bytes() > 0)
    {
        const CMD_Command command = commands[input.ConsumeIntegralInRange<std::size_t>(0, commands.size() - 1)];
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, packet::MaxReceived - packet::HeadSize);
        const std::vector<std::uint8_t> payload = input.ConsumeBytes<std::uint8_t>(length);
        CMessageSubject::instance()->OnMessage(command, payload);
        if (input.ConsumeBool())
        {
            clock.advance(std::chrono::seconds(input.ConsumeIntegralInRange(0, 30)));
            TimerMgr::instance()->processTimer();
        }
    }
    return 0;
}
