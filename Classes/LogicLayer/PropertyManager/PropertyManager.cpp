#include "LogicLayer/PropertyManager/PropertyManager.h"

#include <array>

namespace
{

constexpr std::array<CMD_Command, 8> Commands{
    {{160, 552}, {160, 553}, {161, 552}, {161, 553}, {200, 552}, {200, 553}, {162, 552}, {162, 553}}};

}

void CPropertyManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CPropertyManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CPropertyManager::onUpdate(CMD_Command, Payload)
{
    // Nothing to show: the table draws the props from its own records.
    return true;
}
