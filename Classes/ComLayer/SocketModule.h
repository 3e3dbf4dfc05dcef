// The module of the simpler game-server client beside the live connection; it holds nothing, and nothing creates it.
#pragma once

class CSocketModule
{
public:
    CSocketModule() = default;
    ~CSocketModule() = default;

    void init() {}
};
