// The module that would carry the simpler game-server client; it holds nothing and does nothing yet.
#pragma once

class CSocketModule
{
public:
    CSocketModule() = default;
    ~CSocketModule() = default;

    void init() {}
};
