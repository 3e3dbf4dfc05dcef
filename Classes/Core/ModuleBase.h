// Base of the modules: the layer of the root scene on which a module puts its views.
#pragma once

namespace stage
{
class Layer;
}

class CModuleBase
{
public:
    void setRoot(stage::Layer* root) { m_pRoot = root; }
    stage::Layer* getRoot() const { return m_pRoot; }

    void init() {}
    void destroy() { m_pRoot = nullptr; }

protected:
    ~CModuleBase() = default;

private:
    stage::Layer* m_pRoot = nullptr;
};
