// The module of the register layer. Registration is not offered, so it only keeps that layer as its root.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/RegisterManager/RegisterManager.h"

class CRegisterModule final : public Singleton<CRegisterModule>, public CModuleBase, public IRegisterEvent
{
public:
    void onRegisterSuccess() override {}
};
