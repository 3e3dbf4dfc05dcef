// The server parameters of a login, as the web services' answer would leave them.
#pragma once

#include "Core/VxJson.h"
#include "Platform/DataPool.h"
#include "Platform/MyServerList.h"
#include "Platform/ServerListRequest.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

inline void useServerParams(int loginPort, const std::string& roleName)
{
    VxJson answer;
    ASSERT_TRUE(answer.loadContent(stage::format(R"({"data": {"loginServerIP": "127.0.0.1", "loginServerPort": %d,
        "roomServerIP": "127.0.0.1", "state": 1, "rolename": "%s"}})",
                                                 loginPort, roleName)));
    DataPool::getInstance()->get<ServerListData>()->parse(answer.getValue("data"));
    MyServerList::instance()->didGetLoginServerParam();
}
