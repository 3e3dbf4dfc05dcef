#include "LogicLayer/FlowerManager/FlowerManager.h"

#include <array>

namespace
{

constexpr std::array<CMD_Command, 8> Commands{
    {{160, 500}, {160, 501}, {161, 500}, {161, 501}, {200, 500}, {200, 501}, {162, 500}, {162, 501}}};

}

void CFlowerManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CFlowerManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CFlowerManager::onUpdate(CMD_Command, Payload)
{
    // Nothing to show: the table draws the flowers from its own records.
    return true;
}
